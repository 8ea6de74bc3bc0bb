/*
 * Drives one lock scenario end to end through the real window and a simulated vault. run() starts
 * the vault with a long encrypted vault and opens it. It locks either after choosing a cell in the
 * long tab or while the vault is read again. It then scans and presses every accessible interface
 * under the lock. After typing the password again it compares the table state saved before the
 * lock with the one found afterwards. The fixture, driver and vault are borrowed by reference and
 * must outlive the scan.
 */
#ifndef LOCKED_RECORD_SCAN_H
#define LOCKED_RECORD_SCAN_H

// Header only, like DeviceRoadDriver.h: it needs the window library.

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "AccessibleIdScan.h"
#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

// Whatever id an assistive technology asks for under the lock, after every tab was shown
// or after a read that ends under the lock, no interface tells a tab name or a record,
// and pressing every action they offer changes nothing. After the unlock the table is as
// the user left it: tab, cell, selection and scroll positions.
//
//     LockedRecordScan(fixture, road, vault, password).run(isReadEndingUnderLock);
//
// The window is on the start menu, accessibility switched on; the vault is not started.
class LockedRecordScan
{
public:
    LockedRecordScan(MainWindowFixture &fixture, DeviceRoadDriver &road, SimulatedVault &vault, const QString &password)
        : _fixture(fixture)
        , _road(road)
        , _vault(vault)
        , _password(password)
    {
    }

    void run(bool isReadEndingUnderLock)
    {
        const QList<VaultTab> tabs = _longTabs();
        // The vault is stopped before its state file is rewritten, then started again so it serves
        // these tabs encrypted with the password.
        const QByteArray image = VaultContent::encryptedImage(tabs, _password);
        _vault.stop();
        QVERIFY(VaultContent::writeStateFile(_vault.stateFilePath(), image, image));
        QVERIFY(_vault.start({"--name", "Blue vault", "--baud", "2000000"}));
        QVERIFY(_road.openWithPassword(_password));
        QVERIFY(_road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, 30000));
        // A fresh inactivity count keeps the auto-lock from firing on its own during the scan.
        FormContentEditorTestAccess::restartInactivityCount(*_fixture.pointerWindow);
        PasswordTabWidget *pointerTabWidget = _fixture.find<PasswordTabWidget>("tabWidget");
        // Tab 0 with no current cell or scroll: what the read-under-lock path compares against,
        // since nothing is chosen there.
        TableView viewBeforeLock{0, -1, -1, {}, 0, 0};
        if (isReadEndingUnderLock)
        {
            // Opened again, and locked while the vault is read.
            QVERIFY(_road.openWithPassword(_password));
            QCOMPARE(_fixture.currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);
            _pressLockShortcut();
            QVERIFY(_isLocked());
            // No selected device means the read ended; the short wait lets its last events run,
            // and the lock must still hold with the tabs intact.
            QVERIFY(DeviceRoadDriver::waitUntil([]() { return Device::getSelectedDevice() == nullptr; }, 30000));
            QTest::qWait(50);
            QVERIFY(_isLocked());
            QCOMPARE(_road.shownTabs(), tabs);
        }
        else
        {
            // Every tab shown once through its tab, the long one last: a cell chosen far
            // down, the view scrolled past it.
            PasswordTabBar *pointerTabBar = pointerTabWidget->getTabBar();
            // Clicking each tab shows each one once, leaving the long tab, appended last, current.
            for (int tabIndex = 0; tabIndex < tabs.size(); tabIndex++)
                QTest::mouseClick(pointerTabBar, Qt::LeftButton, Qt::NoModifier, pointerTabBar->tabRect(tabIndex).center());
            PasswordTable *pointerTable = pointerTabWidget->getCurrentTable();
            QCOMPARE(pointerTable->rowCount(), 150);
            // Scrolled to 90 so row 95 is on screen to click, then to 104 past it, so the cell and
            // the scroll position are checked independently after the unlock.
            pointerTable->verticalScrollBar()->setValue(90);
            QTest::mouseClick(pointerTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                              pointerTable->visualRect(pointerTable->model()->index(95, PasswordTable::Password::FIELD_ID_URL)).center());
            pointerTable->verticalScrollBar()->setValue(104);
            pointerTable->horizontalScrollBar()->setValue(pointerTable->horizontalScrollBar()->maximum() / 2);
            viewBeforeLock = _currentTableView(pointerTabWidget);
            QCOMPARE(viewBeforeLock.row, 95);
            QCOMPARE(viewBeforeLock.selectedRanges.size(), 1);
            // Before the lock the scan does find record text, so finding none under the lock is
            // meaningful.
            QVERIFY(isAnySecretIn(textsOf(everyAccessibleId()), tabs));
            _pressLockShortcut();
            QVERIFY(_isLocked());
        }

        const QList<QAccessible::Id> idsUnderLock = everyAccessibleId();
        // More than ten ids guards against a scan that reached nothing.
        QVERIFY(idsUnderLock.size() > 10);
        QString found = firstSecretIn(textsOf(idsUnderLock), tabs);
        QVERIFY2(found.isNull(), qPrintable(QString("record text found: \"%1\"").arg(found)));
        // Actions are pressed against the lock page, then passScheduledWork() lets their queued
        // effects run before the scan is repeated.
        pressEveryAction(idsUnderLock, _road.page(FormContentEditor::VIEW_ID_APPLICATION_LOCKED));
        QVERIFY(passScheduledWork());
        found = firstSecretIn(textsOf(everyAccessibleId()), tabs);
        QVERIFY2(found.isNull(), qPrintable(QString("record text found after every action: \"%1\"").arg(found)));
        QVERIFY(_isLockScreenAlone());
        QCOMPARE(_road.shownTabs(), tabs);
        // No action under the lock may have marked the data unsaved.
        QVERIFY(!_road.isDataMarkedUnsaved());

