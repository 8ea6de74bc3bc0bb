/*
 * Tests for a tab widget whose tabs build their tables lazily: each test opens a vault of
 * generated tabs through the window's plain memory image path, then checks that only the tabs
 * actually shown own a table, while search, saving, moving records, free-memory accounting,
 * reopening, drawing and accessibility still cover every tab. init makes a fresh window fixture
 * for each test function and cleanup deletes it, so no test sees another's vault. _open must run
 * before a test inspects tabs. _builtTables, which collects each page's non-null built table, is
 * the measure of laziness that most tests end on.
 */
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "PasswordTablePasswordItem.h"
#include "PasswordTabsTestSupport.h"
#include "ShownText.h"
#include "TabMenuEntries.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    using Password = PasswordTable::Password;

    // Enough tabs that most of them are never shown during a test; the data rows below name tabs
    // such as 30, 41 and 59 out of this range.
    const int TABS_COUNT = 60;
    // Records are "t-0" to "t-2", so row 2 is the last row of every tab, which the backward search
    // rows rely on.
    const int RECORDS_PER_TAB_COUNT = 3;

    // Tab t holds records "t-0", "t-1"... whose other fields name their tab and row too,
    // so that a row filled from another record, or from another tab, shows at once.
    QStringList makeRecord(int tabIndex, int recordIndex)
    {
        // For example makeRecord(12, 1) gives "12-1", "login 12-1", "password 12-1",
        // "site12-1.example.com", "note 12-1", in the column order that shownRow reads.
        const QString key = QString("%1-%2").arg(tabIndex).arg(recordIndex);
        return {key, "login " + key, "password " + key, "site" + key + ".example.com", "note " + key};
    }

    // Tabs are named "Tab 0", "Tab 1"... in order, which is what the move-menu entries are
    // compared against.
    QList<VaultTab> makeTabs(int tabsCount)
    {
        QList<VaultTab> tabs;
        for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        {
            VaultTab tab{QString("Tab %1").arg(tabIndex), {}};
            for (int recordIndex = 0; recordIndex < RECORDS_PER_TAB_COUNT; recordIndex++)
                tab.records.append(makeRecord(tabIndex, recordIndex));
            tabs.append(tab);
        }
        return tabs;
    }

    // A column without an item reads as an empty string, so a cell shown only through a cell
    // widget compares equal to QString().
    QStringList shownRow(const PasswordTable *pointerTable, int row)
    {
        QStringList texts;
        for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        {
            const QTableWidgetItem *pointerItem = pointerTable->item(row, column);
            texts.append(pointerItem != nullptr ? pointerItem->text() : QString());
        }
        return texts;
    }

    // Tabs of a realistic size, hundreds of records each (six tabs of 300 nearly fill a
    // vault), row r of tab t named "t-r".
    QList<VaultTab> makeLargeTabs(int tabsCount, int recordsCount)
    {
        QList<VaultTab> tabs;
        for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        {
            VaultTab tab{QString("Tab %1").arg(tabIndex), {}};
            for (int recordIndex = 0; recordIndex < recordsCount; recordIndex++)
            {
                // Row numbers are padded to three digits, so recordIndex 7 gives "3-007"; keys
                // then sort as text in row order, and a search for "login 3-287" cannot also match
                // a longer key.
                const QString key = QString("%1-%2").arg(tabIndex).arg(recordIndex, 3, 10, QChar('0'));
                tab.records.append({key, "login " + key, "password " + key, "site" + key + ".example.com", "note " + key});
            }
            tabs.append(tab);
        }
        return tabs;
    }

    using PasswordTabsTestSupport::makeNumberedTabs;

    // Copies the record's fixed field array into a list so it can be compared directly with
    // makeRecord's result.
    QStringList recordFields(const Password &password)
    {
        return QStringList(std::begin(password.fields), std::end(password.fields));
    }
}

