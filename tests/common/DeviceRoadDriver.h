#ifndef DEVICE_ROAD_DRIVER_H
#define DEVICE_ROAD_DRIVER_H

// Header only, like MainWindowFixture.h: it needs the window library.

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "ShownText.h"
#include "VaultContent.h"
#include "services/Device.h"

// Drives the device views of the main window as a user would: by the controls of the
// page on screen, found by object name inside that page (several views share names
// such as pushButtonOk).
//
//     DeviceRoadDriver road(fixture);
//     road.openThroughMenu();
//     QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
//     road.typeReadingPassword("secret");
//     QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
class DeviceRoadDriver
{
public:
    explicit DeviceRoadDriver(MainWindowFixture &fixture)
        : _fixture(fixture)
    {
    }

    QWidget *page(FormContentEditor::ViewId viewId) const { return _fixture.find<QStackedWidget>("stackedWidget")->widget(viewId); }

    template <typename T> T *find(FormContentEditor::ViewId viewId, const QString &objectName) const { return page(viewId)->findChild<T *>(objectName); }

    // Runs the event loop as the program does, until the predicate holds. QTest::qWaitFor
    // sleeps 10 ms between rounds, which would stretch every step of a transfer.
    static bool waitUntil(const std::function<bool()> &predicate, int timeoutMilliseconds = 10000)
    {
        if (predicate())
            return true;
        QEventLoop loop;
        QTimer pollTimer;
        QElapsedTimer elapsedTimer;
        elapsedTimer.start();
        QObject::connect(&pollTimer, &QTimer::timeout, &loop,
                         [&]()
                         {
                             if (predicate() || elapsedTimer.hasExpired(timeoutMilliseconds))
                                 loop.quit();
                         });
        pollTimer.start(1);
        loop.exec();
        return predicate();
    }

    bool waitForView(FormContentEditor::ViewId viewId, int timeoutMilliseconds = 10000) const
    {
        return waitUntil([&]() { return _fixture.currentViewId() == viewId; }, timeoutMilliseconds);
    }

    void openThroughMenu() const { _fixture.find<QAction>("actionOpenDevice")->trigger(); }

    // A new tab through the page's button and the line input, as a user adds one; true
    // once the tabs page is back.
    bool addTab(const QString &name) const
    {
        QTest::mouseClick(_fixture.find<QPushButton>("pushButtonNewTab"), Qt::LeftButton);
        if (!waitForView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG))
            return false;
        QTest::keyClicks(find<QLineEdit>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit"), name);
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk"), Qt::LeftButton);
        return waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    // The start menu's link to start with empty data; true once the tabs page is shown.
    bool startWithEmptyData() const
    {
        emit _fixture.find<QLabel>("labelDeviceInitialization")->linkActivated("unused_link");
        return waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    // Yes to the save's confirmation, with one vault plugged in; true once the write view
    // is on screen.
    bool confirmSave() const
    {
        if (!waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG) || messageBoxTitle() != "Confirm saving device")
            return false;
        pressMessageBoxButton("pushButtonYes");
        return _fixture.currentViewId() == FormContentEditor::VIEW_ID_WRITE_DEVICE;
    }

    // "Set/change the master password then save", the password typed twice, then Yes to
    // the confirmation: a save that needs nothing of a read.
    bool saveSettingPassword(const QString &password) const
    {
        changePasswordThenSaveEntry()->trigger();
        if (_fixture.currentViewId() != FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD)
            return false;
        typeWritingPassword(password, password);
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk"), Qt::LeftButton);
        return confirmSave();
    }

    void typeReadingPassword(const QString &password) const
    {
        QTest::keyClicks(find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField"), password);
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonOk"), Qt::LeftButton);
    }

    void typeWritingPassword(const QString &first, const QString &second) const
    {
        QTest::keyClicks(find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditFirstPasswordField"), first);
        QTest::keyClicks(find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditSecondPasswordField"), second);
    }

    // The whole open road with one vault plugged in: menu, password, read.
    bool openWithPassword(const QString &password) const
    {
        openThroughMenu();
        if (!waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD))
            return false;
        typeReadingPassword(password);
        return true;
    }

    // How long a test waits for what the window must do (list a vault, send an LED
    // command): never reached when it works, however loaded the machine; it only ends a
    // test that would otherwise wait for ever.
    static constexpr int EVENT_TIMEOUT_MILLISECONDS = 60000;

    // The copy wizard up to the source's read: its first page's Next, then the source
    // password and Next.
    void startCopyWithSourcePassword(const QString &password) const
    {
        _fixture.find<QAction>("actionCopyDevice")->trigger();
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "lineEditPassword"), password);
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext"), Qt::LeftButton);
    }

    // The device selection view's list of vaults, and a click on one of its rows.
    QListWidget *deviceList() const { return find<QListWidget>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "listWidget"); }

