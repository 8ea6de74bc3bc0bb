// The device selection view inside the real window, with simulated vaults plugged in and
// out over pseudo-terminals: detection every second, identification blinking, Select
// and Cancel, error boxes, and signals that arrive late.

#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "ModalAnswerer.h"
#include "OpenPorts.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    // Vaults are listed in the order their openings end, which a loaded machine may
    // change: each vault has a name of its own to find its row by, but for the twins.
    const QString TWIN_NAME = QStringLiteral("Twin");
    const QString NAME_A = QStringLiteral("Vault A");
    const QString NAME_B = QStringLiteral("Vault B");
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");
    const QByteArray LED_IDENTIFICATION = QByteArray::fromHex("a50102");
}

class TestDeviceSelection : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVaultA = nullptr;
    SimulatedVault *_pointerVaultB = nullptr;

    static bool _startVault(SimulatedVault *pointerVault, const QString &name, const QStringList &arguments = {})
    {
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        if (!VaultContent::writeStateFile(pointerVault->stateFilePath(), image, image))
            return false;
        return pointerVault->start(QStringList{"--name", name} + arguments);
    }

    QListWidget *_list() const { return _pointerRoad->find<QListWidget>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "listWidget"); }

    QPushButton *_button(const QString &objectName) const { return _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, objectName); }

    void _clickRow(int row) const { _pointerRoad->clickDeviceRow(row); }

    // The twins differ only by which one blinks: of vaults A and B, neither blinking, the
    // one that a click on the row made blink, or null.
    SimulatedVault *_clickTwinRow(int row) const
    {
        const QList<SimulatedVault *> vaults{_pointerVaultA, _pointerVaultB};
        QList<qsizetype> ledRequestsCounts;
        for (SimulatedVault *pointerVault : vaults)
            ledRequestsCounts.append(pointerVault->requests("set-led-mode").size());
        _clickRow(row);
        SimulatedVault *pointerBlinkingVault = nullptr;
        DeviceRoadDriver::waitUntil(
            [&]()
            {
                for (qsizetype i = 0; i < vaults.size() && pointerBlinkingVault == nullptr; i++)
                {
                    if (vaults.at(i)->requests("set-led-mode").size() > ledRequestsCounts.at(i))
                        pointerBlinkingVault = vaults.at(i);
                }
                return pointerBlinkingVault != nullptr;
            },
            DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS);
        return pointerBlinkingVault;
    }

    // Select goes on to the password view with that vault; Cancel there releases it.
    void _selectThenCancel(SimulatedVault *pointerVault) const
    {
        QVERIFY(_button("pushButtonSelect")->isEnabled());
        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        QCOMPARE(Device::getSelectedDevice()->getUsbSerialNumber(), pointerVault->usbSerialNumber());
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonCancel"), Qt::LeftButton);
    }

    bool _waitForRowsCount(int rowsCount) const { return _pointerRoad->waitForDeviceRowsCount(rowsCount); }

    static bool _waitForLedRequestsCount(SimulatedVault *pointerVault, int requestsCount)
    {
        return DeviceRoadDriver::waitUntil([&]() { return pointerVault->requests("set-led-mode").size() == requestsCount; },
                                           DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS);
    }

    // The view shows at once; the vaults are listed as they tell their names.
    void _openSelectionView(int rowsCount = 2) const
    {
        _pointerRoad->openThroughMenu();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        QVERIFY(_waitForRowsCount(rowsCount));
    }

    // Returns once a detection tick due by now has been handled: a timer started after
    // the view's has fired, and the queued calls posted before it are delivered.
    static void _waitPastNextDetection()
    {
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QSignalSpy spy(&timer, &QTimer::timeout);
        timer.start(1500);
        QVERIFY(spy.wait(60000));
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
        _pointerVaultA = new SimulatedVault("VOLDX-A0000001");
        _pointerVaultB = new SimulatedVault("VOLDX-B0000002");
    }

    void cleanup()
    {
        delete _pointerRoad;
        delete _pointerFixture;
        delete _pointerVaultB;
        delete _pointerVaultA;
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void noVaultWaitsForOneToBePluggedIn()
    {
        _openSelectionView(0);
        QCOMPARE(_list()->count(), 0);
        QVERIFY(!_button("pushButtonSelect")->isEnabled());
        QVERIFY(_button("pushButtonCancel")->hasFocus());

        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_waitForRowsCount(1));
        QCOMPARE(_list()->item(0)->text(), NAME_A);
        QVERIFY(!_button("pushButtonSelect")->isEnabled());

        _clickRow(0);
        QVERIFY(_waitForLedRequestsCount(_pointerVaultA, 1));
        QCOMPARE(_pointerVaultA->requests("set-led-mode").last(), LED_IDENTIFICATION);
        QVERIFY(_button("pushButtonSelect")->isEnabled());
        QVERIFY(_button("pushButtonSelect")->isDefault());

        // Select stops the blinking and goes on with the opening.
        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        QCOMPARE(_pointerVaultA->requests("set-led-mode").last(), LED_NORMAL);
        QVERIFY(Device::getSelectedDevice() != nullptr);
        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
    }

    void twoVaultsBlinkInTurnAndOneIsUnplugged()
    {
        QVERIFY(_startVault(_pointerVaultA, TWIN_NAME));
        QVERIFY(_startVault(_pointerVaultB, TWIN_NAME));
        _openSelectionView();
        QCOMPARE(_list()->count(), 2);
        QCOMPARE(_list()->item(0)->text(), TWIN_NAME);
        QCOMPARE(_list()->item(1)->text(), TWIN_NAME);

        SimulatedVault *pointerFirst = _clickTwinRow(0);
        QVERIFY(pointerFirst != nullptr);
        SimulatedVault *pointerSecond = pointerFirst == _pointerVaultA ? _pointerVaultB : _pointerVaultA;
        _clickRow(1);
        QVERIFY(_waitForLedRequestsCount(pointerSecond, 1));
        QCOMPARE(pointerFirst->requests("set-led-mode"), (QList<QByteArray>{LED_IDENTIFICATION, LED_NORMAL}));
        QCOMPARE(pointerSecond->requests("set-led-mode").last(), LED_IDENTIFICATION);
        QVERIFY(_button("pushButtonSelect")->isDefault());

        // The vault that already blinks gets no command.
        _clickRow(1);
        // The click's queued slot has run once the posted calls are delivered.
        QCoreApplication::processEvents();
        QCOMPARE(pointerSecond->requests("set-led-mode").size(), 1);

        // A vault plugged in meanwhile shows up below; the chosen one stays current.
        SimulatedVault vaultC("VOLDX-C0000003");
        QVERIFY(_startVault(&vaultC, TWIN_NAME));
        QVERIFY(_waitForRowsCount(3));
        QCOMPARE(_list()->currentRow(), 1);
        QVERIFY(_button("pushButtonSelect")->isEnabled());

        // Unplugging the blinking vault drops its row and disables Select.
        pointerSecond->stop();
        QVERIFY(_waitForRowsCount(2));
        QVERIFY(!_button("pushButtonSelect")->isEnabled());
        QVERIFY(Device::getSelectedDevice() == nullptr);

        QTest::mouseClick(_button("pushButtonCancel"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
        QCOMPARE(pointerFirst->requests("set-led-mode").last(), LED_NORMAL);
        QCOMPARE(vaultC.requests("set-led-mode"), QList<QByteArray>{LED_NORMAL});
        // A detection after Cancel would open the vaults again.
        const int namesReadCount = pointerFirst->requests("read-name").size() + vaultC.requests("read-name").size();
        _waitPastNextDetection();
        QCOMPARE(_list()->count(), 2);
        QCOMPARE(pointerFirst->requests("read-name").size() + vaultC.requests("read-name").size(), namesReadCount);
    }

    void selectedVaultIsSavedTo()
    {
        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_startVault(_pointerVaultB, NAME_B));
        _openSelectionView();
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_B));
        QVERIFY(_waitForLedRequestsCount(_pointerVaultB, 1));
        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        QCOMPARE(Device::getSelectedDevice()->getUsbSerialNumber(), _pointerVaultB->usbSerialNumber());
        QCOMPARE(_pointerVaultA->requests("set-led-mode").last(), LED_NORMAL);
        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));

        // Saving with two vaults also goes through the selection, then the confirmation.
        _pointerRoad->saveEntry()->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        QVERIFY(_waitForRowsCount(2));
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_A));
        QVERIFY(_waitForLedRequestsCount(_pointerVaultA, 2));
        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Confirm saving device"));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 30000));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        QCOMPARE(_pointerVaultA->requests("write-block").size(), 1024);
        QVERIFY(_pointerVaultB->requests("write-block").isEmpty());
    }

    // After a failed blink no vault blinks for the view, so a click on the vault that
    // blinked before must make it blink again: otherwise it could never be selected.
    void failedBlinkIsForgotten()
    {
        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_startVault(_pointerVaultB, NAME_B, {"--wrong-ack", "set-led-mode:1"}));
        ModalAnswerer answerer(QMessageBox::Ok);
        _openSelectionView();

        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_A));
        QVERIFY(_waitForLedRequestsCount(_pointerVaultA, 1));
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_B));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answeredCount(), 1, DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS);
        QCOMPARE(answerer.lastTitle(), QString("Error"));
        QCOMPARE(answerer.lastText(), QString("Could not make the device LED blink."));
        QCOMPARE(answerer.lastIcon(), QMessageBox::Critical);
        QVERIFY(!_button("pushButtonSelect")->isEnabled());
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The row of the vault that remains is not highlighted as if it had been chosen.
        QCOMPARE(_list()->currentRow(), -1);

        // Vault B comes back at the next detection; vault A can be chosen again.
        QVERIFY(_waitForRowsCount(2));
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_A));
        QVERIFY(_waitForLedRequestsCount(_pointerVaultA, 3));
        QCOMPARE(_pointerVaultA->requests("set-led-mode").last(), LED_IDENTIFICATION);
        _selectThenCancel(_pointerVaultA);
    }

    // The highlight is the choice, whether the mouse or the arrow keys moved it: two
    // vaults of one name differ only by which one blinks, and Select must take that one.
    void keyboardHighlightIsTheVaultSelected()
    {
        QVERIFY(_startVault(_pointerVaultA, TWIN_NAME));
        QVERIFY(_startVault(_pointerVaultB, TWIN_NAME));
        _openSelectionView();
        SimulatedVault *pointerFirst = _clickTwinRow(0);
        QVERIFY(pointerFirst != nullptr);
        SimulatedVault *pointerSecond = pointerFirst == _pointerVaultA ? _pointerVaultB : _pointerVaultA;
        // The click gave the focus to Select; the user goes back to the list.
        QVERIFY(_button("pushButtonSelect")->hasFocus());
        QTest::keyClick(_button("pushButtonSelect"), Qt::Key_Backtab);
        QVERIFY(_list()->hasFocus());
        QTest::keyClick(_list(), Qt::Key_Down);
        QCOMPARE(_list()->currentRow(), 1);
        QVERIFY(_waitForLedRequestsCount(pointerSecond, 1));
        QCOMPARE(pointerSecond->requests("set-led-mode").last(), LED_IDENTIFICATION);
        QCOMPARE(pointerFirst->requests("set-led-mode"), (QList<QByteArray>{LED_IDENTIFICATION, LED_NORMAL}));
        QVERIFY(_button("pushButtonSelect")->isEnabled());
        // The focus stays in the list, for the next arrow key.
        QVERIFY(_list()->hasFocus());

        // A detection refills the list without moving the choice.
        _waitPastNextDetection();
        QCOMPARE(_list()->currentRow(), 1);
        QCOMPARE(pointerFirst->requests("set-led-mode").size(), 2);
        QCOMPARE(pointerSecond->requests("set-led-mode").size(), 1);

        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        QCOMPARE(Device::getSelectedDevice()->getUsbSerialNumber(), pointerSecond->usbSerialNumber());
        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(pointerSecond->requests("read-memory").size(), 2);
        QVERIFY(pointerFirst->requests("read-memory").isEmpty());
    }

    // The blinking vault unplugged: no row is chosen any more, and once it is back,
    // choosing it must make it blink again, or it could not be selected.
    void unpluggedBlinkingVaultIsForgotten()
    {
        QVERIFY(_startVault(_pointerVaultA, TWIN_NAME));
        QVERIFY(_startVault(_pointerVaultB, TWIN_NAME));
        _openSelectionView();
        SimulatedVault *pointerFirst = _clickTwinRow(0);
        QVERIFY(pointerFirst != nullptr);
        SimulatedVault *pointerSecond = pointerFirst == _pointerVaultA ? _pointerVaultB : _pointerVaultA;
        QTest::keyClick(_list(), Qt::Key_Down);
        QVERIFY(_waitForLedRequestsCount(pointerSecond, 1));

        pointerSecond->stop();
        QVERIFY(_waitForRowsCount(1));
        QCOMPARE(_list()->currentRow(), -1);
        QVERIFY(!_button("pushButtonSelect")->isEnabled());
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(_startVault(pointerSecond, TWIN_NAME));
        QVERIFY(_waitForRowsCount(2));

        // Back below the vault that stayed.
        const int ledRequestsCount = pointerSecond->requests("set-led-mode").size();
        _clickRow(1);
        QVERIFY(_waitForLedRequestsCount(pointerSecond, ledRequestsCount + 1));
        QCOMPARE(pointerSecond->requests("set-led-mode").last(), LED_IDENTIFICATION);
        _selectThenCancel(pointerSecond);
    }

    // No control changes the pending operation while the selection or the read view is
    // on screen, so it is planted there: a result that no case serves releases the vault.
    void resultWithoutCaseReleasesTheVault_data()
    {
        QTest::addColumn<FormContentEditor::ViewId>("plantingViewId");
        QTest::addColumn<FormContentEditor::PendingOperation>("pendingOperation");

        QTest::newRow("selection result") << FormContentEditor::VIEW_ID_DEVICE_SELECTION << FormContentEditor::PENDING_OPERATION_REMOVE_TAB;
        QTest::newRow("read result") << FormContentEditor::VIEW_ID_READ_DEVICE << FormContentEditor::PENDING_OPERATION_SHOW_DEVICE_INFORMATION;
    }

    void resultWithoutCaseReleasesTheVault()
    {
        QFETCH(FormContentEditor::ViewId, plantingViewId);
        QFETCH(FormContentEditor::PendingOperation, pendingOperation);

        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_startVault(_pointerVaultB, NAME_B));
        const QString devicePath = _pointerVaultB->devicePath();
        _openSelectionView();
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_B));
        QVERIFY(_waitForLedRequestsCount(_pointerVaultB, 1));
        if (plantingViewId == FormContentEditor::VIEW_ID_DEVICE_SELECTION)
            FormContentEditorTestAccess::setPendingOperation(*_pointerFixture->pointerWindow, pendingOperation);
        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        if (plantingViewId == FormContentEditor::VIEW_ID_READ_DEVICE)
        {
            QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
            _pointerRoad->typeReadingPassword(PASSWORD);
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);
            FormContentEditorTestAccess::setPendingOperation(*_pointerFixture->pointerWindow, pendingOperation);
        }

        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return Device::getSelectedDevice() == nullptr; }, DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS));
        QVERIFY(!isPortOpenInThisProcess(devicePath));
        QCOMPARE(_pointerVaultB->requests("set-led-mode").last(), LED_NORMAL);
    }

    void ledErrorBoxShowsTheSerialNumberDefused_data()
    {
        QTest::addColumn<QString>("usbSerialNumber");
        QTest::addColumn<QString>("shownSerialNumber");

        // Markup is text like any other: the box detects rich text, so it must escape it.
        QTest::newRow("markup") << "VOLDX-<u>B</u>&amp;2"
                                << "VOLDX-<u>B</u>&amp;2";
        // Controls (C0, DEL, C1), a right-to-left override, an isolate and a line
        // separator would reorder, break or hide the text around them: each is shown as U+FFFD.
        QTest::newRow("control and direction characters") << QString::fromUtf8("VOLDX-\u202E2B\x1b[31m\t\u2066X\u2028\u0085\x7f\x01")
                                                          << QString::fromUtf8("VOLDX-\uFFFD2B\uFFFD[31m\uFFFD\uFFFDX\uFFFD\uFFFD\uFFFD\uFFFD");
    }

    // The box that names a vault by its USB serial number, the vault's own text, shows it
    // as plain text that cannot act on the display.
    void ledErrorBoxShowsTheSerialNumberDefused()
    {
        QFETCH(QString, usbSerialNumber);
        QFETCH(QString, shownSerialNumber);
        SimulatedVault vaultFaulty(usbSerialNumber);
        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_startVault(&vaultFaulty, NAME_B, {"--wrong-ack", "set-led-mode:2"}));
        ModalAnswerer answerer(QMessageBox::Ok);
        _openSelectionView();

        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_B));
        QVERIFY(_waitForLedRequestsCount(&vaultFaulty, 1));
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_A));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answeredCount(), 1, DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS);
        QCOMPARE(answerer.lastIcon(), QMessageBox::Critical);
        const QString text = answerer.lastText();
        const QString shownText = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
        QCOMPARE(shownText, QString("Could not stop the device with USB serial number '%1' LED from blinking.").arg(shownSerialNumber));

        // The click goes on: the other vault blinks and can be selected.
        QVERIFY(_waitForLedRequestsCount(_pointerVaultA, 1));
        QVERIFY(_button("pushButtonSelect")->isEnabled());
        QTest::mouseClick(_button("pushButtonCancel"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
    }

    // An error box runs its own event loop for as long as it is open; the clicked vault
    // is unplugged meanwhile, and the click must still end cleanly afterwards.
    void errorBoxPausesDetection()
    {
        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_startVault(_pointerVaultB, NAME_B, {"--wrong-ack", "set-led-mode:2"}));
        _openSelectionView();
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_B));
        QVERIFY(_waitForLedRequestsCount(_pointerVaultB, 1));

        ModalAnswerer *pointerAnswerer = nullptr;
        QTimer::singleShot(1500, [&]() { _pointerVaultA->stop(); });
        QTimer::singleShot(3000, [&]() { pointerAnswerer = new ModalAnswerer(QMessageBox::Ok); });
        QVERIFY(_pointerRoad->clickDeviceRowNamed(NAME_A));
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return pointerAnswerer != nullptr && pointerAnswerer->answeredCount() == 2; }));
        QVERIFY(pointerAnswerer->lastText() == QString("Could not make the device LED blink."));
        delete pointerAnswerer;

        QCOMPARE(_list()->count(), 1);
        QVERIFY(!_button("pushButtonSelect")->isEnabled());
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QTest::mouseClick(_button("pushButtonCancel"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
    }

    void clicksQueuedAfterSelectDoNothing()
    {
        QVERIFY(_startVault(_pointerVaultA, NAME_A));
        QVERIFY(_startVault(_pointerVaultB, NAME_B));
        _openSelectionView();
        const int rowB = _pointerRoad->deviceRowNamed(NAME_B);
        QVERIFY(rowB >= 0);
        _clickRow(1 - rowB);
        QVERIFY(_waitForLedRequestsCount(_pointerVaultA, 1));

        // Both clicks are queued before either runs: Cancel comes after the view is done.
        QTest::mouseClick(_button("pushButtonSelect"), Qt::LeftButton);
        QTest::mouseClick(_button("pushButtonCancel"), Qt::LeftButton);
        _clickRow(rowB);
        QCoreApplication::processEvents();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
        QVERIFY(Device::getSelectedDevice() != nullptr);
        QCOMPARE(Device::getSelectedDevice()->getUsbSerialNumber(), _pointerVaultA->usbSerialNumber());
        QVERIFY(_pointerVaultB->requests("set-led-mode") == QList<QByteArray>{LED_NORMAL});

        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }
};

QTEST_MAIN(TestDeviceSelection)
#include "tst_DeviceSelection.moc"
