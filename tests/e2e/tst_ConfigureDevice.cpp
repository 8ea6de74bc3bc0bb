// Device configuration through the real window against a simulated vault: only what
// changed is written, the 64-byte name limit, the flag, every failure, and the vault
// released on every way out.

#include <QCheckBox>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "OpenPorts.h"
#include "SimulatedVault.h"
#include "VaultRoadTest.h"
#include "services/Device.h"

namespace
{
    // The name every vault in these tests starts with, so it is also what the line edit shows and
    // what the stored name must keep when the name is left alone.
    const QString VAULT_NAME = QStringLiteral("Work vault");

    // Builds the expected 64-byte stored name: the UTF-8 bytes padded with zero bytes up to 64, so
    // "Renamed" (7 bytes) is followed by 57 zeros. Callers pass names of at most 64 UTF-8 bytes.
    QByteArray nameField(const QString &name)
    {
        const QByteArray bytes = name.toUtf8();
        return bytes + QByteArray(64 - bytes.size(), '\0');
    }
}

// Each slot drives the real window into the configure-device view, then checks three things: the
// message box it ends with, the write commands in the simulated vault's log, and the vault's
// stored name and flag bytes.
class TestConfigureDevice : public VaultRoadTest
{
    Q_OBJECT

private:
    // Looks widgets up only within the configure-device view, so an object of the same name in
    // another view is never returned.
    template <typename T> T *_find(const QString &objectName) const { return _pointerRoad->find<T>(FormContentEditor::VIEW_ID_CONFIGURE_DEVICE, objectName); }

    // Extra arguments come after the defaults. The first test passes a flag of 1 and expects the
    // box ticked, so the later value wins. With one vault the action leads straight to the
    // configure view, with no selection step.
    void _openConfiguration(const QStringList &arguments = {})
    {
        QVERIFY(_pointerVault->start(QStringList{"--name", VAULT_NAME, "--backup-disable-flag", "0"} + arguments));
        _pointerFixture->find<QAction>("actionConfigureDevice")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONFIGURE_DEVICE);
    }

    void _typeName(const QString &name) const
    {
        QLineEdit *pointerLineEdit = _find<QLineEdit>("lineEditName");
        // Pasted rather than typed: key events carry Latin-1 only.
        pointerLineEdit->selectAll();
        // insert replaces the selection made just above, so the old name is overwritten rather
        // than added to.
        pointerLineEdit->insert(name);
    }

    // On the box itself: the rest of the check box's row takes no click.
    void _tick() const
    {
        QCheckBox *pointerCheckBox = _find<QCheckBox>("checkBoxDisableBackup");
        // x = 6 hits the box itself, and half the height centres the click vertically.
        QTest::mouseClick(pointerCheckBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, pointerCheckBox->height() / 2));
    }

    void _pressOk() const
    {
        QTest::mouseClick(_find<QPushButton>("pushButtonOk"), Qt::LeftButton);
        // Every OK press in these tests ends in a message box, on success and on error alike, so
        // the helper waits for that view.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
    }

    // The box stands above the start menu and the vault is free again.
    void _verifyEndedWith(const QString &title, const QString &text)
    {
        // The checks run while the box is still shown, so the device must already be deselected
        // and its port closed before the user dismisses it.
        QCOMPARE(_pointerRoad->messageBoxTitle(), title);
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(!isPortOpenInThisProcess(_pointerVault->devicePath()));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        // The vault is stopped only after the window has let go of it.
        _pointerVault->stop();
    }

    void _verifySuccess() { _verifyEndedWith("Success", "The device configuration was successfully updated."); }

    QStringList _writeCommands() const { return _pointerVault->commandLog().filter(QRegularExpression("^write-")); }

    // The write commands sent, by kind alone (write-name, write-backup-disable-flag...).
    QStringList _writeCommandKinds() const
    {
        QStringList kinds;
        for (const QString &line : _writeCommands())
            kinds.append(line.section(' ', 0, 0));
        return kinds;
    }

