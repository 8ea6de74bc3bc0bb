// The simulator's own promises that the device roads' tests lean on: an unplug can cut
// any memory read, a malformed command line leaves the state file alone, and a vault
// plugged in again starts with its LED steady.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "SimulatedVault.h"
#include "services/Device.h"

namespace
{
    struct DeviceCloser
    {
        void operator()(Device *pointerDevice) const
        {
            pointerDevice->close();
            delete pointerDevice;
        }
    };
    using DevicePointer = std::unique_ptr<Device, DeviceCloser>;

    DevicePointer openDevice(const SimulatedVault &vault)
    {
        DevicePointer device(new Device(SerialPortDescription::fromSimulatedPortFile(vault.portFilePath())));
        if (device->open() != 0)
            return DevicePointer();
        return device;
    }

    // Runs the simulator to its end: the exit code of a command line it refuses.
    int runSimulator(const QStringList &arguments, const QString &portsDirectory)
    {
        QProcess process;
        process.start(VAULT_SIMULATOR_PATH, QStringList{"--ports-dir", portsDirectory} + arguments);
        if (!process.waitForFinished(10000))
        {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitCode();
    }
}

class TestVaultSimulatorFaults : public QObject
{
    Q_OBJECT

private slots:
    void unplugCutsTheChosenRead_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("cutReadNumber");

        QTest::newRow("first read (the default)") << "40000" << 1;
        QTest::newRow("second read") << "40000:2" << 2;
        QTest::newRow("third read") << "0:3" << 3;
    }

    void unplugCutsTheChosenRead()
    {
        QFETCH(QString, fault);
        QFETCH(int, cutReadNumber);
        SimulatedVault vault;
        QVERIFY(vault.start({"--unplug-after-read-bytes", fault}));
        {
            DevicePointer device = openDevice(vault);
            QVERIFY(device);
            const Device::Memory memories[] = {Device::MEMORY_MAIN, Device::MEMORY_BACKUP, Device::MEMORY_MAIN};
            for (int readNumber = 1; readNumber < cutReadNumber; readNumber++)
                QCOMPARE(device->readMemory(memories[readNumber - 1]), 0);
            QCOMPARE(device->readMemory(memories[cutReadNumber - 1]), -1);
        }
        QVERIFY(vault.waitForExit());
        QVERIFY(!QFile::exists(vault.portFilePath()));
    }

    void malformedFaultLeavesTheStateFileAlone_data()
    {
        QTest::addColumn<QStringList>("fault");

        QTest::newRow("unknown kind") << QStringList{"--no-answer", "read-everything:1"};
        QTest::newRow("wrong acknowledge without acknowledge") << QStringList{"--wrong-ack", "read-name:1"};
        QTest::newRow("bad flipped byte") << QStringList{"--flip-byte", "main:131072"};
        QTest::newRow("bad silence") << QStringList{"--silent-after", "many"};
        QTest::newRow("bad unplug read") << QStringList{"--unplug-after-read-bytes", "10:0"};
        QTest::newRow("bad unplug write") << QStringList{"--unplug-after-write-blocks=-1"};
    }

    void malformedFaultLeavesTheStateFileAlone()
    {
        QFETCH(QStringList, fault);
        QTemporaryDir directory;
        const QString statePath = directory.filePath("vault.state");

        // Nothing is created...
        QCOMPARE(runSimulator(QStringList{"--state", statePath, "--name", "New"} + fault, directory.path()), 2);
        QVERIFY(!QFile::exists(statePath));

        // ...and an existing vault keeps its name.
        SimulatedVault vault;
        QVERIFY(vault.start({"--name", "Kept"}));
        vault.stop();
        const QByteArray nameBefore = vault.nameField();
        QCOMPARE(runSimulator(QStringList{"--state", vault.stateFilePath(), "--name", "Changed"} + fault, directory.path()), 2);
        QCOMPARE(vault.nameField(), nameBefore);
    }

    void replugStartsWithTheLedSteady()
    {
        SimulatedVault vault;
        QVERIFY(vault.start({"--unplug-after-write-blocks", "3"}));
        {
            DevicePointer device = openDevice(vault);
            QVERIFY(device);
            QCOMPARE(device->setLedMode(Device::LED_MODE_MEMORY_ACCESS), 0);
            QCOMPARE(device->selectMemory(Device::MEMORY_MAIN), 0);
            const QByteArray block(Device::MEMORY_BLOCK_SIZE, '\x5A');
            const unsigned char *pointerData = reinterpret_cast<const unsigned char *>(block.constData());
            for (int blockIndex = 0; blockIndex < 3; blockIndex++)
                QCOMPARE(device->writeBlock(blockIndex, pointerData), 0);
            QCOMPARE(device->writeBlock(3, pointerData), -1);
        }
        QVERIFY(vault.waitForExit());
        QCOMPARE(vault.ledMode(), static_cast<int>(Device::LED_MODE_MEMORY_ACCESS));

        QVERIFY(vault.start());
        QCOMPARE(vault.ledMode(), static_cast<int>(Device::LED_MODE_NORMAL));
        QCOMPARE(vault.memory(0).left(3 * Device::MEMORY_BLOCK_SIZE), QByteArray(3 * Device::MEMORY_BLOCK_SIZE, '\x5A'));
    }
};

QTEST_MAIN(TestVaultSimulatorFaults)
#include "tst_VaultSimulatorFaults.moc"