// Tabs as opening a vault leaves them: a tab builds its table when it is first shown or
// its table is needed, and until then its records are searched, saved and received
// just the same.
class TestPasswordTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheShownTabHasATable();
    void firstShownTabShowsItsOwnRecordsAndIsConnected();
    void tabsNeverShownAreSavedAsRead();
    void searchInAllTabsReachesTabsNeverShown_data();
    void searchInAllTabsReachesTabsNeverShown();
    void recordMovedIntoATabNeverShownTakesItsSortedPlace();
    void searchIntoATabNeverShownShowsTheFoundRowWhole_data();
    void searchIntoATabNeverShownShowsTheFoundRowWhole();
    void availableMemoryCountsTabsNeverShown();
    void reopeningChangesTabOnceWhateverTabWasCurrent_data();
    void reopeningChangesTabOnceWhateverTabWasCurrent();
    void tabsAreDrawnAsInATabWidgetOfQts_data();
    void tabsAreDrawnAsInATabWidgetOfQts();
    void pagesNeverShownAreOutOfTheAccessibilityTree();

private:
    // Loads the given tabs into the window as if their image had been read from the device.
    void _open(const QList<VaultTab> &tabs);
    // Lists the built tables in tab order, so callers can compare against an ordered list of
    // pages.
    QList<PasswordTable *> _builtTables() const;

    // Owned by the test; replaced in every init and deleted in cleanup.
    MainWindowFixture *_pointerFixture = nullptr;
    // Points into the fixture's window and is not owned; it dangles once cleanup deletes the
    // fixture.
    PasswordTabWidget *_pointerTabWidget = nullptr;
};

void TestPasswordTabs::init()
{
    _pointerFixture = new MainWindowFixture();
    // The content editor view is shown before the window, so the tab widget is on screen when the
    // test starts.
    _pointerFixture->pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    // A failed QVERIFY in init skips the test function, so no test runs on a window that could not
    // be activated.
    QVERIFY(_pointerFixture->showAndActivate());
    _pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
    QVERIFY(_pointerTabWidget != nullptr);
}

void TestPasswordTabs::cleanup()
{
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

void TestPasswordTabs::_open(const QList<VaultTab> &tabs)
{
    // The image is built from the same tabs the test later compares against, so expectations and
    // input cannot drift apart.
    const QByteArray image = VaultContent::plainImage(tabs);
    FormContentEditorTestAccess::showPlainMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData()));
    // Lets queued work from opening run before the test inspects the tabs.
    QCoreApplication::processEvents();
}

QList<PasswordTable *> TestPasswordTabs::_builtTables() const
{
    QList<PasswordTable *> tables;
    for (int tabIndex = 0; tabIndex < _pointerTabWidget->count(); tabIndex++)
    {
        if (_pointerTabWidget->getPage(tabIndex)->getBuiltTable() != nullptr)
            tables.append(_pointerTabWidget->getPage(tabIndex)->getBuiltTable());
    }
    return tables;
}

void TestPasswordTabs::onlyTheShownTabHasATable()
{
    // After opening, only the current first tab may have built its table.
    _open(makeTabs(TABS_COUNT));
    QCOMPARE(_pointerTabWidget->count(), TABS_COUNT);
    QCOMPARE(_builtTables(), QList<PasswordTable *>{_pointerTabWidget->getPage(0)->getBuiltTable()});

    // Switching through the tab bar builds page 7; page 0 keeps its table, hence two.
    _pointerTabWidget->getTabBar()->setCurrentIndex(7);
    QCOMPARE(_builtTables().size(), 2);
    QVERIFY(_pointerTabWidget->getPage(7)->getBuiltTable() != nullptr);
    QVERIFY(_pointerTabWidget->getPage(7)->getBuiltTable()->isVisible());

    // Opening again replaces the tabs, built or not.
    _open(makeTabs(2));
    // Runs deletions queued with deleteLater, so nothing of the old vault's pages is still pending
    // when the new tabs are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(_pointerTabWidget->count(), 2);
    // Of the two new tabs only the current one has a table, whatever the old vault had built.
    QCOMPARE(_builtTables().size(), 1);
}

