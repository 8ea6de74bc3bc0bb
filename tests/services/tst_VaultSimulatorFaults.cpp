// The simulator's own promises that the device roads' tests lean on: an unplug can cut
// any memory read, a refused command line (an unwritable ports directory among them)
// leaves the state file alone, and a vault plugged in again starts with its LED steady.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "OpenedDevice.h"
#include "OtherUser.h"
#include "SimulatedVault.h"
#include "StepwiseMemoryRead.h"
#include "services/Device.h"

namespace
{
    // Runs the simulator to its end: the exit code of a command line it refuses, and
    // what it wrote on its error output.
    int runSimulator(const QStringList &arguments, bool isRunAsOtherUser = false, QByteArray *pointerErrorOutput = nullptr)
    {
        // Each run gets a fresh process; a run that has not finished within 10 s is killed and
        // waited for, and its -1 matches none of the exit codes the tests expect.
        QProcess process;
        if (isRunAsOtherUser)
            process.setChildProcessModifier(OtherUser::become);
        process.start(VAULT_SIMULATOR_PATH, arguments);
        if (!process.waitForFinished(10000))
        {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        // Error output is read only after the process has ended, so it holds everything the
        // simulator wrote there.
        if (pointerErrorOutput != nullptr)
            *pointerErrorOutput = process.readAllStandardError();
        return process.exitCode();
    }

    // A missing or unreadable file gives an empty array, which the callers' isEmpty checks then
    // catch as a failed read.
    QByteArray readFile(const QString &filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

        // As the row names show, the number after the colon picks which read is cut, and a plain
        // byte count cuts the first.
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
            // The device lives only in this block, so it is closed before the test waits for the
            // simulator to end.
            DevicePointer device = openDevice(vault);
            QVERIFY(device);
            // Reads go main, backup, main, so the second cut falls on the other memory; with three
            // entries, cutReadNumber may be at most 3.
            const Device::Memory memories[] = {Device::MEMORY_MAIN, Device::MEMORY_BACKUP, Device::MEMORY_MAIN};
            // Every read before the cut must finish whole. For example, with cutReadNumber 2 the
            // main memory reads with 0, then the backup read returns -1.
            for (int readNumber = 1; readNumber < cutReadNumber; readNumber++)
                QCOMPARE(readMemoryInSteps(*device, memories[readNumber - 1]), 0);
            QCOMPARE(readMemoryInSteps(*device, memories[cutReadNumber - 1]), -1);
        }
        // After the unplug the simulator ends on its own and its port file is gone.
        QVERIFY(vault.waitForExit());
        QVERIFY(!QFile::exists(vault.portFilePath()));
    }

    // "<dir>" stands for a test directory that holds a regular file named "file".
    void refusedCommandLineLeavesTheStateFileAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");

