// Device information through the real window against simulated vaults: what the page
// shows (as typed, versions in decimal), the read failures, and the vault released on
// every path, whether it was opened at once or chosen in the selection view.

#include <QtTest>

#include "DeviceRoadDriver.h"
#include "OpenPorts.h"
#include "SimulatedVault.h"
#include "VaultRoadTest.h"
#include "services/Device.h"

namespace
{
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");
}

class TestDeviceInformation : public VaultRoadTest
{
    Q_OBJECT

private:
    // Looks up a label by object name on the device information view only.
    QLabel *_label(const QString &objectName) const { return _pointerRoad->find<QLabel>(FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION, objectName); }

    QStringList _shownValues() const
    {
        // The order is name, serial number, hardware version, firmware version, the same order as
        // the shownValues columns.
        return {_label("labelName")->text(), _label("labelSerialNumber")->text(), _label("labelHardwareVersion")->text(),
                _label("labelFirmwareVersion")->text()};
    }

    void _verifyReleased() const
    {
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(!isPortOpenInThisProcess(_pointerVault->devicePath()));
        // Releasing the vault ends with this LED command, so it must be the last command logged.
        QCOMPARE(_pointerVault->commandLog().last(), QString("set-led-mode a5 01 01"));
    }

private slots:
    void init()
    {
        // The vault is created here but started in each test with that test's arguments.
        _createVault();
        _startWindow();
    }

    void cleanup() { _endSession(); }

    void informationIsShownAsTyped_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("shownValues");

        // A blank vault: name and serial-number fields erased (0xFF).
        QTest::newRow("erased fields, versions 01 02 03 04")
            << QStringList{"--hardware-version", "0x0102", "--firmware-version", "0x0304"} << QStringList{"No name defined", "No serial number", "258", "772"};
        // Markup and entities come back character for character, because every label is set to
        // plain text (checked below).
        QTest::newRow("markup and entities")
            << QStringList{"--name", "<b>Vault</b> &amp; <x>&", "--serial-number", "<i>SN</i>&lt;1", "--hardware-version", "0", "--firmware-version", "65535"}
            << QStringList{"<b>Vault</b> &amp; <x>&", "<i>SN</i>&lt;1", "0", "65535"};
        // Direction and control characters would reorder or break what is shown: each
        // shows as a replacement character.
        QTest::newRow("right-to-left override and controls")
            << QStringList{"--name-hex",          QString::fromLatin1(QByteArray("Work \u202Eeruces\n\x01").toHex()),
                           "--serial-number-hex", QString::fromLatin1(QByteArray("SN\u202E21\x1b\t").toHex()),
                           "--hardware-version",  "1",
                           "--firmware-version",  "2"}
            << QStringList{QString::fromUtf8("Work \uFFFDeruces\uFFFD\uFFFD"), QString::fromUtf8("SN\uFFFD21\uFFFD\uFFFD"), "1", "2"};
    }

    void informationIsShownAsTyped()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, shownValues);
        QVERIFY(_pointerVault->start(arguments));

        _pointerFixture->find<QAction>("actionDisplaySerialNumber")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION);
        QCOMPARE(_shownValues(), shownValues);
        for (const char *objectName : {"labelName", "labelSerialNumber", "labelHardwareVersion", "labelFirmwareVersion"})
        {
            QCOMPARE(_label(objectName)->textFormat(), Qt::PlainText);
            QVERIFY(_label(objectName)->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        _verifyReleased();
        // The versions are read exactly once per showing of the page.
        QCOMPARE(_pointerVault->commandLog().filter("read-versions").size(), 1);

        // Nothing is left for the message box to show, and OK goes back one page.
        QVERIFY(!DeviceRoadDriver::waitUntil([&]() { return _pointerFixture->currentViewId() != FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION; }, 100));
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION, "pushButtonOk"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void failedReadsStopAndRelease_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shownValues");
        QTest::addColumn<bool>("isVersionsCommandSent");

        // A missing serial number answer stops the reads before the versions are asked for, so the
        // remaining fields show ERROR. A short versions answer still leaves the name and serial on
        // the page.
        QTest::newRow("serial number") << QStringList{"--no-answer", "read-serial-number:1"} << "Could not retrieve the device serial number."
                                       << QStringList{"Home", "ERROR", "ERROR", "ERROR"} << false;
        QTest::newRow("versions") << QStringList{"--short-answer", "read-versions:1:3"} << "Could not retrieve the device hardware and firmware versions."
                                  << QStringList{"Home", "SN-42", "ERROR", "ERROR"} << true;
    }

    void failedReadsStopAndRelease()
    {
        QFETCH(QStringList, fault);
        QFETCH(QString, text);
        QFETCH(QStringList, shownValues);
        QFETCH(bool, isVersionsCommandSent);
        // The fault arguments are appended to a vault that otherwise answers with a name and a
        // serial number.
        QVERIFY(_pointerVault->start(QStringList{"--name", "Home", "--serial-number", "SN-42"} + fault));

        _pointerFixture->find<QAction>("actionDisplaySerialNumber")->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        _verifyReleased();
        // This compares whether any read-versions command was sent, not how many.
        QCOMPARE(!_pointerVault->commandLog().filter("read-versions").isEmpty(), isVersionsCommandSent);

        // The box returns to the page, which keeps what it could read.
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION);
        QCOMPARE(_shownValues(), shownValues);
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION, "pushButtonOk"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void vaultChosenInTheSelectionView()
    {
        SimulatedVault second(QStringLiteral("VOLDX-TEST0002"));
        // With two vaults running, the action opens the selection view instead of reading a vault
        // at once.
        QVERIFY(_pointerVault->start({"--name", "First"}));
        QVERIFY(second.start({"--name", "Second", "--serial-number", "SN-2"}));

        _pointerFixture->find<QAction>("actionDisplaySerialNumber")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        QVERIFY(_pointerRoad->clickDeviceRowNamed("Second"));
        // The list's clicks reach the view queued: Select is ready once the vault blinks.
        QPushButton *pointerSelect = _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonSelect");
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return pointerSelect->isEnabled(); }, DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS));
        QTest::mouseClick(pointerSelect, Qt::LeftButton);

        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION));
        // Only the name and serial are checked; they show that the second vault, not the first,
        // was read.
        QCOMPARE(_shownValues().mid(0, 2), (QStringList{"Second", "SN-2"}));
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // Both ports are closed afterwards: the one read and the one only listed.
        QVERIFY(!isPortOpenInThisProcess(_pointerVault->devicePath()));
        QVERIFY(!isPortOpenInThisProcess(second.devicePath()));
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_SHOW_DEVICE_INFORMATION, "pushButtonOk"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }
};

QTEST_MAIN(TestDeviceInformation)
#include "tst_DeviceInformation.moc"