void TestPasswordTabs::firstShownTabShowsItsOwnRecordsAndIsConnected()
{
    _open(makeTabs(TABS_COUNT));
    // Tab 41 is neither first nor last, so its table is built here for the first time.
    _pointerTabWidget->getTabBar()->setCurrentIndex(41);
    PasswordTable *pointerTable = _pointerTabWidget->getPage(41)->getBuiltTable();
    QVERIFY(pointerTable != nullptr);

    QCOMPARE(pointerTable->rowCount(), RECORDS_PER_TAB_COUNT);
    for (int row = 0; row < RECORDS_PER_TAB_COUNT; row++)
    {
        QStringList expectedRow = makeRecord(41, row);
        // The password column shows through its cell widget, never as item text.
        expectedRow[Password::FIELD_ID_PASSWORD] = QString();
        QCOMPARE(shownRow(pointerTable, row), expectedRow);
        // The table's record list still holds the whole record, password included, even though
        // that column's item text is empty.
        QCOMPARE(recordFields(pointerTable->passwords.at(row)), makeRecord(41, row));
    }

    // Its move entries name every other tab, as the tables built at opening do.
    const QList<TabMenuEntry> moveEntries = shownTabMenuEntries(pointerTable->actions().at(3)->menu());
    // Every tab but tab 41 itself: 60 - 1 = 59 entries.
    QCOMPARE(moveEntries.size(), TABS_COUNT - 1);
    // With tab 41 left out, entries after it shift down by one, so entry 41 names "Tab 42" and
    // carries index 42.
    QCOMPARE(moveEntries.at(41), (TabMenuEntry{"Tab 42", 42}));

    // Building is no edit, and the window follows the new table's selection.
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora"));
    QVERIFY(!_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());
    // Selecting a cell enables the edit button only if the new table's selection reaches the
    // window.
    pointerTable->setCurrentCell(1, 0);
    QVERIFY(_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());
}

void TestPasswordTabs::tabsNeverShownAreSavedAsRead()
{
    const QList<VaultTab> tabs = makeTabs(TABS_COUNT);
    _open(tabs);
    // The buffer spans the whole device memory; a negative result from building the image fails
    // the test.
    unsigned char image[Device::MEMORY_SIZE];
    QVERIFY(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, image) >= 0);

    // Byte for byte the image read, up to and with its end mark.
    const QByteArray readImage = VaultContent::plainImage(tabs);
    // Bytes after the first '\x04' are left out of the comparison; the mark itself is included by
    // the + 1.
    const int imageSize = readImage.indexOf('\x04') + 1;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image), imageSize), readImage.left(imageSize));
}

void TestPasswordTabs::searchInAllTabsReachesTabsNeverShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("expectedTabIndex");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedColumn");

    // Upper-case text still finds "login 30-2", so the search ignores case; no earlier tab holds
    // that text, so the first hit is tab 30, row 2, login column.
    QTest::newRow("forward, a login") << "LOGIN 30-2"
                                      << "pushButtonNextSearchResult" << 30 << 2 << int(Password::FIELD_ID_LOGIN);
    QTest::newRow("forward, a note") << "note 12-1"
                                     << "pushButtonNextSearchResult" << 12 << 1 << int(Password::FIELD_ID_NOTE);
    // Backward from the first tab: the last tabs come first.
    QTest::newRow("backward") << "site5"
                              << "pushButtonPreviousSearchResult" << 59 << 2 << int(Password::FIELD_ID_URL);
}