        // All rows but the last two put the ports directory in the test directory, so the argument
        // after it alone is at fault; the last two break the ports directory itself.
        const QStringList portsDirectory{"--ports-dir", "<dir>/ports"};
        QTest::newRow("unknown kind") << portsDirectory + QStringList{"--no-answer", "read-everything:1"};
        QTest::newRow("wrong acknowledge without acknowledge") << portsDirectory + QStringList{"--wrong-ack", "read-name:1"};
        QTest::newRow("bad flipped byte") << portsDirectory + QStringList{"--flip-byte", "main:131072"};
        QTest::newRow("bad silence") << portsDirectory + QStringList{"--silent-after", "many"};
        QTest::newRow("bad unplug read") << portsDirectory + QStringList{"--unplug-after-read-bytes", "10:0"};
        QTest::newRow("bad unplug write") << portsDirectory + QStringList{"--unplug-after-write-blocks=-1"};
        QTest::newRow("log in a missing directory") << portsDirectory + QStringList{"--log", "<dir>/missing/vault.log"};
        QTest::newRow("log below a file") << portsDirectory + QStringList{"--log", "<dir>/file/vault.log"};
        QTest::newRow("ports directory below a file") << QStringList{"--ports-dir", "<dir>/file/ports"};
        QTest::newRow("ports directory that is a file") << QStringList{"--ports-dir", "<dir>/file"};
    }

    void refusedCommandLineLeavesTheStateFileAlone()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir directory;
        QFile file(directory.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The temporary path is written into every argument that holds the placeholder.
        arguments.replaceInStrings("<dir>", directory.path());
        const QString statePath = directory.filePath("vault.state");

        // Nothing is created...
        const int exitCode = runSimulator(QStringList{"--state", statePath, "--name", "New"} + arguments);
        // The state path is fresh, so a file there would mean the simulator created it before
        // refusing; exit code 2 is the refusal.
        QVERIFY(!QFile::exists(statePath));
        QCOMPARE(exitCode, 2);

        // ...and an existing vault keeps every byte.
        SimulatedVault vault;
        // A vault started and stopped normally leaves a state file, whose bytes are the baseline.
        QVERIFY(vault.start({"--name", "Kept"}));
        vault.stop();
        const QByteArray stateBefore = readFile(vault.stateFilePath());
        QVERIFY(!stateBefore.isEmpty());
        // The faulty arguments follow "--name Changed", so the refusal must come before the new
        // name reaches the state file.
        const int existingExitCode = runSimulator(QStringList{"--state", vault.stateFilePath(), "--name", "Changed"} + arguments);
        QVERIFY(readFile(vault.stateFilePath()) == stateBefore);
        QCOMPARE(existingExitCode, 2);
    }

    // A ports directory the vault may not write in is refused before the state file is
    // touched. Root writes anywhere, so the simulator then runs as nobody.
    void unwritablePortsDirectoryIsRefused()
    {
        QTemporaryDir directory;
        // The test directory is open to everyone so the other user could create the state file;
        // the ports directory allows no writes, which makes it the only cause of refusal.
        QVERIFY(chmod(qPrintable(directory.path()), 0777) == 0);
        const QString portsPath = directory.filePath("ports");
        QVERIFY(QDir().mkdir(portsPath));
        QVERIFY(chmod(qPrintable(portsPath), 0555) == 0);
        const QStringList portsDirectory{"--ports-dir", portsPath};
        const QByteArray refusal = "cannot write in the ports directory";

        // Nothing is created...
        const QString statePath = directory.filePath("vault.state");
        QByteArray errorOutput;
        // The message check ties exit code 2 to the ports directory and not to some other refusal.
        QCOMPARE(runSimulator(QStringList{"--state", statePath, "--name", "New"} + portsDirectory, true, &errorOutput), 2);
        QVERIFY2(errorOutput.contains(refusal), errorOutput.constData());
        QVERIFY(!QFile::exists(statePath));

        // ...and an existing vault keeps every byte.
        SimulatedVault vault;
        QVERIFY(vault.start({"--name", "Kept"}));
        vault.stop();
        const QString keptStatePath = directory.filePath("kept.state");
        // The copy lies in the open directory and is made writable for everyone, so unchanged
        // bytes show a refusal and not a lack of permission.
        QVERIFY(QFile::copy(vault.stateFilePath(), keptStatePath));
        QVERIFY(chmod(qPrintable(keptStatePath), 0666) == 0);
        const QByteArray stateBefore = readFile(keptStatePath);
        QVERIFY(!stateBefore.isEmpty());
        // errorOutput is overwritten by this run, so the message check applies to the second
        // refusal alone.
        QCOMPARE(runSimulator(QStringList{"--state", keptStatePath, "--name", "Changed"} + portsDirectory, true, &errorOutput), 2);
        QVERIFY2(errorOutput.contains(refusal), errorOutput.constData());
        QVERIFY(readFile(keptStatePath) == stateBefore);
    }

    void replugStartsWithTheLedSteady()
    {
        SimulatedVault vault;
        // The vault unplugs once three blocks have been written.
        QVERIFY(vault.start({"--unplug-after-write-blocks", "3"}));
        {
            DevicePointer device = openDevice(vault);
            QVERIFY(device);
            // The LED is set to memory access before the writes, so the state saved at the unplug
            // holds that mode.
            QCOMPARE(device->setLedMode(Device::LED_MODE_MEMORY_ACCESS), 0);
            QCOMPARE(device->selectMemory(Device::MEMORY_MAIN), 0);
            const QByteArray block(Device::MEMORY_BLOCK_SIZE, '\x5A');
            const unsigned char *pointerData = reinterpret_cast<const unsigned char *>(block.constData());
            for (int blockIndex = 0; blockIndex < 3; blockIndex++)
                QCOMPARE(device->writeBlock(blockIndex, pointerData), 0);
            // The fourth block fails because the vault is gone after three.
            QCOMPARE(device->writeBlock(3, pointerData), -1);
        }
        QVERIFY(vault.waitForExit());
        QCOMPARE(vault.ledMode(), static_cast<int>(Device::LED_MODE_MEMORY_ACCESS));

        // The vault restarts without fault arguments; its LED must be normal again while the three
        // written blocks are kept.
        QVERIFY(vault.start());
        QCOMPARE(vault.ledMode(), static_cast<int>(Device::LED_MODE_NORMAL));
        QCOMPARE(vault.memory(0).left(3 * Device::MEMORY_BLOCK_SIZE), QByteArray(3 * Device::MEMORY_BLOCK_SIZE, '\x5A'));
    }
};

QTEST_MAIN(TestVaultSimulatorFaults)
#include "tst_VaultSimulatorFaults.moc"
