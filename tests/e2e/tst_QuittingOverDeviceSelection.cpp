// Quitting while the device selection view lists two simulated vaults under the lock
// screen, after one vault was opened: the program ends cleanly, whichever way it is
// ended and whether or not a row was chosen, and every vault is closed once, its LED
// back to normal.

#include <QtTest>

#include "DeviceRoadDriver.h"
#include "MainWindowFixture.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");
    const QByteArray LED_IDENTIFICATION = QByteArray::fromHex("a50102");
    // The exit code when the program did not end by itself.
    const int NOT_ENDED = 99;
}

class TestQuittingOverDeviceSelection : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    QList<SimulatedVault *> _vaults;

    FormContentEditor *_window() const { return _pointerFixture->pointerWindow; }

    QPushButton *_selectionButton(const QString &objectName) const
    {
        return _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, objectName);
    }

    bool _openSelectionView() const
    {
        _pointerRoad->openThroughMenu();
        return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_DEVICE_SELECTION &&
               DeviceRoadDriver::waitUntil([&]() { return _pointerRoad->deviceList()->count() == 2; }, 5000);
    }

    // The first vault chosen in the selection view, then opened with its password.
    void _openFirstVault() const
    {
        QVERIFY(_openSelectionView());
        _pointerRoad->clickDeviceRow(0);
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _selectionButton("pushButtonSelect")->isEnabled(); }, 5000));
        QTest::mouseClick(_selectionButton("pushButtonSelect"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    // Ctrl+L: the window must be active for the shortcut.
    void _lock() const
    {
        QVERIFY(_pointerFixture->showAndActivate());
        QTest::keyClick(_window(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    }

    // The lock screen's Quit or the close box, from the application's own event loop,
    // which only the program's own ending stops with 0.
    int _endFromLockScreen(const QString &way) const
    {
        if (way == "lock screen's Quit")
        {
            QPushButton *pointerQuit = _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "pushButtonQuit");
            QTimer::singleShot(0, pointerQuit, &QPushButton::click);
        }
        else
        {
            // The close box asks the window to close, as here, through its closeEvent.
            QTimer::singleShot(0, _window(), &QWidget::close);
        }
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(NOT_ENDED); });
        guard.start(10000);
        return QCoreApplication::exec();
    }

    void _stopWindow()
    {
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
    }

private slots:
    void init()
    {
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        for (const QString &usbSerialNumber : {QStringLiteral("VOLDX-A0000001"), QStringLiteral("VOLDX-B0000002")})
        {
            SimulatedVault *pointerVault = new SimulatedVault(usbSerialNumber);
            _vaults.append(pointerVault);
            QVERIFY(VaultContent::writeStateFile(pointerVault->stateFilePath(), image, image));
            QVERIFY(pointerVault->start({"--name", "Twin"}));
        }
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    void cleanup()
    {
        _stopWindow();
        qDeleteAll(_vaults);
        _vaults.clear();
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void endingFromTheLockScreenOverTheSelectionView_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("chosenRow");

        for (const QString &way : {QStringLiteral("lock screen's Quit"), QStringLiteral("close box")})
        {
            QTest::newRow(qPrintable(way + ", second row chosen")) << way << 1;
            QTest::newRow(qPrintable(way + ", first row chosen")) << way << 0;
            QTest::newRow(qPrintable(way + ", no row chosen")) << way << -1;
        }
    }

    void endingFromTheLockScreenOverTheSelectionView()
    {
        QFETCH(QString, way);
        QFETCH(int, chosenRow);

        _openFirstVault();
        QVERIFY(_openSelectionView());
        if (chosenRow >= 0)
        {
            _pointerRoad->clickDeviceRow(chosenRow);
            QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _selectionButton("pushButtonSelect")->isEnabled(); }, 5000));
            QVERIFY(Device::getSelectedDevice() != nullptr);
            // The rows come in the order the vaults told their names.
            const SimulatedVault *pointerChosenVault =
                _vaults.at(0)->usbSerialNumber() == Device::getSelectedDevice()->getUsbSerialNumber() ? _vaults.at(0) : _vaults.at(1);
            QCOMPARE(pointerChosenVault->requests("set-led-mode").last(), LED_IDENTIFICATION);
        }
        _lock();
        QList<int> ledRequestsCounts;
        for (const SimulatedVault *pointerVault : qAsConst(_vaults))
            ledRequestsCounts.append(pointerVault->requests("set-led-mode").size());

        QCOMPARE(_endFromLockScreen(way), 0);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The window goes as at the end of main(): nothing is closed or deleted again.
        _stopWindow();
        for (int i = 0; i < _vaults.size(); i++)
        {
            SimulatedVault *pointerVault = _vaults.at(i);
            QVERIFY(DeviceRoadDriver::waitUntil([&]() { return pointerVault->requests("set-led-mode").size() > ledRequestsCounts.at(i); }));
            pointerVault->stop();
            QCOMPARE(pointerVault->requests("set-led-mode").mid(ledRequestsCounts.at(i)), QList<QByteArray>{LED_NORMAL});
            QCOMPARE(pointerVault->ledMode(), 1);
        }
    }
};

QTEST_MAIN(TestQuittingOverDeviceSelection)
#include "tst_QuittingOverDeviceSelection.moc"