void TestPasswordTabs::searchInAllTabsReachesTabsNeverShown()
{
    QFETCH(QString, text);
    QFETCH(QString, buttonName);
    QFETCH(int, expectedTabIndex);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedColumn);

    _open(makeTabs(TABS_COUNT));
    QTest::keyClicks(_pointerFixture->find<QLineEdit>("lineEditSearch"), text);
    _pointerFixture->find<QCheckBox>("checkBoxSearchInAllTabs")->setChecked(true);
    QTest::mouseClick(_pointerFixture->find<QPushButton>(buttonName), Qt::LeftButton);

    QCOMPARE(_pointerTabWidget->currentIndex(), expectedTabIndex);
    PasswordTable *pointerTable = _pointerTabWidget->getPage(expectedTabIndex)->getBuiltTable();
    QVERIFY(pointerTable != nullptr);
    QCOMPARE(pointerTable->currentRow(), expectedRow);
    QCOMPARE(pointerTable->currentColumn(), expectedColumn);
    // The found table takes the focus, so the user can act on the found row at once.
    QVERIFY(pointerTable->hasFocus());
    // No other tab had to build its table to be searched.
    QCOMPARE(_builtTables().size(), 2);
}

void TestPasswordTabs::recordMovedIntoATabNeverShownTakesItsSortedPlace()
{
    QList<VaultTab> tabs = makeTabs(TABS_COUNT);
    // "12-1b" sorts after "0-2", so it is row 3 of tab 0, the row selected below.
    tabs[0].records.append({"12-1b", "moved", "", "", ""});
    _open(tabs);
    PasswordTable *pointerSource = _pointerTabWidget->getCurrentTable();
    pointerSource->setCurrentCell(RECORDS_PER_TAB_COUNT, 0);

    // Chooses the menu entry that carries tab index 12, moving the selected record there while tab
    // 12 has no table.
    QVERIFY(chooseTabMenuEntry(pointerSource->actions().at(3)->menu(), 12));

    QCOMPARE(pointerSource->passwords.size(), RECORDS_PER_TAB_COUNT);
    const QList<Password> &targetPasswords = _pointerTabWidget->getPage(12)->getPasswords();
    QCOMPARE(targetPasswords.size(), RECORDS_PER_TAB_COUNT + 1);
    // "12-1b" sorts after "12-1" and before "12-2", so it lands at index 2 of the target's
    // records.
    QCOMPARE(recordFields(targetPasswords.at(2)), QStringList({"12-1b", "moved", "", "", ""}));
    // Moving a record counts as an edit and marks the title as unsaved.
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));

    // Building tab 12 afterwards must show the record where the record list put it, pushing "12-2"
    // down to row 3.
    _pointerTabWidget->getTabBar()->setCurrentIndex(12);
    PasswordTable *pointerTarget = _pointerTabWidget->getPage(12)->getBuiltTable();
    QCOMPARE(pointerTarget->rowCount(), RECORDS_PER_TAB_COUNT + 1);
    QCOMPARE(pointerTarget->item(2, Password::FIELD_ID_LOGIN)->text(), QString("moved"));
    QCOMPARE(pointerTarget->item(3, Password::FIELD_ID_NAME)->text(), QString("12-2"));
}

void TestPasswordTabs::searchIntoATabNeverShownShowsTheFoundRowWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("expectedTabIndex");
    QTest::addColumn<int>("expectedRow");

    // Rows this far down a 300-row tab are out of view until the table scrolls to them.
    QTest::newRow("forward, near the end of a tab") << "login 3-287"
                                                    << "pushButtonNextSearchResult" << 3 << 287;
    QTest::newRow("forward, in the middle of a tab") << "note 5-150"
                                                     << "pushButtonNextSearchResult" << 5 << 150;
    // Backward from the first tab: the last tab is searched first, from its end.
    QTest::newRow("backward, the last row") << "site5-299"
                                            << "pushButtonPreviousSearchResult" << 5 << 299;
}