        _typeUnlockingPassword();
        QCOMPARE(_fixture.currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_road.shownTabs(), tabs);
        const TableView viewAfterUnlock = _currentTableView(pointerTabWidget);
        // Field-by-field comparisons name the differing field; the whole comparison then adds the
        // selection ranges.
        QCOMPARE(viewAfterUnlock.tabIndex, viewBeforeLock.tabIndex);
        QCOMPARE(viewAfterUnlock.row, viewBeforeLock.row);
        QCOMPARE(viewAfterUnlock.column, viewBeforeLock.column);
        QCOMPARE(viewAfterUnlock.verticalScrollValue, viewBeforeLock.verticalScrollValue);
        QCOMPARE(viewAfterUnlock.horizontalScrollValue, viewBeforeLock.horizontalScrollValue);
        QVERIFY(viewAfterUnlock == viewBeforeLock);
        // The row count and the tab's label show the records themselves came back, not only the
        // positions.
        QCOMPARE(pointerTabWidget->getCurrentTable()->rowCount(), tabs.at(viewBeforeLock.tabIndex).records.size());
        QCOMPARE(pointerTabWidget->getTabBar()->tabText(pointerTabWidget->currentIndex()), tabs.at(viewBeforeLock.tabIndex).name);
        QVERIFY(isAnySecretIn(textsOf(everyAccessibleId()), tabs));
    }

private:
    // What the user left in a table and finds again.
    struct TableView
    {
        int tabIndex;
        int row;
        int column;
        QList<QTableWidgetSelectionRange> selectedRanges;
        int verticalScrollValue;
        int horizontalScrollValue;

        bool operator==(const TableView &other) const
        {
            // Selection ranges are compared as rectangles from their left-top and right-bottom
            // corners.
            const auto rangesOf = [](const QList<QTableWidgetSelectionRange> &ranges)
            {
                QList<QRect> rectangles;
                for (const QTableWidgetSelectionRange &range : ranges)
                    rectangles.append(QRect(QPoint(range.leftColumn(), range.topRow()), QPoint(range.rightColumn(), range.bottomRow())));
                return rectangles;
            };
            return tabIndex == other.tabIndex && row == other.row && column == other.column && rangesOf(selectedRanges) == rangesOf(other.selectedRanges) &&
                   verticalScrollValue == other.verticalScrollValue && horizontalScrollValue == other.horizontalScrollValue;
        }
    };

    static TableView _currentTableView(PasswordTabWidget *pointerTabWidget)
    {
        // Read from the current page's built table: the positions a user would find again.
        const PasswordTable *pointerTable = pointerTabWidget->getPage(pointerTabWidget->currentIndex())->getBuiltTable();
        return {pointerTabWidget->currentIndex(),
                pointerTable->currentRow(),
                pointerTable->currentColumn(),
                pointerTable->selectedRanges(),
                pointerTable->verticalScrollBar()->value(),
                pointerTable->horizontalScrollBar()->value()};
    }

    // The sample vault and a tab long enough to scroll.
    static QList<VaultTab> _longTabs()
    {
        QList<VaultTab> tabs = VaultContent::sampleTabs();
        VaultTab longTab{"Long list", {}};
        // 150 records with three-digit numbers such as "Site 007", enough rows to scroll; run()
        // checks the count of 150.
        for (int index = 0; index < 150; index++)
            longTab.records.append({QString("Site %1").arg(index, 3, 10, QChar('0')), QString("user%1@example.net").arg(index), QString("pw-%1-Qx").arg(index),
                                    QString("site%1.example.net").arg(index), QString("Remark %1").arg(index)});
        tabs.append(longTab);
        return tabs;
    }

    bool _isLocked() const { return _fixture.currentViewId() == FormContentEditor::VIEW_ID_APPLICATION_LOCKED; }

    void _pressLockShortcut() const { QTest::keyClick(_fixture.pointerWindow, Qt::Key_L, Qt::ControlModifier); }

    // The lock screen, and nothing above it.
    bool _isLockScreenAlone() const
    {
        // The lock screen alone: menu bar hidden, window visible, and no modal dialog or popup
        // above it.
        return _isLocked() && _fixture.find<QMenuBar>("menubar")->isHidden() && _fixture.pointerWindow->isVisible() &&
               QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr;
    }

    // Types the password over whatever the lock screen's field holds and presses Return.
    void _typeUnlockingPassword() const
    {
        QLineEdit *pointerField = _road.find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
        // Selecting first makes the typed password replace whatever the field already holds.
        pointerField->selectAll();
        QTest::keyClicks(pointerField, _password);
        QTest::keyClick(pointerField, Qt::Key_Return);
    }

    MainWindowFixture &_fixture;
    DeviceRoadDriver &_road;
    SimulatedVault &_vault;
    const QString _password;
};

#endif
