// Saving the tabs into a vault through the real window, against the simulator over a
// pseudo-terminal: confirmation, writing both memories, read-back verification, every
// write failure, and the master password chosen for a save.

#include <QProgressBar>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "ModalAnswerer.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Cryptography.h"
#include "services/Device.h"

namespace
{
    // Master password under which init encrypts the sample image; the opening steps and
    // _verifyVaultHolds use it unless a test chooses a new one.
    const QString PASSWORD = QStringLiteral("correct horse 42");
    // The ampersand must reach the confirmation text and the write view label literally, as "Tom &
    // Jerry", which savedDataOpenAgainInAFreshWindow compares word for word.
    const QString VAULT_NAME = QStringLiteral("Tom & Jerry");
    // Compared raw against the last set-led-mode request the simulator logged, to check that a
    // finished, declined or aborted save leaves the LED in this mode.
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");

    // What the editor holds after _openSampleAndEdit: the sample tabs with an empty "Extra" tab
    // appended last, in that order, because QCOMPARE compares the lists element by element.
    QList<VaultTab> sampleTabsWithExtra()
    {
        QList<VaultTab> tabs = VaultContent::sampleTabs();
        tabs.append(VaultTab{"Extra", {}});
        return tabs;
    }
}

// In every test, init has already started a vault whose main and backup memories both hold the
// sample image, plus a fresh window; cleanup then checks that no device is left selected.
class TestSaveDevice : public QObject
{
    Q_OBJECT

private:
    // Replaced in the middle of a test by _stopWindow and _startWindow; the vault lives from init
    // until cleanup.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVault = nullptr;

    // Stopping and starting again keeps the simulator's state file, so memories written by an
    // earlier save are still there; the name stays VAULT_NAME and the arguments add the fault
    // options.
    bool _restartVault(const QStringList &arguments)
    {
        _pointerVault->stop();
        return _pointerVault->start(QStringList{"--name", VAULT_NAME} + arguments);
    }

    // The driver is built on the fixture, so it must be created after the window has been shown
    // and activated.
    void _startWindow()
    {
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    // The driver is deleted before the fixture it refers to; nulling both makes the call in
    // cleanup harmless after a test has already stopped the window, since deleting a null pointer
    // does nothing.
    void _stopWindow()
    {
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
    }

    // Opens the sample vault and adds a tab as a user would, so that there is something to save.
    void _openSampleAndEdit()
    {
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        // The new tab button opens the line input dialog, where the tab's name is typed.
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewTab"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG));
        QTest::keyClicks(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit"), "Extra");
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(_pointerRoad->shownTabs(), sampleTabsWithExtra());
        // Later tests check that this unsaved mark is still set after a declined or failed save.
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    // Save, Yes to the confirmation, then wait for the result box.
    void _saveAndConfirm(QAction *pointerEntry)
    {
        pointerEntry->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        // The confirmation must come first; anything else means the save entry took another path.
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Confirm saving device"));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        // The longer wait covers writing and then reading back the memories before the result box
        // appears; the caller checks which box it is.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 30000));
    }

    void _verifyVaultHolds(const QString &password, const QList<VaultTab> &expectedTabs)
    {
        // The simulator is stopped first so that its memories are read in their final state.
        _pointerVault->stop();
        // A save writes the same image to both memories, so they must match byte for byte.
        QCOMPARE(_pointerVault->memory(0), _pointerVault->memory(1));
        QList<VaultTab> savedTabs;
        QVERIFY(VaultContent::readEncryptedImage(_pointerVault->memory(0), password, savedTabs));
        QCOMPARE(savedTabs, expectedTabs);
    }

private slots:
    void init()
    {
        _pointerVault = new SimulatedVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        // The same image is given as main and backup memory, so that a first opening sees two
        // matching copies.
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start({"--name", VAULT_NAME}));
        _startWindow();
    }

    void cleanup()
    {
        // The window and its driver go before the simulator they talk to.
        _stopWindow();
        delete _pointerVault;
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void savedDataOpenAgainInAFreshWindow()
    {
        _openSampleAndEdit();
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("Save changes to the device 'Tom & Jerry'?\nAll device current data will be overwritten."));
        // The device stays selected while the confirmation waits for an answer.
        QVERIFY(Device::getSelectedDevice() != nullptr);

        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        // Pressing Yes switches to the write view at once, with no wait needed.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_WRITE_DEVICE);
        QCOMPARE(_pointerRoad->find<QLabel>(FormContentEditor::VIEW_ID_WRITE_DEVICE, "labelDeviceName")->text(), QString("Device name: Tom & Jerry"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_READ_DEVICE));
        // Once the read view is showing, the write progress has reached 1024, the same count as
        // the write-block requests the simulator logged.
        QCOMPARE(_pointerRoad->find<QProgressBar>(FormContentEditor::VIEW_ID_WRITE_DEVICE, "progressBar")->value(), 1024);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("All data were successfully written.\nYou can safely remove the device if you want."));
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
        // The device is already released when the result box shows.
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);
        QCOMPARE(_pointerVault->requests("write-block").size(), 1024);
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        _verifyVaultHolds(PASSWORD, sampleTabsWithExtra());
        // Kept so the second save can be compared with it.
        const QByteArray firstImage = _pointerVault->memory(0);

        // A fresh start shows the same records; saving them again writes a new image.
        _stopWindow();
        _startWindow();
        // The restarted simulator keeps the memories written above, so the fresh window opens the
        // saved data.
        QVERIFY(_restartVault({}));
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(_pointerRoad->shownTabs(), sampleTabsWithExtra());
        _saveAndConfirm(_pointerRoad->saveEntry());
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        _verifyVaultHolds(PASSWORD, sampleTabsWithExtra());
        // Tabs and password are unchanged, yet the bytes differ, so encrypting the same tabs again
        // gives a different image.
        QVERIFY(_pointerVault->memory(0) != firstImage);
    }