    bool waitForDeviceRowsCount(int rowsCount) const
    {
        return waitUntil([&]() { return deviceList()->count() == rowsCount; }, EVENT_TIMEOUT_MILLISECONDS);
    }

    void clickDeviceRow(int row) const
    {
        QListWidget *pointerList = deviceList();
        QTest::mouseClick(pointerList->viewport(), Qt::LeftButton, Qt::NoModifier, pointerList->visualItemRect(pointerList->item(row)).center());
    }

    // Vaults are listed in the order their openings end, which a loaded machine may
    // change: a vault's row is found by the name it shows. The row of the only vault
    // showing that name once it is listed, or -1.
    int deviceRowNamed(const QString &name) const
    {
        const auto namedRowsCount = [&]() { return deviceList()->findItems(name, Qt::MatchExactly).size(); };
        if (!waitUntil([&]() { return namedRowsCount() > 0; }, EVENT_TIMEOUT_MILLISECONDS) || namedRowsCount() != 1)
            return -1;
        return deviceList()->row(deviceList()->findItems(name, Qt::MatchExactly).first());
    }

    bool clickDeviceRowNamed(const QString &name) const
    {
        const int row = deviceRowNamed(name);
        if (row < 0)
            return false;
        clickDeviceRow(row);
        return true;
    }

    // In the selection view with two vaults, which may show one name: a click on the
    // other vault's row, then the arrow key to the vault of that USB serial number and
    // Select, as a user who moves the choice with the keyboard. False when a step did
    // not come.
    bool selectByKeyboard(const QString &usbSerialNumber) const
    {
        const auto isSelected = [](const QString &selectedUsbSerialNumber)
        { return Device::getSelectedDevice() != nullptr && Device::getSelectedDevice()->getUsbSerialNumber() == selectedUsbSerialNumber; };
        const auto isOtherSelected = [&]() { return Device::getSelectedDevice() != nullptr && !isSelected(usbSerialNumber); };
        if (!waitForDeviceRowsCount(2))
            return false;
        // The clicks and the highlight are handled queued: the selected device follows
        // once they ran.
        clickDeviceRow(0);
        if (!waitUntil([&]() { return Device::getSelectedDevice() != nullptr; }, EVENT_TIMEOUT_MILLISECONDS))
            return false;
        const bool isTargetFirst = isSelected(usbSerialNumber);
        if (isTargetFirst)
        {
            clickDeviceRow(1);
            if (!waitUntil(isOtherSelected, EVENT_TIMEOUT_MILLISECONDS))
                return false;
        }
        QTest::keyClick(deviceList(), isTargetFirst ? Qt::Key_Up : Qt::Key_Down);
        if (!waitUntil([&]() { return isSelected(usbSerialNumber); }, EVENT_TIMEOUT_MILLISECONDS))
            return false;
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonSelect"), Qt::LeftButton);
        return true;
    }

    QString messageBoxTitle() const { return page(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)->findChild<QLabel *>("labelTitle")->text(); }

    // The text as the box shows it, rich text included.
    QString messageBoxText() const { return shownLabelText(find<QLabel>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "labelText")); }

    // Presses pushButtonOk, pushButtonYes, pushButtonNo or pushButtonCancel of the box.
    void pressMessageBoxButton(const QString &objectName) const
    {
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, objectName), Qt::LeftButton);
    }

    QAction *saveEntry() const { return _fixture.find<QPushButton>("pushButtonWriteDevice")->menu()->actions().at(0); }

    QAction *changePasswordThenSaveEntry() const { return _fixture.find<QPushButton>("pushButtonWriteDevice")->menu()->actions().at(1); }

    bool isDataMarkedUnsaved() const { return _fixture.pointerWindow->windowTitle().contains("[unsaved data]"); }

    QList<VaultTab> shownTabs() const
    {
        QList<VaultTab> tabs;
        PasswordTabWidget *pointerTabWidget = _fixture.find<PasswordTabWidget>("tabWidget");
        for (int i = 0; i < pointerTabWidget->count(); i++)
        {
            VaultTab tab{FormContentEditorTestAccess::tabName(*_fixture.pointerWindow, i), {}};
            for (const PasswordTable::Password &password : pointerTabWidget->getPage(i)->getPasswords())
            {
                QStringList record;
                for (const QString &field : password.fields)
                    record.append(field);
                tab.records.append(record);
            }
            tabs.append(tab);
        }
        return tabs;
    }

private:
    MainWindowFixture &_fixture;
};

#endif