void TestPasswordTabs::searchIntoATabNeverShownShowsTheFoundRowWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, buttonName);
    QFETCH(int, expectedTabIndex);
    QFETCH(int, expectedRow);

    // The window as low as it goes: lower than a table is before its first layout.
    FormContentEditor *pointerWindow = _pointerFixture->pointerWindow;
    // A minimal window height gives the table a short viewport, so a found row is only visible if
    // the table scrolls to it.
    pointerWindow->resize(pointerWindow->width(), pointerWindow->minimumSizeHint().height());
    // Waits until the window system has applied the new height before opening.
    QTRY_COMPARE(pointerWindow->height(), pointerWindow->minimumSizeHint().height());
    _open(makeLargeTabs(6, 300));
    QTest::keyClicks(_pointerFixture->find<QLineEdit>("lineEditSearch"), text);
    _pointerFixture->find<QCheckBox>("checkBoxSearchInAllTabs")->setChecked(true);
    QTest::mouseClick(_pointerFixture->find<QPushButton>(buttonName), Qt::LeftButton);
    QCOMPARE(_pointerTabWidget->currentIndex(), expectedTabIndex);

    // As the user sees it, once the tab is laid out and painted.
    QTest::qWait(50);
    PasswordTable *pointerTable = _pointerTabWidget->getPage(expectedTabIndex)->getBuiltTable();
    QVERIFY(pointerTable != nullptr);
    QCOMPARE(pointerTable->currentRow(), expectedRow);
    // The row's top and bottom must both lie inside the viewport, so the row is shown whole.
    const int top = pointerTable->rowViewportPosition(expectedRow);
    QVERIFY2(top >= 0, qPrintable(QString("row top at %1").arg(top)));
    QVERIFY2(top + pointerTable->rowHeight(expectedRow) <= pointerTable->viewport()->height(),
             qPrintable(QString("row bottom at %1 in a view %2 high").arg(top + pointerTable->rowHeight(expectedRow)).arg(pointerTable->viewport()->height())));
    // The found row also has its password cell widget, not just item texts.
    QVERIFY(qobject_cast<PasswordTablePasswordItem *>(pointerTable->cellWidget(expectedRow, Password::FIELD_ID_PASSWORD)) != nullptr);
}

void TestPasswordTabs::availableMemoryCountsTabsNeverShown()
{
    // Six tabs of 250 records make a large image whose records are almost all in tabs without
    // tables.
    const QList<VaultTab> tabs = makeLargeTabs(6, 250);
    _open(tabs);

    // Every record of every tab, shown or not, takes its room.
    const QByteArray image = VaultContent::plainImage(tabs);
    const int capacity = 130948;
    // The image's length counts up to and including its first '\x04' byte.
    const int freeBytesCount = capacity - (image.indexOf('\x04') + 1);
    QVERIFY(freeBytesCount > 0);
    // Integer division with capacity - 1 as divisor; for example 65474 free bytes give 6547400 /
    // 130947 = 49, shown as "Available memory: 49%".
    const QString expectedText = QString("Available memory: %1%").arg(freeBytesCount * 100 / (capacity - 1));
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), expectedText);
    _pointerTabWidget->getTabBar()->setCurrentIndex(4);
    // Building another tab's table leaves the figure unchanged, since every record was already
    // counted.
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), expectedText);
    QCOMPARE(_builtTables().size(), 2);
}

void TestPasswordTabs::reopeningChangesTabOnceWhateverTabWasCurrent_data()
{
    QTest::addColumn<int>("currentTabIndex");
    QTest::addColumn<int>("newTabsCount");
    QTest::addColumn<QList<int>>("expectedCurrentIndexes");

    // The old tabs go at once (-1), then the first new tab becomes current.
    QTest::newRow("first tab current") << 0 << 2 << QList<int>{-1, 0};
    QTest::newRow("last tab current") << TABS_COUNT - 1 << 2 << QList<int>{-1, 0};
    QTest::newRow("a middle tab current") << TABS_COUNT / 2 << TABS_COUNT << QList<int>{-1, 0};
    // With no new tabs only the removal of the old tabs is reported.
    QTest::newRow("last tab current, no tab in the new vault") << TABS_COUNT - 1 << 0 << QList<int>{-1};
}

