// The device selection view with a vault that never answers plugged in beside a good
// one: the view shows at once and keeps answering while the silent vault's port is
// tried, the good one is listed meanwhile, the silent one is tried again only now and
// then, and Cancel answers in the middle of a try.

#include <QtTest>

#include "DeviceRoadDriver.h"
#include "OpenPorts.h"
#include "SimulatedVault.h"
#include "services/Device.h"

class TestSilentVaultSelection : public QObject
{
    Q_OBJECT

private slots:
    void silentVaultDoesNotHoldUpTheView()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        DeviceRoadDriver road(fixture);
        SimulatedVault goodVault("VOLDX-B0000002");
        SimulatedVault silentVault("VOLDX-A0000001");
        QVERIFY(goodVault.start({"--name", "Good"}));
        QVERIFY(silentVault.start({"--name", "Silent", "--silent-after", "0"}));
        const QString silentPath = silentVault.devicePath();

        // The view is current while the first try of the silent port still holds it.
        road.openThroughMenu();
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        QVERIFY(isPortOpenInThisProcess(silentPath));
        QListWidget *pointerList = road.find<QListWidget>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "listWidget");
        QVERIFY(road.waitUntil([&]() { return pointerList->count() == 1; }, 15000));
        QCOMPARE(pointerList->item(0)->text(), QString("Good"));

        // The good vault answers its identification blink while the silent one is tried.
        QVERIFY(road.waitUntil([&]() { return isPortOpenInThisProcess(silentPath); }, 30000));
        QTest::mouseClick(pointerList->viewport(), Qt::LeftButton, Qt::NoModifier, pointerList->visualItemRect(pointerList->item(0)).center());
        QVERIFY(road.waitUntil([&]() { return goodVault.requests("set-led-mode").size() == 1; }, DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS));

        // Five more detections try the silent vault once at most, not five times.
        QVERIFY(road.waitUntil([&]() { return !isPortOpenInThisProcess(silentPath); }, 30000));
        const int triesCount = silentVault.requests("read-name").size();
        QTest::qWait(5000);
        QVERIFY(silentVault.requests("read-name").size() <= triesCount + 1);
        QCOMPARE(pointerList->count(), 1);

        // Cancel, pressed while a try holds the silent port, ends the view and the try.
        QVERIFY(road.waitUntil([&]() { return isPortOpenInThisProcess(silentPath); }, 30000));
        QTest::mouseClick(road.find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(road.waitUntil([&]() { return fixture.currentViewId() != FormContentEditor::VIEW_ID_DEVICE_SELECTION; }, 10000));
        QVERIFY(!isPortOpenInThisProcess(silentPath));
        QVERIFY(!isPortOpenInThisProcess(goodVault.devicePath()));
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }
};

QTEST_MAIN(TestSilentVaultSelection)
#include "tst_SilentVaultSelection.moc"