private slots:
    // Each slot gets a fresh vault and window, so command logs and stored fields never carry over
    // between tests.
    void init()
    {
        _createVault();
        _startWindow();
    }

    void cleanup() { _endSession(); }

    void pageShowsTheVaultAndKeepsItOpen()
    {
        // The vault starts with the flag set, so the page must show it ticked.
        _openConfiguration({"--backup-disable-flag", "1"});
        QCOMPARE(_find<QLineEdit>("lineEditName")->text(), VAULT_NAME);
        QVERIFY(_find<QCheckBox>("checkBoxDisableBackup")->isChecked());
        // Focus starts on Cancel, so pressing Enter on a fresh page writes nothing.
        QVERIFY(_find<QPushButton>("pushButtonCancel")->hasFocus());
        QVERIFY(Device::getSelectedDevice() != nullptr);
        QVERIFY(isPortOpenInThisProcess(_pointerVault->devicePath()));

        // An empty name can never be written.
        _find<QLineEdit>("lineEditName")->clear();
        QVERIFY(!_find<QPushButton>("pushButtonOk")->isEnabled());
        _typeName("x");
        QVERIFY(_find<QPushButton>("pushButtonOk")->isEnabled());

        // Cancel returns to the start menu and must release the vault as OK does, but without any
        // writes.
        QTest::mouseClick(_find<QPushButton>("pushButtonCancel"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(!isPortOpenInThisProcess(_pointerVault->devicePath()));
        _pointerVault->stop();
        // The log is read after stop, once the vault has run to its end.
        QVERIFY(_writeCommands().isEmpty());
    }

    void onlyWhatChangedIsWritten_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<bool>("isFlagTicked");
        QTest::addColumn<QStringList>("writeKinds");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<char>("storedFlag");

        // An empty typed name means the line edit is left untouched. A flag byte of zero is
        // expected whenever the box was not ticked.
        QTest::newRow("nothing changed") << QString() << false << QStringList{} << VAULT_NAME << '\0';
        QTest::newRow("flag ticked") << QString() << true << QStringList{"write-backup-disable-flag"} << VAULT_NAME << '\1';
        // U+00E9 takes two UTF-8 bytes, so 32 of them fill exactly 64 bytes, the largest name
        // accepted.
        QTest::newRow("64-byte name") << QString(32, QChar(0x00E9)) << false << QStringList{"write-name"} << QString(32, QChar(0x00E9)) << '\0';
        // Markup and an ampersand must be stored as typed. The expected order is the name first,
        // then the flag.
        QTest::newRow("name and flag") << QString("<b>Home</b> & co") << true << QStringList{"write-name", "write-backup-disable-flag"}
                                       << QString("<b>Home</b> & co") << '\1';
    }

    void onlyWhatChangedIsWritten()
    {
        QFETCH(QString, typedName);
        QFETCH(bool, isFlagTicked);
        QFETCH(QStringList, writeKinds);
        QFETCH(QString, storedName);
        QFETCH(char, storedFlag);

        _openConfiguration();
        if (!typedName.isEmpty())
            _typeName(typedName);
        if (isFlagTicked)
            _tick();
        _pressOk();
        _verifySuccess();

        // A field is written only if it changed, so the "nothing changed" row expects no write
        // commands at all.
        QCOMPARE(_writeCommandKinds(), writeKinds);
        QCOMPARE(_pointerVault->nameField(), nameField(storedName));
        QCOMPARE(_pointerVault->backupDisableFlag(), QByteArray(1, storedFlag));
    }

    void tooLongNameKeepsThePage()
    {
        _openConfiguration();
        // 65 bytes: 32 two-byte letters and one ASCII letter.
        _typeName(QString(32, QChar(0x00E9)) + "a");
        _tick();
        _pressOk();
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Name too long"));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("Device name is limited to 64 ASCII characters (some UTF-8 characters can use several ASCII "
                                                         "characters).\nPlease retry with a shorter name."));
        // After the error the vault stays selected and nothing is written, not even the flag that
        // was ticked.
        QVERIFY(Device::getSelectedDevice() != nullptr);
        QVERIFY(_writeCommands().isEmpty());

        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONFIGURE_DEVICE);
        // The tick survives the error, so the retry writes both the name and the flag.
        QVERIFY(_find<QCheckBox>("checkBoxDisableBackup")->isChecked());
        // Removing the trailing "a" leaves 64 bytes, which passes the limit.
        _find<QLineEdit>("lineEditName")->backspace();
        _pressOk();
        _verifySuccess();
        QCOMPARE(_pointerVault->nameField(), nameField(QString(32, QChar(0x00E9))));
        QCOMPARE(_pointerVault->backupDisableFlag(), QByteArray(1, '\1'));
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("storedFlag");

        // Each row starts the vault with a fault on one write command and expects that command's
        // error text. The flag byte stays zero in both rows.
        QTest::newRow("name write") << QStringList{"--wrong-ack", "write-name:1"} << "Could not write the device name." << '\0';
        QTest::newRow("flag write") << QStringList{"--wrong-ack", "write-backup-disable-flag:1"} << "Could not write the device backup disable flag." << '\0';
    }

    void failuresAreReported()
    {
        QFETCH(QStringList, fault);
        QFETCH(QString, text);
        QFETCH(char, storedFlag);

        _openConfiguration(fault);
        _typeName("Renamed");
        _tick();
        _pressOk();
        // Which write fails is read from the last fault argument.
        const bool isNameWriteFailing = fault.last().startsWith("write-name");
        _verifyEndedWith("Device access error", text);
        // The name goes first: a failed name write leaves the flag alone.
        QCOMPARE(_writeCommands().filter("write-backup-disable-flag").isEmpty(), isNameWriteFailing);
        // When only the flag write fails, the name has already been written.
        QCOMPARE(_pointerVault->nameField(), nameField(isNameWriteFailing ? VAULT_NAME : QString("Renamed")));
        QCOMPARE(_pointerVault->backupDisableFlag(), QByteArray(1, storedFlag));
    }

    // A vault without a name shows the placeholder, which OK does not take for a new name.
    void namelessVaultKeepsNoName_data()
    {
        QTest::addColumn<bool>("isFlagTicked");
        QTest::addColumn<QStringList>("writeKinds");

        QTest::newRow("nothing changed") << false << QStringList{};
        QTest::newRow("flag ticked") << true << QStringList{"write-backup-disable-flag"};
    }

    void namelessVaultKeepsNoName()
    {
        QFETCH(bool, isFlagTicked);
        QFETCH(QStringList, writeKinds);

        // No state file: a blank vault, whose name field is erased.
        QVERIFY(_pointerVault->start({"--backup-disable-flag", "0"}));
        _pointerFixture->find<QAction>("actionConfigureDevice")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONFIGURE_DEVICE);
        // The placeholder is shown as the line edit's own text, not as a hint.
        QCOMPARE(_find<QLineEdit>("lineEditName")->text(), QString("No name defined"));
        if (isFlagTicked)
            _tick();
        _pressOk();
        _verifySuccess();

        QCOMPARE(_writeCommandKinds(), writeKinds);
        // The first byte stays 0xff, as erased, so pressing OK did not store the placeholder as a
        // name.
        QCOMPARE(_pointerVault->nameField().left(1), QByteArray(1, '\xff'));
    }

    // Two vaults of one name: the one highlighted in the selection view, here by the
    // arrow keys, is configured, and the other is left as it was.
    void highlightedOfTwoVaultsIsConfigured()
    {
        // A second vault with its own serial number, started first. This test stops it itself,
        // since the fixture only knows the main vault.
        SimulatedVault otherVault("VOLDX-TEST0000");
        QVERIFY(otherVault.start({"--name", VAULT_NAME, "--backup-disable-flag", "0"}));
        const QString otherDevicePath = otherVault.devicePath();
        QVERIFY(_pointerVault->start({"--name", VAULT_NAME, "--backup-disable-flag", "0"}));
        _pointerFixture->find<QAction>("actionConfigureDevice")->trigger();
        // Two matching vaults lead to the selection view instead of the configure view.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        // Our vault is picked by its USB serial number.
        QVERIFY(_pointerRoad->selectByKeyboard(_pointerVault->usbSerialNumber()));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONFIGURE_DEVICE));

        _typeName("Renamed");
        _tick();
        _pressOk();
        _verifySuccess();
        // Once done, the unselected vault's port must not be left open either.
        QVERIFY(!isPortOpenInThisProcess(otherDevicePath));
        otherVault.stop();
        QCOMPARE(_pointerVault->nameField(), nameField("Renamed"));
        QCOMPARE(_pointerVault->backupDisableFlag(), QByteArray(1, '\1'));
        // The other vault received no write commands and keeps its name and zero flag.
        QVERIFY(otherVault.commandLog().filter(QRegularExpression("^write-")).isEmpty());
        QCOMPARE(otherVault.nameField(), nameField(VAULT_NAME));
        QCOMPARE(otherVault.backupDisableFlag(), QByteArray(1, '\0'));
    }

    void unreadableFlagLeavesThePage()
    {
        // No flag is given and its read is faulted, so the page never opens and the error box
        // follows the action directly.
        QVERIFY(_pointerVault->start({"--name", VAULT_NAME, "--wrong-ack", "read-backup-disable-flag:1"}));
        _pointerFixture->find<QAction>("actionConfigureDevice")->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _verifyEndedWith("Device access error", "Could not retrieve the device backup disable flag.");
        // A failed read ends the session before any write is sent.
        QVERIFY(_writeCommands().isEmpty());
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot of
// the class as a test.
QTEST_MAIN(TestConfigureDevice)
#include "tst_ConfigureDevice.moc"