    void declinedSaveWritesNothing()
    {
        _openSampleAndEdit();
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        // Answering No must release the device and write nothing.
        _pointerRoad->pressMessageBoxButton("pushButtonNo");

        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(_pointerVault->requests("write-block").isEmpty());
        // The LED is back in normal mode even though the save was declined.
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    void failedSavesAreReported_data()
    {
        // Each row gives the simulator's fault options, the expected box title and text, and
        // whether the simulator exits in the middle of the write.
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isUnplugged");

        QTest::newRow("-1 LED blinking") << QStringList{"--wrong-ack", "set-led-mode:1"} << "Error"
                                         << "Could not make the device LED blink, aborting." << false;
        QTest::newRow("-2 LED back to normal") << QStringList{"--wrong-ack", "set-led-mode:2"} << "Error"
                                               << "Could not stop the device LED from blinking, aborting." << false;
        QTest::newRow("-3 main memory selection") << QStringList{"--wrong-ack", "select-memory:1"} << "Error"
                                                  << "Could not configure the access to the main memory, aborting." << false;
        QTest::newRow("-4 backup memory selection") << QStringList{"--wrong-ack", "select-memory:2"} << "Error"
                                                    << "Could not configure the access to the backup memory, aborting." << false;
        QTest::newRow("-5 main memory block") << QStringList{"--wrong-ack", "write-block:100"} << "Error"
                                              << "Could not write data to the main memory, aborting." << false;
        QTest::newRow("-6 unplugged during the backup memory") << QStringList{"--unplug-after-write-blocks", "700"} << "Error"
                                                               << "Could not write data to the backup memory, aborting." << true;
        // A read-back that differs from what was written gives "Write error", not the "Error"
        // title of a failed command.
        QTest::newRow("main memory read back differs")
            << QStringList{"--flip-byte", "main:0:1"} << "Write error"
            << "Data could not be successfully written. Please retry.\nConsider changing the device if this error is still occurring." << false;
        QTest::newRow("read-back differs")
            << QStringList{"--flip-byte", "backup:70000:1"} << "Write error"
            << "Data could not be successfully written. Please retry.\nConsider changing the device if this error is still occurring." << false;
        QTest::newRow("read-back fails") << QStringList{"--wrong-ack", "select-memory:3"} << "Error"
                                         << "Could not read the device main memory, aborting." << false;
    }

    void failedSavesAreReported()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, isUnplugged);