void TestPasswordTabs::reopeningChangesTabOnceWhateverTabWasCurrent()
{
    QFETCH(int, currentTabIndex);
    QFETCH(int, newTabsCount);
    QFETCH(QList<int>, expectedCurrentIndexes);

    _open(makeTabs(TABS_COUNT));
    // Lets the tab change finish before the spy starts, so it records only what reopening emits.
    _pointerTabWidget->getTabBar()->setCurrentIndex(currentTabIndex);
    QCoreApplication::processEvents();

    // Each change of tab refreshes every table's tab names and the free-memory figure.
    QSignalSpy currentChangedSpy(_pointerTabWidget, &PasswordTabWidget::currentChanged);
    QList<VaultTab> newTabs = makeTabs(newTabsCount);
    for (VaultTab &tab : newTabs)
        tab.name.prepend("New ");
    _open(newTabs);

    QList<int> currentIndexes;
    for (const QList<QVariant> &arguments : qAsConst(currentChangedSpy))
        currentIndexes.append(arguments.first().toInt());
    QCOMPARE(currentIndexes, expectedCurrentIndexes);

    // The window follows the new tabs all the same.
    QCOMPARE(_pointerTabWidget->count(), newTabsCount);
    // Renaming is possible only when the new vault has at least one tab.
    QCOMPARE(_pointerFixture->find<QPushButton>("pushButtonRenameTab")->isEnabled(), newTabsCount > 0);
    const QByteArray image = VaultContent::plainImage(newTabs);
    const int freeBytesCount = 130948 - (image.indexOf('\x04') + 1);
    // Same figure as in availableMemoryCountsTabsNeverShown, computed from the new tabs only.
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), QString("Available memory: %1%").arg(freeBytesCount * 100 / 130947));
    if (newTabsCount > 0)
    {
        const QList<TabMenuEntry> moveEntries = shownTabMenuEntries(_pointerTabWidget->getCurrentTable()->actions().at(3)->menu());
        QCOMPARE(moveEntries.size(), newTabsCount - 1);
        // The current tab is "New Tab 0" and is left out of its own menu, so the first entry is
        // "New Tab 1".
        QCOMPARE(moveEntries.first().text, QString("New Tab 1"));
    }
}

void TestPasswordTabs::tabsAreDrawnAsInATabWidgetOfQts_data()
{
    QTest::addColumn<int>("tabsCount");
    QTest::addColumn<bool>("isTabWidgetShown");

    // Opening hides the tabs while it fills them; the parser alone leaves them on screen.
    QTest::newRow("3 tabs") << 3 << false;
    QTest::newRow("2,000 tabs") << 2000 << false;
    QTest::newRow("2,000 tabs, parsed on screen") << 2000 << true;
    // The reference widget below holds at most 2,000 tabs, so this row compares against a bar
    // already full with fewer tabs.
    QTest::newRow("20,000 tabs, more than the bar holds") << 20000 << false;
}

