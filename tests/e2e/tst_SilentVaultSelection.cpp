// The device selection view with a vault that never answers plugged in beside a good
// one: the good one is listed at the first detection, the silent one is tried again
// only now and then (each try holds the window for its whole name request), and the
// view answers Cancel at once.

#include <QtTest>

#include <QElapsedTimer>

#include "DeviceRoadDriver.h"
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

        road.openThroughMenu();
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        QListWidget *pointerList = road.find<QListWidget>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "listWidget");
        QVERIFY(road.waitUntil([&]() { return pointerList->count() == 1; }, 15000));
        QCOMPARE(pointerList->item(0)->text(), QString("Good"));
        QVERIFY(silentVault.requests("read-name").size() <= 2);

        // Five more detections try the silent vault once at most, not five times.
        const int triesCount = silentVault.requests("read-name").size();
        QTest::qWait(5000);
        QVERIFY(silentVault.requests("read-name").size() <= triesCount + 1);
        QCOMPARE(pointerList->count(), 1);

        // The good vault still answers its identification blink.
        QTest::mouseClick(pointerList->viewport(), Qt::LeftButton, Qt::NoModifier, pointerList->visualItemRect(pointerList->item(0)).center());
        QVERIFY(road.waitUntil([&]() { return goodVault.requests("set-led-mode").size() == 1; }, 5000));

        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(road.find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(road.waitUntil([&]() { return fixture.currentViewId() != FormContentEditor::VIEW_ID_DEVICE_SELECTION; }, 5000));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }
};

QTEST_MAIN(TestSilentVaultSelection)
#include "tst_SilentVaultSelection.moc"
