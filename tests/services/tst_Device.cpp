/*
 * Tests the Device class against a simulated vault: port discovery, the bytes of each request, how
 * answers are decoded, and what each method returns or leaves unchanged when it fails. Each test
 * starts a SimulatedVault whose command-line options set its stored fields or inject faults such
 * as wrong acknowledgments, short answers, flipped bytes or unplugging. It then opens a Device on
 * the vault's port, calls methods, and compares the return codes with the requests the vault
 * logged. In these checks 0 marks success, -1 a failed or refused command, -2 a name too long to
 * send, and a positive continueMemoryRead result a read still running. Device keeps a static
 * selected-device slot, so cleanup empties it after every test.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "OpenedDevice.h"
#include "SimulatedVault.h"
#include "StepwiseMemoryRead.h"
#include "services/Device.h"

namespace
{
    // Gives lower-case hex digits, the form the vault's --name-hex and --serial-number-hex options
    // take, so a row can describe a field by its exact bytes.
    QByteArray hexField(const QByteArray &bytes)
    {
        return bytes.toHex();
    }

    // Builds reproducible pseudo-random contents: the same size and seed always give the same
    // bytes, and different seeds give different memories, so main and backup cannot be confused.
    QByteArray pattern(int size, int seed)
    {
        QByteArray bytes(size, '\0');
        // The seed is spread by a multiplication so that neighbouring seeds start far apart; the
        // +1 keeps the state non-zero even for seed 0.
        quint32 state = static_cast<quint32>(seed) * 2654435761u + 1;
        for (int index = 0; index < size; index++)
        {
            // A linear congruential step; only bits 16 to 23 of the state become the byte, because
            // the low bits of such a generator repeat with short periods.
            state = state * 1103515245u + 12345u;
            bytes[index] = static_cast<char>(state >> 16);
        }
        return bytes;
    }

    // Writes a whole memory: selects it, then sends every block in order, each taken from its
    // offset in content. Content must hold at least MEMORY_SIZE bytes. The first failing call
    // stops the loop and yields false.
    bool writeMemory(Device &device, Device::Memory memory, const QByteArray &content)
    {
        // Blocks are written into whichever memory is selected, so selection must come first; if
        // it fails, no block is sent.
        if (device.selectMemory(memory) != 0)
            return false;
        const unsigned char *pointerData = reinterpret_cast<const unsigned char *>(content.constData());
        for (int block = 0; block < Device::MEMORY_BLOCKS_COUNT; block++)
        {
            if (device.writeBlock(block, pointerData + block * Device::MEMORY_BLOCK_SIZE) != 0)
                return false;
        }
        return true;
    }

    // Copies the image out as MEMORY_SIZE bytes, so later reads into the device's buffer do not
    // change the array already returned.
    QByteArray imageOf(Device &device, Device::Memory memory)
    {
        return QByteArray(reinterpret_cast<const char *>(device.getMemoryImage(memory)), Device::MEMORY_SIZE);
    }
}

// QtTest runs each private slot as one test function; a slot with a _data partner runs once per
// row that the partner adds.
class tst_Device : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void getConnectedDevices_filtersPorts_data();
    void getConnectedDevices_filtersPorts();
    void getConnectedDevices_followsPlugAndUnplug();

    void open_decodesName_data();
    void open_decodesName();
    void readSerialNumber_decodesField_data();
    void readSerialNumber_decodesField();
    void readVersions_bigEndian();
    void backupDisableFlag_data();
    void backupDisableFlag();
    void writeBackupDisableFlag_sendsFlag();
    void writeName_encodesField_data();
    void writeName_encodesField();
    void writeName_tooLong_sendsNothing();
    void ledAndMemorySelection_requests();
    void acknowledgedCommands_wrongAcknowledgeFails_data();
    void acknowledgedCommands_wrongAcknowledgeFails();
    void memoryRead_selectionFailsSendsNoRead();
    void writeAndReadBothMemories();
    void memoryRead_pacedWithDefaultAttempts();
    void memoryRead_flippedByteOnSecondRead();
    void getMemoryImage_outOfRange();
    void shortAnswer_failsAfterAttempts();
    void unplugDuringRead_keepsPartialImage();
    void unplugDuringWrite_failsAtNextBlock();
    void closeSelectedDevice_closesOnce();
    void open_isExclusive();
    void open_afterAbandonedAnswer();
};

// QtTest calls this after every test function. Emptying the static slot keeps a device selected in
// one test from reaching the next.
void tst_Device::cleanup()
{
    Device::closeSelectedDevice();
}

void tst_Device::getConnectedDevices_filtersPorts_data()
{
    QTest::addColumn<QString>("portFileContent");
    QTest::addColumn<bool>("isVault");

    // Each row is the body of port file b.port. isVault says whether its serial number must appear
    // after the one from a.port: only an upper-case VOLDX- prefix at the start of the serial,
    // together with vendor 0x0403 and product 0x6015, counts.
    QTest::newRow("vault") << "usb_serial=VOLDX-12345\nvendor_id=0x0403\nproduct_id=0x6015\n" << true;
    // The prefix with nothing after it still qualifies; the expected serial then comes out as just
    // "VOLDX-".
    QTest::newRow("prefix alone") << "usb_serial=VOLDX-\nvendor_id=0x0403\nproduct_id=0x6015\n" << true;
    QTest::newRow("lower-case prefix") << "usb_serial=voldx-12345\nvendor_id=0x0403\nproduct_id=0x6015\n" << false;
    QTest::newRow("prefix not at start") << "usb_serial=XVOLDX-1\nvendor_id=0x0403\nproduct_id=0x6015\n" << false;
    QTest::newRow("no serial number") << "vendor_id=0x0403\nproduct_id=0x6015\n" << false;
    QTest::newRow("no vendor id") << "usb_serial=VOLDX-12345\nproduct_id=0x6015\n" << false;
    QTest::newRow("no product id") << "usb_serial=VOLDX-12345\nvendor_id=0x0403\n" << false;
    QTest::newRow("other vendor") << "usb_serial=VOLDX-12345\nvendor_id=0x0404\nproduct_id=0x6015\n" << false;
    QTest::newRow("other product") << "usb_serial=VOLDX-12345\nvendor_id=0x0403\nproduct_id=0x6001\n" << false;
    // A vendor id that is not a number must be refused rather than read as some value.
    QTest::newRow("malformed vendor id") << "usb_serial=VOLDX-12345\nvendor_id=zz\nproduct_id=0x6015\n" << false;
}

void tst_Device::getConnectedDevices_filtersPorts()
{
    QFETCH(QString, portFileContent);
    QFETCH(bool, isVault);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // Points discovery at the temporary directory, so only the files written here describe ports.
    qputenv("PELMORA_SIMULATED_PORTS_DIR", QFile::encodeName(directory.path()));
    QFile file(directory.filePath(QStringLiteral("b.port")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every file names its device path first; the row then supplies the fields under test.
    file.write(("path=/dev/pts/999\n" + portFileContent).toUtf8());
    file.close();
    // A vault listed first by file name, and files that describe no port.
    QFile first(directory.filePath(QStringLiteral("a.port")));
    QVERIFY(first.open(QIODevice::WriteOnly));
    first.write("path=/dev/pts/998\nusb_serial=VOLDX-FIRST\nvendor_id=0x0403\nproduct_id=0x6015\n");
    first.close();
    // A copy of b.port under another suffix, plus a directory whose name ends in .port, must both
    // be skipped. Otherwise b's serial would show up twice, or a directory would be read as a
    // port.
    QFile::copy(file.fileName(), directory.filePath(QStringLiteral("c.port.tmp")));
    QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("d.port")));

    // getConnectedDevices hands back a list the caller owns; unique_ptr frees it at the end of the
    // test.
    std::unique_ptr<QList<SerialPortDescription>> devices(Device::getConnectedDevices());
    QStringList serialNumbers;
    for (const SerialPortDescription &device : *devices)
        serialNumbers << device.serialNumber();
    QStringList expected = {QStringLiteral("VOLDX-FIRST")};
    if (isVault)
        expected << QStringLiteral("VOLDX-") + portFileContent.section(QStringLiteral("VOLDX-"), 1).section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(serialNumbers, expected);
    // a.port sorts before b.port, so the first entry, and its path, must be the one from a.port.
    QCOMPARE(devices->first().systemLocation(), QStringLiteral("/dev/pts/998"));
}

void tst_Device::getConnectedDevices_followsPlugAndUnplug()
{
    SimulatedVault vault(QStringLiteral("VOLDX-PLUG"));
    QVERIFY(vault.start());
    std::unique_ptr<QList<SerialPortDescription>> devices(Device::getConnectedDevices());
    // With a simulated vault running, its port is the only one found, and its serial and path come
    // back as given.
    QCOMPARE(devices->size(), 1);
    QCOMPARE(devices->first().serialNumber(), QStringLiteral("VOLDX-PLUG"));
    QCOMPARE(devices->first().systemLocation(), vault.devicePath());

    vault.stop();
    // After stop the vault's port is no longer listed, so discovery reads the current state on
    // each call.
    devices.reset(Device::getConnectedDevices());
    QVERIFY(devices->isEmpty());
}

void tst_Device::open_decodesName_data()
{
    QTest::addColumn<QString>("nameHex");
    QTest::addColumn<QString>("expectedName");

    // 63 'n' and a final 'Z' fill the 64-byte field with no terminator; the 'Z' proves the last
    // byte is kept.
    const QByteArray full = QByteArray(63, 'n') + 'Z';
    QTest::newRow("terminated") << QString::fromLatin1(hexField("Work vault")) << QStringLiteral("Work vault");
    QTest::newRow("64 bytes, no terminator") << QString::fromLatin1(hexField(full)) << QString::fromLatin1(full);
    // An erased field starts with 0xFF and reads as the placeholder name.
    QTest::newRow("erased") << QStringLiteral("ff") << QStringLiteral("No name defined");
    // Only the first byte decides erasure: the 'A' (0x41) that follows is ignored.
    QTest::newRow("erased first byte only") << QStringLiteral("ff41") << QStringLiteral("No name defined");
    QTest::newRow("empty") << QStringLiteral("00") << QString();
    // Decoding stops at the first zero byte, so 41 42 00 43 gives "AB" and the 'C' is dropped.
    QTest::newRow("bytes after the terminator") << QStringLiteral("41420043") << QStringLiteral("AB");
    QTest::newRow("UTF-8") << QString::fromLatin1(hexField(QStringLiteral("Coffre é€").toUtf8())) << QStringLiteral("Coffre é€");
    // c3 opens a two-byte UTF-8 sequence that never ends, so it decodes to a U+FFFD replacement
    // character after the 'A'.
    QTest::newRow("invalid UTF-8") << QStringLiteral("41c3") << QStringLiteral("A\uFFFD");
}

void tst_Device::open_decodesName()
{
    QFETCH(QString, nameHex);
    QFETCH(QString, expectedName);

    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--name-hex"), nameHex}));
    DevicePointer device(new Device(portOf(vault)));
    // Before open the name is the same placeholder an erased field gives, so open must be what
    // replaces it.
    QCOMPARE(device->getName(), QStringLiteral("No name defined"));
    QCOMPARE(device->open(), 0);
    QCOMPARE(device->getName(), expectedName);
    // open reads the name with exactly one request, the bytes a5 08.
    QCOMPARE(vault.requests(QStringLiteral("read-name")), QList<QByteArray>{QByteArray::fromHex("a508")});
}

void tst_Device::readSerialNumber_decodesField_data()
{
    QTest::addColumn<QString>("serialHex");
    QTest::addColumn<QString>("expectedSerialNumber");

    QTest::newRow("terminated") << QString::fromLatin1(hexField("SN-0042")) << QStringLiteral("SN-0042");
    // 16 bytes with no terminator fill the whole serial field and are all kept.
    QTest::newRow("16 bytes, no terminator") << QString::fromLatin1(hexField("0123456789ABCDEF")) << QStringLiteral("0123456789ABCDEF");
    QTest::newRow("erased") << QStringLiteral("ffffffff") << QStringLiteral("No serial number");
    QTest::newRow("empty") << QStringLiteral("00") << QString();
}

void tst_Device::readSerialNumber_decodesField()
{
    QFETCH(QString, serialHex);
    QFETCH(QString, expectedSerialNumber);

    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--serial-number-hex"), serialHex}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // Starts with a sentinel so the test sees that the output is written, even when the decoded
    // serial is empty.
    QString serialNumber = QStringLiteral("untouched");
    QCOMPARE(device->readSerialNumber(serialNumber), 0);
    QCOMPARE(serialNumber, expectedSerialNumber);
    QCOMPARE(vault.requests(QStringLiteral("read-serial-number")), QList<QByteArray>{QByteArray::fromHex("a506")});
}

void tst_Device::readVersions_bigEndian()
{
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--hardware-version"), QStringLiteral("0x0102"), QStringLiteral("--firmware-version"), QStringLiteral("0x0304")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    unsigned int hardwareVersion = 0;
    unsigned int firmwareVersion = 0;
    QCOMPARE(device->readVersions(hardwareVersion, firmwareVersion), 0);
    // The versions arrive high byte first: 0x0102 is 1 * 256 + 2 = 258, and 0x0304 is 3 * 256 + 4
    // = 772.
    QCOMPARE(hardwareVersion, 258u);
    QCOMPARE(firmwareVersion, 772u);
    QCOMPARE(vault.requests(QStringLiteral("read-versions")), QList<QByteArray>{QByteArray::fromHex("a500")});
}

void tst_Device::backupDisableFlag_data()
{
    QTest::addColumn<QString>("flagByte");
    QTest::addColumn<bool>("isDisabled");

    // Only the value 1 means disabled. Every other stored byte, including erased 0xFF and 2, reads
    // as enabled.
    QTest::newRow("1 disabled") << "1" << true;
    QTest::newRow("0 enabled") << "0" << false;
    QTest::newRow("erased reads as enabled") << "0xFF" << false;
    QTest::newRow("2 enabled") << "2" << false;
}

void tst_Device::backupDisableFlag()
{
    QFETCH(QString, flagByte);
    QFETCH(bool, isDisabled);

    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--backup-disable-flag"), flagByte}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // Starts from the opposite of the expected value, so a read that left the output untouched
    // would fail the comparison.
    bool isBackupDisabled = !isDisabled;
    QCOMPARE(device->readBackupDisableFlag(isBackupDisabled), 0);
    QCOMPARE(isBackupDisabled, isDisabled);
    // Unlike the other reads, this request carries a third byte, 00.
    QCOMPARE(vault.requests(QStringLiteral("read-backup-disable-flag")), QList<QByteArray>{QByteArray::fromHex("a50a00")});
}

void tst_Device::writeBackupDisableFlag_sendsFlag()
{
    SimulatedVault vault;
    QVERIFY(vault.start());
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    QCOMPARE(device->writeBackupDisableFlag(true), 0);
    // The vault keeps the flag as one byte, 01 for true and 00 for false.
    QCOMPARE(vault.backupDisableFlag(), QByteArray::fromHex("01"));
    QCOMPARE(device->writeBackupDisableFlag(false), 0);
    QCOMPARE(vault.backupDisableFlag(), QByteArray::fromHex("00"));
    const QList<QByteArray> expected = {QByteArray::fromHex("a50b0001"), QByteArray::fromHex("a50b0000")};
    QCOMPARE(vault.requests(QStringLiteral("write-backup-disable-flag")), expected);
}

void tst_Device::writeName_encodesField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expectedField");

    // The name field always goes out as 64 bytes; shorter names are padded with zeros, so "Home"
    // is followed by 60 zero bytes.
    QTest::newRow("short") << QStringLiteral("Home") << QByteArray("Home") + QByteArray(60, '\0');
    QTest::newRow("empty") << QString() << QByteArray(64, '\0');
    // A name that fills all 64 bytes is sent with no terminator.
    QTest::newRow("64 bytes, no terminator") << QString(64, QLatin1Char('x')) << QByteArray(64, 'x');
    // 32 copies of é, each two bytes in UTF-8, fill the 64 bytes exactly, so the limit is counted
    // in encoded bytes.
    const QString accents(32, QChar(0x00E9));
    QTest::newRow("64 bytes of UTF-8") << accents << accents.toUtf8();
}

void tst_Device::writeName_encodesField()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, expectedField);

    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--name"), QStringLiteral("Old")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    QCOMPARE(device->writeName(name), 0);
    // A successful write updates the name the device reports, without reading it back from the
    // vault.
    QCOMPARE(device->getName(), name);
    QCOMPARE(vault.requests(QStringLiteral("write-name")), QList<QByteArray>{QByteArray::fromHex("a509") + expectedField});
    QCOMPARE(vault.nameField(), expectedField);

    // The vault gives the name back as it was written.
    device.reset();
    device = openDevice(vault);
    QVERIFY(device);
    QCOMPARE(device->getName(), name);
}

void tst_Device::writeName_tooLong_sendsNothing()
{
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--name"), QStringLiteral("Old")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // Names over 64 encoded bytes are refused with -2 before any request is sent.
    QCOMPARE(device->writeName(QString(65, QLatin1Char('x'))), -2);
    // 63 ASCII bytes and one two-byte character: 65 bytes although 64 characters.
    QCOMPARE(device->writeName(QString(63, QLatin1Char('x')) + QChar(0x00E9)), -2);
    // A refused name leaves the reported name alone, and the vault's field still starts with "Old"
    // and its terminator.
    QCOMPARE(device->getName(), QStringLiteral("Old"));
    QVERIFY(vault.requests(QStringLiteral("write-name")).isEmpty());
    QCOMPARE(vault.nameField().left(4), QByteArray("Old\0", 4));
}

void tst_Device::ledAndMemorySelection_requests()
{
    SimulatedVault vault;
    QVERIFY(vault.start());
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // The LED requests carry the mode as their third byte: 02 for identification and 03 for memory
    // access.
    QCOMPARE(device->setLedMode(Device::LED_MODE_IDENTIFICATION), 0);
    QCOMPARE(device->setLedMode(Device::LED_MODE_MEMORY_ACCESS), 0);
    QCOMPARE(device->selectMemory(Device::MEMORY_BACKUP), 0);
    QCOMPARE(device->selectMemory(Device::MEMORY_MAIN), 0);
    // Releasing the device sends one more LED request, 01, which is the third entry expected
    // below.
    device.reset();

    // Backup is selected with byte 01 and main with 00.
    const QList<QByteArray> expectedLed = {QByteArray::fromHex("a50102"), QByteArray::fromHex("a50103"), QByteArray::fromHex("a50101")};
    QCOMPARE(vault.requests(QStringLiteral("set-led-mode")), expectedLed);
    const QList<QByteArray> expectedSelection = {QByteArray::fromHex("a50201"), QByteArray::fromHex("a50200")};
    QCOMPARE(vault.requests(QStringLiteral("select-memory")), expectedSelection);
}

void tst_Device::acknowledgedCommands_wrongAcknowledgeFails_data()
{
    QTest::addColumn<QString>("kind");
    // Each command that the vault acknowledges. Each row makes the vault answer its first request
    // of that kind with a wrong acknowledgment.
    for (const char *kind : {"set-led-mode", "select-memory", "write-block", "write-name", "read-backup-disable-flag", "write-backup-disable-flag"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void tst_Device::acknowledgedCommands_wrongAcknowledgeFails()
{
    QFETCH(QString, kind);

    SimulatedVault vault;
    // The vault starts with the flag set to 1, so a failed read that still wrote its output would
    // show true.
    QVERIFY(vault.start({QStringLiteral("--name"), QStringLiteral("Old"), QStringLiteral("--backup-disable-flag"), QStringLiteral("1"),
                         QStringLiteral("--wrong-ack"), kind + QStringLiteral(":1")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    const QByteArray block(Device::MEMORY_BLOCK_SIZE, '\x42');
    bool isBackupDisabled = false;
    int returnValue = 0;
    if (kind == QLatin1String("set-led-mode"))
        returnValue = device->setLedMode(Device::LED_MODE_IDENTIFICATION);
    else if (kind == QLatin1String("select-memory"))
        returnValue = device->selectMemory(Device::MEMORY_BACKUP);
    else if (kind == QLatin1String("write-block"))
        returnValue = device->writeBlock(0, reinterpret_cast<const unsigned char *>(block.constData()));
    else if (kind == QLatin1String("write-name"))
        returnValue = device->writeName(QStringLiteral("New"));
    else if (kind == QLatin1String("read-backup-disable-flag"))
        returnValue = device->readBackupDisableFlag(isBackupDisabled);
    else
        returnValue = device->writeBackupDisableFlag(false);
    // A wrong acknowledgment fails the call at once: one request is sent and none is retried.
    QCOMPARE(returnValue, -1);
    QCOMPARE(vault.requests(kind).size(), 1);
    // Nothing changed on the host side either.
    QCOMPARE(device->getName(), QStringLiteral("Old"));
    // Neither the cached name nor the flag output changes when the acknowledgment is wrong.
    QCOMPARE(isBackupDisabled, false);
}

void tst_Device::memoryRead_selectionFailsSendsNoRead()
{
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--wrong-ack"), QStringLiteral("select-memory:1")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // beginMemoryRead selects the memory first; when that selection is not acknowledged, no read
    // request follows.
    QCOMPARE(device->beginMemoryRead(Device::MEMORY_BACKUP), -1);
    // No memory is awaited.
    QCOMPARE(device->continueMemoryRead(10), -1);
    QVERIFY(vault.requests(QStringLiteral("read-memory")).isEmpty());
    // A memory number outside main and backup is refused before any request, so the selection
    // count stays at the single earlier one.
    QCOMPARE(device->beginMemoryRead(static_cast<Device::Memory>(2)), -1);
    QCOMPARE(vault.requests(QStringLiteral("select-memory")).size(), 1);
}

void tst_Device::writeAndReadBothMemories()
{
    SimulatedVault vault;
    QVERIFY(vault.start());
    const QByteArray mainContent = pattern(Device::MEMORY_SIZE, 1);
    const QByteArray backupContent = pattern(Device::MEMORY_SIZE, 2);
    {
        DevicePointer device = openDevice(vault);
        QVERIFY(device);
        // One connection writes both memories, each through its own selection and full block
        // sequence.
        QVERIFY(writeMemory(*device, Device::MEMORY_MAIN, mainContent));
        QVERIFY(writeMemory(*device, Device::MEMORY_BACKUP, backupContent));
    }
    const QList<QByteArray> blocks = vault.requests(QStringLiteral("write-block"));
    QCOMPARE(blocks.size(), 2 * Device::MEMORY_BLOCKS_COUNT);
    // Each block request gives the block index in two bytes, high byte first, after a5 04: block 0
    // is 00 00, and the request at position 511 carries 01 ff.
    QCOMPARE(blocks.at(0), QByteArray::fromHex("a5040000"));
    QCOMPARE(blocks.at(511), QByteArray::fromHex("a50401ff"));

    // Read through a new connection: the bytes come from the vault, not from the images.
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // readMemoryInSteps comes from StepwiseMemoryRead.h. Here it must return 0 for both memories
    // on a fresh connection, so the images can only hold what the vault sends.
    QCOMPARE(readMemoryInSteps(*device, Device::MEMORY_BACKUP), 0);
    QCOMPARE(readMemoryInSteps(*device, Device::MEMORY_MAIN), 0);
    QVERIFY(imageOf(*device, Device::MEMORY_MAIN) == mainContent);
    QVERIFY(imageOf(*device, Device::MEMORY_BACKUP) == backupContent);
    const QStringList commands = vault.commandLog();
    // The last read in the log is the one for main, read second, so the request just before it
    // must be the selection of main, a5 02 00.
    const int readIndex = commands.lastIndexOf(QStringLiteral("read-memory a5 05"));
    QVERIFY(readIndex > 0);
    QCOMPARE(commands.at(readIndex - 1), QStringLiteral("select-memory a5 02 00"));

    device.reset();
    // Stopping the vault makes the memories it kept comparable with what was written.
    vault.stop();
    QVERIFY(vault.memory(0) == mainContent);
    QVERIFY(vault.memory(1) == backupContent);
}

void tst_Device::memoryRead_pacedWithDefaultAttempts()
{
    // At the real line speed a memory takes some 11.4 s in small packets: a vault that
    // keeps sending is never cut, however long the whole memory takes.
    SimulatedVault vault;
    // 131072 bytes at 10 bits each over 115200 baud is about 11.4 s. The flipped byte 131071 is
    // the last one in the memory.
    QVERIFY(vault.start({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--flip-byte"), QStringLiteral("main:131071")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // Each step hands over what has come: the memory arrives over many steps, and the
    // count of its bytes only grows.
    QCOMPARE(device->beginMemoryRead(Device::MEMORY_MAIN), 0);
    int partialStepsCount = 0;
    int bytesCount = 0;
    int returnValue = device->continueMemoryRead(10);
    // A positive result means the read is still running, 0 means the whole memory has arrived, and
    // -1 is a failure.
    while (returnValue > 0)
    {
        QVERIFY(device->getMemoryReadBytesCount() >= bytesCount);
        QVERIFY(device->getMemoryReadBytesCount() < Device::MEMORY_SIZE);
        bytesCount = device->getMemoryReadBytesCount();
        if (bytesCount > 0)
            partialStepsCount++;
        returnValue = device->continueMemoryRead(10);
    }
    QCOMPARE(returnValue, 0);
    QCOMPARE(device->getMemoryReadBytesCount(), Device::MEMORY_SIZE);
    // More than one step with a partial, non-zero count shows that the bytes arrive over several
    // calls and not in one block.
    QVERIFY(partialStepsCount > 1);
    // The read is over: a step more has nothing to take.
    QCOMPARE(device->continueMemoryRead(10), -1);
    QByteArray expected(Device::MEMORY_SIZE, '\xFF');
    // An untouched vault memory reads as 0xFF; only the flipped last byte reads as zero.
    expected[Device::MEMORY_SIZE - 1] = '\0';
    QVERIFY(imageOf(*device, Device::MEMORY_MAIN) == expected);
}

void tst_Device::memoryRead_flippedByteOnSecondRead()
{
    SimulatedVault vault;
    // The final 2 makes the vault flip byte 70000 of backup only on its second read of that
    // memory, so the two reads below must differ.
    QVERIFY(vault.start({QStringLiteral("--flip-byte"), QStringLiteral("backup:70000:2")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    const QByteArray erased(Device::MEMORY_SIZE, '\xFF');
    QCOMPARE(readMemoryInSteps(*device, Device::MEMORY_BACKUP), 0);
    QVERIFY(imageOf(*device, Device::MEMORY_BACKUP) == erased);
    QCOMPARE(readMemoryInSteps(*device, Device::MEMORY_BACKUP), 0);
    QByteArray expected = erased;
    expected[70000] = '\0';
    QVERIFY(imageOf(*device, Device::MEMORY_BACKUP) == expected);
    // The flip is tied to backup: main still reads as fully erased.
    QCOMPARE(readMemoryInSteps(*device, Device::MEMORY_MAIN), 0);
    QVERIFY(imageOf(*device, Device::MEMORY_MAIN) == erased);
}

void tst_Device::getMemoryImage_outOfRange()
{
    // A device on an empty port description still owns both image buffers, one for each memory.
    DevicePointer device(new Device(SerialPortDescription()));
    QVERIFY(device->getMemoryImage(Device::MEMORY_MAIN) != nullptr);
    QVERIFY(device->getMemoryImage(Device::MEMORY_BACKUP) != device->getMemoryImage(Device::MEMORY_MAIN));
    // Memory numbers outside main and backup, on either side, give a null pointer instead of a
    // buffer.
    QVERIFY(device->getMemoryImage(static_cast<Device::Memory>(2)) == nullptr);
    QVERIFY(device->getMemoryImage(static_cast<Device::Memory>(-1)) == nullptr);
    // Opening with no port path fails with -1.
    QCOMPARE(device->open(), -1);
}

void tst_Device::shortAnswer_failsAfterAttempts()
{
    SimulatedVault vault;
    // The vault keeps answering the version request too briefly, so readVersions gives up and
    // returns -1.
    QVERIFY(vault.start({QStringLiteral("--short-answer"), QStringLiteral("read-versions:1:3")}));
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    unsigned int hardwareVersion = 11;
    unsigned int firmwareVersion = 12;
    QCOMPARE(device->readVersions(hardwareVersion, firmwareVersion), -1);
    // A failed read leaves both outputs at the values they had before.
    QCOMPARE(hardwareVersion, 11u);
    QCOMPARE(firmwareVersion, 12u);
}

void tst_Device::unplugDuringRead_keepsPartialImage()
{
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--unplug-after-read-bytes"), QStringLiteral("50000")}));
    {
        DevicePointer device = openDevice(vault);
        QVERIFY(device);
        // Filling the image with 0x11 first shows exactly which bytes the read wrote before the
        // port vanished.
        std::memset(device->getMemoryImage(Device::MEMORY_MAIN), 0x11, Device::MEMORY_SIZE);
        QCOMPARE(readMemoryInSteps(*device, Device::MEMORY_MAIN), -1);
        const QByteArray image = imageOf(*device, Device::MEMORY_MAIN);
        // The first 50000 bytes came from the erased vault; the rest keep the fill, so a broken
        // read neither clears nor discards what arrived.
        QVERIFY(image.left(50000) == QByteArray(50000, '\xFF'));
        QVERIFY(image.mid(50000) == QByteArray(Device::MEMORY_SIZE - 50000, '\x11'));
        // Every later command fails at once on the vanished port.
        QCOMPARE(device->setLedMode(Device::LED_MODE_NORMAL), -1);
    }
    // Once the device is gone the vault process ends and removes its port file.
    QVERIFY(vault.waitForExit());
    QVERIFY(!QFile::exists(vault.portFilePath()));
}

void tst_Device::unplugDuringWrite_failsAtNextBlock()
{
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--unplug-after-write-blocks"), QStringLiteral("100")}));
    const QByteArray content = pattern(Device::MEMORY_SIZE, 3);
    const unsigned char *pointerData = reinterpret_cast<const unsigned char *>(content.constData());
    {
        DevicePointer device = openDevice(vault);
        QVERIFY(device);
        QCOMPARE(device->selectMemory(Device::MEMORY_MAIN), 0);
        int block = 0;
        // Writes blocks until one fails. With the vault unplugging after 100 blocks, the write of
        // block 100 fails and the loop stops with block at 100.
        while (block < Device::MEMORY_BLOCKS_COUNT && device->writeBlock(block, pointerData + block * Device::MEMORY_BLOCK_SIZE) == 0)
            block++;
        QCOMPARE(block, 100);
        // Once the port is gone, writes to any other block fail as well.
        QCOMPARE(device->writeBlock(block + 1, pointerData), -1);
    }
    QVERIFY(vault.waitForExit());
    const QByteArray memory = vault.memory(0);
    // The vault kept the first 100 blocks of 256 bytes as sent; everything after them stays
    // erased.
    QVERIFY(memory.left(100 * 256) == content.left(100 * 256));
    QVERIFY(memory.mid(100 * 256) == QByteArray(Device::MEMORY_SIZE - 100 * 256, '\xFF'));
}

void tst_Device::closeSelectedDevice_closesOnce()
{
    SimulatedVault vault;
    QVERIFY(vault.start());
    Device *pointerDevice = new Device(portOf(vault));
    QCOMPARE(pointerDevice->open(), 0);
    Device::setSelectedDevice(pointerDevice);
    QCOMPARE(Device::getSelectedDevice(), pointerDevice);
    // The device is put in memory-access mode, so closing it must send one request that switches
    // the LED back.
    QCOMPARE(pointerDevice->setLedMode(Device::LED_MODE_MEMORY_ACCESS), 0);

    // Closing empties the slot. A second close finds it empty and sends nothing, so the vault logs
    // exactly one 01 request after the 03.
    Device::closeSelectedDevice();
    QVERIFY(Device::getSelectedDevice() == nullptr);
    Device::closeSelectedDevice();
    QVERIFY(Device::getSelectedDevice() == nullptr);
    const QList<QByteArray> expected = {QByteArray::fromHex("a50103"), QByteArray::fromHex("a50101")};
    QCOMPARE(vault.requests(QStringLiteral("set-led-mode")), expected);

    // Constructing a device leaves the slot alone; replacing it closes nothing.
    DevicePointer first(new Device(portOf(vault)));
    Device::setSelectedDevice(first.get());
    // Constructing a second device must not take over the slot.
    DevicePointer second(new Device(portOf(vault)));
    QCOMPARE(Device::getSelectedDevice(), first.get());
    // Clearing the slot closes nothing, so first can still open. It also keeps cleanup from
    // reaching first after first is destroyed when the function returns.
    Device::setSelectedDevice(nullptr);
    QCOMPARE(first->open(), 0);
}

void tst_Device::open_isExclusive()
{
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--name"), QStringLiteral("Solo")}));
    DevicePointer first = openDevice(vault);
    QVERIFY(first);
    DevicePointer second(new Device(portOf(vault)));
    // While first holds the port, a second open is refused with -1.
    QCOMPARE(second->open(), -1);
    // The refused opener sent nothing: the vault saw a single name request.
    QCOMPARE(vault.requests(QStringLiteral("read-name")).size(), 1);
    QCOMPARE(first->setLedMode(Device::LED_MODE_IDENTIFICATION), 0);

    // Releasing first frees the port, and second can then open and read the name.
    first.reset();
    QCOMPARE(second->open(), 0);
    QCOMPARE(second->getName(), QStringLiteral("Solo"));
}

void tst_Device::open_afterAbandonedAnswer()
{
    // A program that died in the middle of a memory read left the vault still sending:
    // the next opener must get its own answers, not the rest of that memory. Bytes the
    // vault writes while the next opener flushes its input cannot be told from fresh
    // ones: unpaced, the vault soon waits on a full terminal, and the test lets it.
    SimulatedVault vault;
    QVERIFY(vault.start({QStringLiteral("--name"), QStringLiteral("Fresh")}));
    {
        // A raw port stands in for a program that asks for a memory, takes part of the answer and
        // then closes in the middle of the transfer.
        SerialPort port;
        QVERIFY(port.open(vault.devicePath()));
        const unsigned char request[] = {0xA5, Device::COMMAND_READ_MEMORY};
        QVERIFY(port.write(request, sizeof(request)));
        unsigned char buffer[64];
        // Waits up to 5000 for the first bytes, so the vault is known to be sending before the
        // port closes.
        QVERIFY(port.waitForReadyRead(5000) > 0);
        QVERIFY(port.read(buffer, sizeof(buffer)) > 0);
    }
    // Gives the unpaced vault time to fill the terminal and stall before the next opener flushes
    // its input.
    QTest::qSleep(300);
    DevicePointer device = openDevice(vault);
    QVERIFY(device);
    // open must discard the leftover memory bytes, or they would be decoded as the name.
    QCOMPARE(device->getName(), QStringLiteral("Fresh"));
    unsigned int hardwareVersion = 0;
    unsigned int firmwareVersion = 0;
    QCOMPARE(device->readVersions(hardwareVersion, firmwareVersion), 0);
    // A later command also gets its own answer, not leftover memory bytes.
    QCOMPARE(hardwareVersion, 1u);
}

QTEST_GUILESS_MAIN(tst_Device)
#include "tst_Device.moc"
