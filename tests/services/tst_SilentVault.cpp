// A vault that stops answering costs each command its whole attempt budget, and no
// more: every attempt of a short answer or an acknowledge waits about 1 ms, and a whole
// memory is given up after 6 s without a byte. Each command fails, and the time it
// takes is bounded from below by its budget; how long it takes is the transfer
// benchmark's figure, not a test's, since a loaded machine may stretch any time.

#include <QElapsedTimer>
#include <QtTest>

#include "SimulatedVault.h"
#include "StepwiseMemoryRead.h"
#include "services/Device.h"

namespace
{
    enum Operation
    {
        OPERATION_OPEN,
        OPERATION_READ_VERSIONS,
        OPERATION_READ_SERIAL_NUMBER,
        OPERATION_SET_LED_MODE,
        OPERATION_SELECT_MEMORY,
        OPERATION_WRITE_BLOCK,
        OPERATION_READ_MEMORY,
        OPERATION_CLOSE
    };

    int run(Operation operation, Device &device)
    {
        static const unsigned char block[Device::MEMORY_BLOCK_SIZE] = {};
        QString serialNumber;
        unsigned int hardwareVersion = 0;
        unsigned int firmwareVersion = 0;
        switch (operation)
        {
            case OPERATION_OPEN:
                return device.open();
            case OPERATION_READ_VERSIONS:
                return device.readVersions(hardwareVersion, firmwareVersion);
            case OPERATION_READ_SERIAL_NUMBER:
                return device.readSerialNumber(serialNumber);
            case OPERATION_SET_LED_MODE:
                return device.setLedMode(Device::LED_MODE_MEMORY_ACCESS);
            case OPERATION_SELECT_MEMORY:
                return device.selectMemory(Device::MEMORY_BACKUP);
            case OPERATION_WRITE_BLOCK:
                return device.writeBlock(7, block);
            case OPERATION_READ_MEMORY:
                return readMemoryInSteps(device, Device::MEMORY_MAIN);
            case OPERATION_CLOSE:
                device.close();
                return 0;
        }
        return 0;
    }
}

Q_DECLARE_METATYPE(Operation)

class TestSilentVault : public QObject
{
    Q_OBJECT

private slots:
    void failingCommandTimeIsBounded_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("attemptsCount");

        QTest::newRow("silent from the start: open, then close") << QStringList{"--silent-after", "0"} << OPERATION_OPEN << 2000;
        QTest::newRow("versions") << QStringList{"--no-answer", "read-versions:1"} << OPERATION_READ_VERSIONS << 2000;
        QTest::newRow("serial number") << QStringList{"--no-answer", "read-serial-number:1"} << OPERATION_READ_SERIAL_NUMBER << 2000;
        QTest::newRow("LED acknowledge") << QStringList{"--no-answer", "set-led-mode:1"} << OPERATION_SET_LED_MODE << 2000;
        QTest::newRow("memory selection acknowledge") << QStringList{"--no-answer", "select-memory:1"} << OPERATION_SELECT_MEMORY << 2000;
        QTest::newRow("block acknowledge") << QStringList{"--no-answer", "write-block:1"} << OPERATION_WRITE_BLOCK << 3000;
        QTest::newRow("whole memory that never begins") << QStringList{"--no-answer", "read-memory:1"} << OPERATION_READ_MEMORY << 6000;
        // Silence counts from the last byte: a memory that stops is given up 6 s later.
        QTest::newRow("whole memory that stops after 1 byte") << QStringList{"--short-answer", "read-memory:1:1"} << OPERATION_READ_MEMORY << 6000;
        QTest::newRow("close of a vault gone silent") << QStringList{"--silent-after", "1"} << OPERATION_CLOSE << 2000;
    }

    void failingCommandTimeIsBounded()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Operation, operation);
        QFETCH(int, attemptsCount);

        SimulatedVault vault;
        QVERIFY(vault.start(arguments));
        Device *pointerDevice = new Device(SerialPortDescription::fromSimulatedPortFile(vault.portFilePath()));
        if (operation != OPERATION_OPEN)
            QCOMPARE(pointerDevice->open(), 0);

        QElapsedTimer timer;
        timer.start();
        const int returnValue = run(operation, *pointerDevice);
        // A vault that never answered is sent no LED command on closing.
        if (operation == OPERATION_OPEN)
            pointerDevice->close();
        const qint64 elapsedMilliseconds = timer.elapsed();
        pointerDevice->close();
        delete pointerDevice;

        if (operation == OPERATION_CLOSE)
            QCOMPARE(vault.requests("set-led-mode").size(), 1);
        else
            QCOMPARE(returnValue, -1);
        if (operation == OPERATION_OPEN)
            QVERIFY(vault.requests("set-led-mode").isEmpty());

        // Every empty attempt waits at least 1 ms: the budget was spent, not cut short.
        QVERIFY2(elapsedMilliseconds >= attemptsCount, qPrintable(QString::number(elapsedMilliseconds)));
    }
};

QTEST_MAIN(TestSilentVault)
#include "tst_SilentVault.moc"
