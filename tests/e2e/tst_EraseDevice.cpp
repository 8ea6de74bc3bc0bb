// Erasing a vault through the real window's wizard against a simulated vault: both
// memories zeroed and checked, the dated name, and every failure (a byte that reads
// back non-zero, an unplug while writing or reading back, a name that cannot be
// written), none of which may end on the success page.

#include <QCheckBox>
#include <QDate>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "OpenPorts.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"
#include "services/Device.h"

namespace
{
    // The password that encrypts the vault image each test starts with; only
    // erasingKeepsTheShownTabs types it.
    const QString PASSWORD = QStringLiteral("correct horse 42");
    // Every vault this test starts gets this name through _startVault, so the name-kept case
    // compares the erased vault's name field against it.
    const QString VAULT_NAME = QStringLiteral("Work vault");
    // The exact text of the box shown when a byte reads back non-zero, compared in full by
    // failedErasureNeverReportsSuccess.
    const QString WRITE_ERROR_TEXT =
        QStringLiteral("Data could not be successfully written. Please retry.\nConsider changing the device if this error is still occurring.");

    // The vault's name field as raw bytes: the UTF-8 name followed by zero bytes up to 64 in all,
    // so "Work vault" gives its 10 bytes and 54 zeros.
    QByteArray nameField(const QString &name)
    {
        const QByteArray bytes = name.toUtf8();
        return bytes + QByteArray(64 - bytes.size(), '\0');
    }

    QString todaysName()
    {
        // The date is read when the check runs, after the erase, and month and day are padded to
        // two digits, so month 3 and day 7 come out as 03 and 07.
        const QDate today = QDate::currentDate();
        return QString::asprintf("Corvane %d-%02d-%02d", today.year(), today.month(), today.day());
    }
}

class TestEraseDevice : public VaultRoadTest
{
    Q_OBJECT

private:
    // Every stack index the window switched to since init, so a page that was shown only for a
    // moment still counts. The entries are compared with view ids, which the code treats as the
    // stack's indexes.
    QList<int> _shownPages;

    // Looks a widget up within one view through the road driver.
    template <typename T> T *_find(FormContentEditor::ViewId viewId, const QString &objectName) const { return _pointerRoad->find<T>(viewId, objectName); }

    // A check box takes clicks on its box and text only, not on the rest of its row.
    void _click(FormContentEditor::ViewId viewId, const QString &objectName) const
    {
        // For a check box, the click lands 6 pixels in from the left at mid-height, where its box
        // is drawn; any other button gets QPoint(), which QTest takes as the widget's centre.
        QAbstractButton *pointerButton = _find<QAbstractButton>(viewId, objectName);
        const bool isCheckBox = qobject_cast<QCheckBox *>(pointerButton) != nullptr;
        QTest::mouseClick(pointerButton, Qt::LeftButton, Qt::NoModifier, isCheckBox ? QPoint(6, pointerButton->height() / 2) : QPoint());
    }

    // The port of the vault started last, kept so _verifyReleased can check that the window closed
    // it.
    QString _devicePath;

    bool _startVault(const QStringList &arguments)
    {
        // The name comes before the caller's fault arguments; a start that fails leaves
        // _devicePath as it was.
        if (!_pointerVault->start(QStringList{"--name", VAULT_NAME} + arguments))
            return false;
        _devicePath = _pointerVault->devicePath();
        return true;
    }

    // Through the menu to the confirmation page, boxes ticked as asked.
    void _reachConfirmation(bool isNameResetRequested)
    {
        // The erase is started from the menu action, so the wizard opens on its first page
        // whatever view was shown.
        _pointerFixture->find<QAction>("actionEraseDevice")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1);
        // Next holds the focus on the first page, so pressing Enter there would move on.
        QVERIFY(_find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1, "pushButtonNext")->hasFocus());
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1, "pushButtonNext");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2);

        QPushButton *pointerNext = _find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "pushButtonNext");
        // Next stays disabled until the confirmation box is ticked; the name-reset box alone must
        // not enable it, which the second check proves.
        QVERIFY(!pointerNext->isEnabled());
        if (isNameResetRequested)
            _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxResetDeviceName");
        QVERIFY(!pointerNext->isEnabled());
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxConfirmation");
        QVERIFY(pointerNext->isEnabled());
    }

    // Leaves the wizard page, after which the window shows either the write view or, with two
    // vaults, the selection view.
    void _pressConfirmationNext() const { _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "pushButtonNext"); }

    // Returns true as soon as the window shows either an error box or the success page, so a
    // failing erase ends the wait early; returns false only after 30 seconds without either.
    bool _waitForEnd() const
    {
        return DeviceRoadDriver::waitUntil(
            [&]()
            {
                const FormContentEditor::ViewId viewId = _pointerFixture->currentViewId();
                return viewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG || viewId == FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3;
            },
            30000);
    }

    // Whether the erase succeeded or failed, no device may stay selected and this process may not
    // keep the vault's port open.
    void _verifyReleased() const
    {
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(!isPortOpenInThisProcess(_devicePath));
    }

