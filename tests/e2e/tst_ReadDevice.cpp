// Reading a vault through the real window keeps the window answering: the read view
// takes what has arrived at each tick, so its progress moves within each memory, and
// the lock (by the auto-lock tick or by Ctrl+L) covers a read that goes on underneath
// and ends under the lock screen.

#include <QMenuBar>
#include <QProgressBar>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    const int UNITS_PER_MEMORY = Device::MEMORY_SIZE / 256;
    // Fast enough for a short test, slow enough that a memory spans many ticks.
    const QString LINE_SPEED = QStringLiteral("1000000");

    void enableAutoLocking(QSettings &store)
    {
        MainWindowFixture::acceptTerms(store);
        store.setValue("IsApplicationAutoLockingEnabled", true);
        store.setValue("ApplicationAutoLockingDelayMinutes", 1);
    }
}

class TestReadDevice : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVault = nullptr;

    QProgressBar *_progressBar() const { return _pointerRoad->find<QProgressBar>(FormContentEditor::VIEW_ID_READ_DEVICE, "progressBar"); }

    bool _isLocked() const { return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_APPLICATION_LOCKED; }

    bool _startSampleVault(const QString &lineSpeed = LINE_SPEED)
    {
        _pointerVault->stop();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        return VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image) &&
               _pointerVault->start({"--name", "Blue vault", "--baud", lineSpeed});
    }

private slots:
    void init()
    {
        _pointerFixture = new MainWindowFixture(enableAutoLocking);
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
        _pointerVault = new SimulatedVault();
    }

    void cleanup()
    {
        delete _pointerRoad;
        delete _pointerFixture;
        delete _pointerVault;
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void progressMovesWithinEachMemory()
    {
        QVERIFY(_startSampleVault());
        QVERIFY(_progressBar() != nullptr);
        QCOMPARE(_progressBar()->maximum(), 2 * UNITS_PER_MEMORY);
        QSignalSpy progressSpy(_progressBar(), &QProgressBar::valueChanged);

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, 60000));
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());

        // Values strictly inside each memory: the bar moved while the memory arrived.
        int mainValuesCount = 0;
        int backupValuesCount = 0;
        int previousValue = 0;
        for (const QList<QVariant> &arguments : qAsConst(progressSpy))
        {
            const int value = arguments.at(0).toInt();
            QVERIFY2(value >= previousValue, qPrintable(QStringLiteral("%1 after %2").arg(value).arg(previousValue)));
            previousValue = value;
            if (value > 0 && value < UNITS_PER_MEMORY)
                mainValuesCount++;
            if (value > UNITS_PER_MEMORY && value < 2 * UNITS_PER_MEMORY)
                backupValuesCount++;
        }
        QCOMPARE(previousValue, 2 * UNITS_PER_MEMORY);
        QVERIFY2(mainValuesCount >= 3, qPrintable(QString::number(mainValuesCount)));
        QVERIFY2(backupValuesCount >= 3, qPrintable(QString::number(backupValuesCount)));
    }

    void lockCoversARunningRead_data()
    {
        QTest::addColumn<bool>("isLockedByTick");
        QTest::newRow("auto-lock tick") << true;
        QTest::newRow("Ctrl+L") << false;
    }

    void lockCoversARunningRead()
    {
        QFETCH(bool, isLockedByTick);
        // The lock needs the password of data on screen: a first opening, unpaced.
        QVERIFY(_startSampleVault(QStringLiteral("0")));
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QVERIFY(_startSampleVault());
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);

        // The lock falls while the main memory is arriving.
        QVERIFY(DeviceRoadDriver::waitUntil([this]() { return _progressBar()->value() > 0; }, 30000));
        const int lockedValue = _progressBar()->value();
        QVERIFY2(lockedValue < UNITS_PER_MEMORY, qPrintable(QString::number(lockedValue)));
        if (isLockedByTick)
        {
            FormContentEditorTestAccess::restartInactivityCount(*_pointerFixture->pointerWindow);
            for (int second = 0; second < 60 && !_isLocked(); second++)
                FormContentEditorTestAccess::tickAutoLockTimer(*_pointerFixture->pointerWindow);
        }
        else
            QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(_isLocked());

        // The read goes on underneath, ends and loads the vault; the lock screen stays.
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _progressBar()->value() > lockedValue; }, 30000));
        QVERIFY(_isLocked());
        QVERIFY(DeviceRoadDriver::waitUntil([]() { return Device::getSelectedDevice() == nullptr; }, 60000));
        QCoreApplication::processEvents();
        QVERIFY(_isLocked());
        QVERIFY(_pointerFixture->find<QMenuBar>("menubar")->isHidden());

        QLineEdit *pointerField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
        QTest::keyClicks(pointerField, PASSWORD);
        QTest::keyClick(pointerField, Qt::Key_Return);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), QByteArray::fromHex("a50101"));
    }
};

QTEST_MAIN(TestReadDevice)
#include "tst_ReadDevice.moc"