void TestPasswordTabs::tabsAreDrawnAsInATabWidgetOfQts()
{
    QFETCH(int, tabsCount);
    QFETCH(bool, isTabWidgetShown);

    const QList<VaultTab> tabs = makeNumberedTabs(tabsCount);
    // Parsing the image alone leaves the tab widget on screen while its tabs are filled, unlike
    // _open.
    if (isTabWidgetShown)
    {
        const QByteArray image = VaultContent::plainImage(tabs);
        // The parse must report success before anything is drawn.
        QVERIFY(FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData())));
        QCoreApplication::processEvents();
    }
    else
    {
        _open(tabs);
    }

    // Qt's own, with as many tabs as fill its bar and more, in the same window so that
    // it is drawn as active too.
    QTabWidget referenceTabWidget(_pointerTabWidget->parentWidget());
    referenceTabWidget.setFont(_pointerTabWidget->font());
    // Movable tabs, matching the tab widget under test, since that can change how the bar is laid
    // out.
    referenceTabWidget.setMovable(true);
    for (int tabIndex = 0; tabIndex < qMin(tabsCount, 2000); tabIndex++)
        referenceTabWidget.addTab(new QWidget(), tabs.at(tabIndex).name);
    referenceTabWidget.setGeometry(_pointerTabWidget->geometry());
    referenceTabWidget.show();
    QCoreApplication::processEvents();

    // The bar must take exactly the place Qt's tab bar takes.
    QCOMPARE(_pointerTabWidget->getTabBar()->geometry(), referenceTabWidget.tabBar()->geometry());
    // The page area is found by the object name Qt gives its own tab widget's page stack.
    const QWidget *pointerPageArea = _pointerTabWidget->findChild<QWidget *>("qt_tabwidget_stackedwidget");
    const QStackedWidget *pointerReferencePages = referenceTabWidget.findChild<QStackedWidget *>("qt_tabwidget_stackedwidget");
    QVERIFY2(pointerPageArea != nullptr && pointerReferencePages != nullptr, "no page area named as in Qt's tab widget");
    const QRect pageRect = pointerPageArea->geometry();
    QCOMPARE(pageRect, pointerReferencePages->geometry());
    // Frame and bar, pixel for pixel; the pages differ.
    QImage shownImage = _pointerTabWidget->grab().toImage();
    QImage referenceImage = referenceTabWidget.grab().toImage();
    // Both images get the same page rectangle painted black, so only frame and bar are compared;
    // the rectangles are equal by the check above.
    QPainter(&shownImage).fillRect(pageRect, Qt::black);
    QPainter(&referenceImage).fillRect(pageRect, Qt::black);
    QCOMPARE(shownImage, referenceImage);
    // Drawing and grabbing build no table beyond the current tab's.
    QCOMPARE(_builtTables().size(), 1);
}

void TestPasswordTabs::pagesNeverShownAreOutOfTheAccessibilityTree()
{
    // As with an assistive technology running: every widget on the window's tree is a
    // node, hidden or not, and a walk asks each node for its children.
    QAccessible::setActive(true);
    // Far more tabs than the walk may meet objects, so one node per page would fail the last
    // check.
    const int tabsCount = 3000;
    _open(makeNumberedTabs(tabsCount));
    // Shows tab 7 through the widget itself rather than its bar.
    _pointerTabWidget->setCurrentIndex(7);
    QCoreApplication::processEvents();

    QSet<const QObject *> objectsMet;
    // Walks the tree depth first, recording each node's object and skipping any child index that
    // yields no interface.
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *pointerInterface)
    {
        objectsMet.insert(pointerInterface->object());
        for (int childIndex = 0; childIndex < pointerInterface->childCount(); childIndex++)
        {
            QAccessibleInterface *pointerChild = pointerInterface->child(childIndex);
            if (pointerChild != nullptr)
                walk(pointerChild);
        }
    };
    walk(QAccessible::queryAccessibleInterface(_pointerFixture->pointerWindow));
    // Turned off again so later tests run without accessibility.
    QAccessible::setActive(false);

    // The tables of the two tabs shown, and no other; the walk meets far fewer objects
    // than there are tabs.
    const QList<PasswordTable *> tablesShown{_pointerTabWidget->getPage(0)->getBuiltTable(), _pointerTabWidget->getPage(7)->getBuiltTable()};
    // Only pages 0 and 7 were shown, so exactly their tables exist, in that order.
    QCOMPARE(_builtTables(), tablesShown);
    for (const PasswordTable *pointerTable : tablesShown)
        QVERIFY(objectsMet.contains(pointerTable));
    // Meeting fewer objects than tabs means pages never shown do not each appear as a node.
    QVERIFY2(objectsMet.size() < tabsCount, qPrintable(QString("%1 objects met").arg(objectsMet.size())));
}

// Creates the application and runs every private slot as a test function, with init and cleanup
// around each.
QTEST_MAIN(TestPasswordTabs)
#include "tst_PasswordTabs.moc"