        _openSampleAndEdit();
        // The faults are added only after opening, so the opening meets a healthy vault and only
        // the save meets them.
        QVERIFY(_restartVault(faults));
        _saveAndConfirm(_pointerRoad->saveEntry());
        QCOMPARE(_pointerRoad->messageBoxTitle(), title);
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // When the simulator has exited, its LED log is not checked; it must only have ended.
        // Otherwise the LED must be back in normal mode even after an abort.
        if (isUnplugged)
            QVERIFY(_pointerVault->waitForExit());
        else
            QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);

        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // A failed save keeps the tabs shown and the unsaved mark, so the user can retry.
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
        QCOMPARE(_pointerRoad->shownTabs(), sampleTabsWithExtra());
    }

    // The main memory is complete before the backup memory is touched, so a save cut
    // short in the backup memory leaves the new data there and the opening asks.
    void saveCutShortInTheBackupMemoryOffersTheNewData()
    {
        _openSampleAndEdit();
        // The simulator exits after 600 write blocks.
        QVERIFY(_restartVault({"--unplug-after-write-blocks", "600"}));
        _saveAndConfirm(_pointerRoad->saveEntry());
        QVERIFY(_pointerVault->waitForExit());
        _pointerRoad->pressMessageBoxButton("pushButtonOk");

        QVERIFY(_restartVault({}));
        // Answers Yes to the one modal box raised while opening; the message-box view is pressed
        // separately below.
        ModalAnswerer answerer(QMessageBox::Yes);
        _pointerRoad->openThroughMenu();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Opening a device"));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(answerer.answeredCount(), 1);
        // The tab added before the cut save is shown, so what was opened is the new data.
        QCOMPARE(_pointerRoad->shownTabs(), sampleTabsWithExtra());
    }

    void tabsThatDoNotFitAreNotWritten()
    {
        _openSampleAndEdit();
        // The tab is built directly, not through the dialogs, so that an oversized record can be
        // put in.
        PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "Huge");
        PasswordTable::Password password;
        // A note as long as the payload size for one unit cannot fit beside the other tabs.
        password.fields[PasswordTable::Password::FIELD_ID_NOTE] = QString(Cryptography::getPayloadSize(1), 'n');
        pointerTable->passwords.append(password);

        _saveAndConfirm(_pointerRoad->saveEntry());
        QCOMPARE(_pointerRoad->messageBoxText(), QString("There is not enough room in device memory. Please remove some passwords."));
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The size is checked before anything is written, so no write-block request reaches the
        // vault.
        QVERIFY(_pointerVault->requests("write-block").isEmpty());
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    void newPasswordCancelledChangesNothing()
    {
        _openSampleAndEdit();
        // Used to check below that cancelling sends no command at all.
        const int commandsCount = _pointerVault->commandLog().size();

        _pointerRoad->changePasswordThenSaveEntry()->trigger();
        // The password view shows at once, before anything reaches the vault.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);
        _pointerRoad->typeWritingPassword("new secret", "new secret");
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonCancel"), Qt::LeftButton);

        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // A short wait lets any stray command arrive before the count is compared.
        QTest::qWait(50);
        QCOMPARE(_pointerVault->commandLog().size(), commandsCount);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        _saveAndConfirm(_pointerRoad->saveEntry());
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        // The old password still opens the saved data, so the cancelled one was discarded.
        _verifyVaultHolds(PASSWORD, sampleTabsWithExtra());
    }

    void newPasswordStaysInForceWhenTheSaveIsDeclined()
    {
        _openSampleAndEdit();
        _pointerRoad->changePasswordThenSaveEntry()->trigger();
        _pointerRoad->typeWritingPassword("new secret", "new secret");
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonNo");
        // Declining the confirmation releases the device and writes nothing.
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(_pointerVault->requests("write-block").isEmpty());

        _saveAndConfirm(_pointerRoad->saveEntry());
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        // The saved image opens only with the new password, so the password chosen before the
        // declined save stayed in force.
        _verifyVaultHolds("new secret", sampleTabsWithExtra());
    }

    void newPasswordOpensAVaultThatHadNone()
    {
        // A blank vault and an editor started empty: only the second save entry is available.
        _stopWindow();
        _startWindow();
        // With no vault opened, the plain save entry is disabled.
        QVERIFY(!_pointerRoad->saveEntry()->isEnabled());
        PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "First");
        PasswordTable::Password password;
        password.fields[PasswordTable::Password::FIELD_ID_NAME] = "Router";
        password.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = "admin/admin";
        pointerTable->passwords.append(password);

        _pointerRoad->changePasswordThenSaveEntry()->trigger();
        _pointerRoad->typeWritingPassword("brand new", "brand new");
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 30000));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        // Once a password has been used to save, the plain save entry becomes available.
        QVERIFY(_pointerRoad->saveEntry()->isEnabled());
        // The only tab holds one record, spelled out field by field: the name and password set
        // above, with the other fields empty.
        _verifyVaultHolds("brand new", {{"First", {{"Router", "", "admin/admin", "", ""}}}});
    }
};

QTEST_MAIN(TestSaveDevice)
#include "tst_SaveDevice.moc"