private slots:
    void init()
    {
        // Main and backup memory get the same sample image, so each test starts on a vault that
        // holds content in both.
        _createVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        _startWindow();
        // Cleared and connected only after the window is up, so pages shown during start-up are
        // not counted.
        _shownPages.clear();
        connect(_pointerFixture->find<QStackedWidget>("stackedWidget"), &QStackedWidget::currentChanged, this, [this](int page) { _shownPages.append(page); });
    }

    // Ends the window and the vault after each test, whatever its result.
    void cleanup() { _endSession(); }

    void erasedVaultHoldsZeros_data()
    {
        QTest::addColumn<bool>("isNameResetRequested");
        QTest::newRow("name kept") << false;
        QTest::newRow("name reset") << true;
    }

    // Runs once with the name kept and once with it reset, as the data rows above give.
    void erasedVaultHoldsZeros()
    {
        QFETCH(bool, isNameResetRequested);
        // A vault kept from being a copy target is erased like any other.
        QVERIFY(_startVault({"--backup-disable-flag", "1"}));
        // With a single vault, Next leads straight to the write view, with no selection view in
        // between.
        _reachConfirmation(isNameResetRequested);
        _pressConfirmationNext();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_WRITE_DEVICE);
        QVERIFY(_waitForEnd());

        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3);
        QVERIFY(_find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, "pushButtonExit")->hasFocus());
        _verifyReleased();
        // Exactly 1024 block writes covering both memories: each block is written once, with no
        // retries and none skipped.
        QCOMPARE(_pointerVault->requests("write-block").size(), 1024);
        // The name is written only when the reset was asked for.
        QCOMPARE(_pointerVault->commandLog().filter("write-name").size(), isNameResetRequested ? 1 : 0);
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, "pushButtonExit");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);

        // The simulator is stopped before its memories are read, so the comparisons see its final
        // state.
        _pointerVault->stop();
        QCOMPARE(_pointerVault->memory(0), QByteArray(Device::MEMORY_SIZE, '\0'));
        QCOMPARE(_pointerVault->memory(1), QByteArray(Device::MEMORY_SIZE, '\0'));
        // A kept name still reads as the padded vault name; a reset one reads as the dated name.
        QCOMPARE(_pointerVault->nameField(), nameField(isNameResetRequested ? todaysName() : VAULT_NAME));
    }

    void failedErasureNeverReportsSuccess_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<bool>("isNameResetRequested");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The page under the box: the confirmation page keeps its boxes for a retry.
        QTest::addColumn<int>("pageUnderBox");

        const int startMenu = FormContentEditor::VIEW_ID_START_MENU;
        const int confirmation = FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2;
        // The name reset is asked for here, so the check below proves that the read-back failure
        // stops the erase before a name write that would otherwise follow.
        QTest::newRow("stuck byte in the main memory") << QStringList{"--flip-byte", "main:131071"} << true << "Write error" << WRITE_ERROR_TEXT << startMenu;
        QTest::newRow("stuck byte in the backup memory")
            << QStringList{"--flip-byte", "backup:70000"} << false << "Write error" << WRITE_ERROR_TEXT << startMenu;
        // An unplug, while writing or while reading back, leaves the confirmation page under the
        // box; the other failures leave the start menu.
        QTest::newRow("unplugged half way through writing") << QStringList{"--unplug-after-write-blocks", "700"} << false << "Error"
                                                            << "Could not write data to the backup memory, aborting." << confirmation;
        QTest::newRow("unplugged while reading back") << QStringList{"--unplug-after-read-bytes", "1000:2"} << false << "Error"
                                                      << "Could not read the device backup memory, aborting." << confirmation;
        // The vault answers the name write wrongly once, so the memories are erased but the erase
        // still ends on an error.
        QTest::newRow("name not written") << QStringList{"--wrong-ack", "write-name:1"} << true << "Error"
                                          << "Could not write the device name." << startMenu;
    }

    void failedErasureNeverReportsSuccess()
    {
        QFETCH(QStringList, fault);
        QFETCH(bool, isNameResetRequested);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, pageUnderBox);

        QVERIFY(_startVault(fault));
        _reachConfirmation(isNameResetRequested);
        _pressConfirmationNext();
        QVERIFY(_waitForEnd());
        // Every fault must end in the message box, never on the success page.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QCOMPARE(_pointerRoad->messageBoxTitle(), title);
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        // Checks every page shown since init, not just the current one, so even a brief visit to
        // the success page fails the test.
        QVERIFY(!_shownPages.contains(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3));
        _verifyReleased();
        // A stuck byte fails before any name is written.
        if (title == "Write error")
            QVERIFY(_pointerVault->commandLog().filter("write-name").isEmpty());

        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        // The cast is needed because the data column holds a plain int.
        QCOMPARE(static_cast<int>(_pointerFixture->currentViewId()), pageUnderBox);
        // Only the unplug rows, which go back to the confirmation page, are retried.
        if (pageUnderBox != FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2)
            return;

        // Plugged in again, the same choices erase it at once.
        _pointerVault->stop();
        // The vault restarts under its name with no fault, as if plugged in again.
        QVERIFY(_startVault({}));
        // The box is still ticked, so Next can be pressed at once without going through the
        // wizard's first page.
        QVERIFY(_find<QCheckBox>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxConfirmation")->isChecked());
        _pressConfirmationNext();
        QVERIFY(_waitForEnd());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3);
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, "pushButtonExit");
        _pointerVault->stop();
        QCOMPARE(_pointerVault->memory(0), QByteArray(Device::MEMORY_SIZE, '\0'));
        QCOMPARE(_pointerVault->memory(1), QByteArray(Device::MEMORY_SIZE, '\0'));
    }

    void erasingKeepsTheShownTabs()
    {
        QVERIFY(_startVault({}));
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        // The editor is marked as holding unsaved changes, and the window title is captured in
        // that state, so both can be checked after the erase.
        FormContentEditorTestAccess::setDataModified(*_pointerFixture->pointerWindow, true);
        const QString windowTitle = _pointerFixture->pointerWindow->windowTitle();

        _reachConfirmation(false);
        _pressConfirmationNext();
        QVERIFY(_waitForEnd());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3);
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, "pushButtonExit");

        // Back on the tabs, which still hold what the vault held, unsaved as before.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // Erasing the vault leaves the editor's tabs, its title and its unsaved mark as they were.
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), windowTitle);
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
        _pointerVault->stop();
        // The erase went through, even though the editor still shows the vault's former content.
        QCOMPARE(_pointerVault->memory(0), QByteArray(Device::MEMORY_SIZE, '\0'));
    }

    // Two vaults of one name: the one highlighted in the selection view, here by the
    // arrow keys, is erased, and the other is left as it was.
    void highlightedOfTwoVaultsIsErased()
    {
        // A second simulator with a serial number of its own but the same name and image, so the
        // two vaults differ only by serial number.
        SimulatedVault otherVault("VOLDX-TEST0000");
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(otherVault.stateFilePath(), image, image));
        QVERIFY(otherVault.start({"--name", VAULT_NAME}));
        const QString otherDevicePath = otherVault.devicePath();
        QVERIFY(_startVault({}));
        _reachConfirmation(false);
        _pressConfirmationNext();
        // With two vaults connected, Next opens the selection view instead of writing.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        // The vault to erase is picked by its serial number, since both vaults carry the same
        // name.
        QVERIFY(_pointerRoad->selectByKeyboard(_pointerVault->usbSerialNumber()));
        QVERIFY(_waitForEnd());

        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3);
        _verifyReleased();
        // The port of the vault that was not chosen must not be left open either.
        QVERIFY(!isPortOpenInThisProcess(otherDevicePath));
        QVERIFY(otherVault.requests("write-block").isEmpty());
        _pointerVault->stop();
        otherVault.stop();
        QCOMPARE(_pointerVault->memory(0), QByteArray(Device::MEMORY_SIZE, '\0'));
        QCOMPARE(_pointerVault->memory(1), QByteArray(Device::MEMORY_SIZE, '\0'));
        // The other vault still holds the image it was given, in both memories.
        QCOMPARE(otherVault.memory(0), image);
        QCOMPARE(otherVault.memory(1), image);
    }

    void cancelLeavesTheVaultAlone()
    {
        QVERIFY(_startVault({}));
        // The name-reset box is ticked too, so the check below shows that cancelling clears both
        // boxes.
        _reachConfirmation(true);
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "pushButtonCancel");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);

        // A new start shows both boxes clear again.
        _pointerFixture->find<QAction>("actionEraseDevice")->trigger();
        // The first page is passed by clicking Next; the action that reopens the wizard is
        // triggered just above.
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1, "pushButtonNext");
        QVERIFY(!_find<QCheckBox>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxConfirmation")->isChecked());
        QVERIFY(!_find<QCheckBox>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxResetDeviceName")->isChecked());
        // The focus starts on the name-reset box when the second page opens.
        QVERIFY(_find<QCheckBox>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxResetDeviceName")->hasFocus());
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "pushButtonCancel");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        // Neither pass through the wizard sent a single command to the vault.
        QVERIFY(_pointerVault->commandLog().isEmpty());
    }
};

QTEST_MAIN(TestEraseDevice)
#include "tst_EraseDevice.moc"
