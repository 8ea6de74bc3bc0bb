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

    void clickDeviceRow(int row) const
    {
        QListWidget *pointerList = deviceList();
        QTest::mouseClick(pointerList->viewport(), Qt::LeftButton, Qt::NoModifier, pointerList->visualItemRect(pointerList->item(row)).center());
    }

    // In the selection view with two vaults: a click on the first row, then the Down key
    // to the second and Select, as a user who moves the choice with the keyboard.
    void selectSecondRowByKeyboard() const
    {
        if (!waitUntil([&]() { return deviceList()->count() == 2; }, 5000))
            return;
        clickDeviceRow(0);
        waitUntil([&]() { return Device::getSelectedDevice() != nullptr; }, 5000);
        const Device *pointerClickedDevice = Device::getSelectedDevice();
        QTest::keyClick(deviceList(), Qt::Key_Down);
        // The highlight is handled queued: the selected device follows once it ran.
        waitUntil([&]() { return Device::getSelectedDevice() != pointerClickedDevice; }, 2000);
        QTest::mouseClick(find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonSelect"), Qt::LeftButton);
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
