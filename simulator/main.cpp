// VaultSimulator: a vault's firmware on a pseudo-terminal, for tests and demonstrations.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

#include "FaultPlan.h"
#include "VaultSimulator.h"
#include "VaultState.h"

namespace
{
    // The text --help prints above the option list, turned into a QString with fromLatin1, so it
    // must stay plain ASCII. Its sizes (131072-byte memories, 64-byte name, 16-byte serial number)
    // repeat VaultState's constants and must change with them.
    const char DESCRIPTION[] = "Plays a password vault's firmware on a pseudo-terminal. While it runs, the vault\n"
                               "is registered as one NAME.port file in the simulated-ports directory, which\n"
                               "Pelmora lists when PELMORA_SIMULATED_PORTS_DIR names that directory; the file is\n"
                               "removed when the simulator stops (SIGINT, SIGTERM) or unplugs itself.\n"
                               "\n"
                               "The state file keeps both 131072-byte memories, the name and serial-number\n"
                               "fields, the versions, the LED mode and the backup-disable flag; a missing file\n"
                               "is a blank vault (memories and fields 0xFF). Field and version options are\n"
                               "written into the state.\n"
                               "\n"
                               "Faults (each may be given several times; KIND is one of read-versions,\n"
                               "set-led-mode, select-memory, write-block, read-memory, read-serial-number,\n"
                               "read-name, write-name, read-backup-disable-flag, write-backup-disable-flag;\n"
                               "N counts the commands of that kind from 1, or * for every one). A command that\n"
                               "gets no answer or a wrong acknowledge is not carried out.\n"
                               "\n"
                               "The log has one line per command received: its kind, the request bytes in\n"
                               "hexadecimal (a block write shows its 4 header bytes) and any fault shown;\n"
                               "lines starting with '*' are events (start, unplug, stop, discarded bytes).\n"
                               "\n"
                               "Example, a second vault beside the one of scripts/run-pelmora.sh:\n"
                               "  VaultSimulator --state build/demo/second.state --ports-dir build/demo/ports \\\n"
                               "    --usb-serial VOLDX-DEMO0002 --name \"Second vault\" --log build/demo/second.log";

    // toInt with base 0 reads the prefix: "1027" and "0x403" both give 1027, and "010" is octal 8.
    // value is written even when false is returned, but each caller then stops with fail, so the
    // overwritten value is never used.
    bool parseNumber(const QString &text, int minimum, int maximum, int &value)
    {
        bool isValid = false;
        value = text.toInt(&isValid, 0);
        return isValid && value >= minimum && value <= maximum;
    }

    // Builds a field of exactly fieldSize bytes: the text as UTF-8, or as hex byte pairs, then
    // padded with zero bytes. For example, "de ad" with isHex gives 0xDE 0xAD followed by 62 zeros
    // in the name field. On any failure, field is left as it was.
    bool parseField(const QString &text, bool isHex, int fieldSize, QByteArray &field, QString &errorMessage)
    {
        QByteArray bytes;
        if (isHex)
        {
            // Spaces only separate bytes for readability; they are dropped before the pairs are
            // checked, so "dead" and "de ad" are the same field.
            const QString digits = QString(text).remove(QLatin1Char(' '));
            // An odd digit count would leave a half byte, and any non-hex character would be
            // silently skipped by fromHex. Both are rejected here instead.
            if (digits.size() % 2 != 0 || !QRegularExpression(QStringLiteral("^[0-9A-Fa-f]*$")).match(digits).hasMatch())
            {
                errorMessage = QStringLiteral("\"%1\" is not hexadecimal bytes").arg(text);
                return false;
            }
            bytes = QByteArray::fromHex(digits.toLatin1());
        }
        else
            bytes = text.toUtf8();
        // The limit counts bytes, not characters. 32 two-byte UTF-8 characters fill the 64-byte
        // name exactly, and a 33rd is refused.
        if (bytes.size() > fieldSize)
        {
            errorMessage = QStringLiteral("\"%1\" is longer than the %2-byte field").arg(text).arg(fieldSize);
            return false;
        }
        // The check above keeps the padding count at zero or more.
        field = bytes + QByteArray(fieldSize - bytes.size(), '\0');
        return true;
    }

    // "none" yields an empty identifier. Any number from 0 to 0xFFFF is normalised to "0x" plus
    // four lowercase hex digits, so "1027", "0x403" and "0x0403" all become "0x0403".
    bool parseIdentifier(const QString &text, QString &identifier)
    {
        if (text == QLatin1String("none"))
        {
            identifier.clear();
            return true;
        }
        int value = 0;
        if (!parseNumber(text, 0, 0xFFFF, value))
            return false;
        identifier = QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0'));
        return true;
    }

    // Every command-line, state-file and startup error goes through here, so they all end the
    // process with exit code 2 after one line on stderr.
    int fail(const QString &message)
    {
        std::fprintf(stderr, "VaultSimulator: %s\n", qPrintable(message));
        return 2;
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VaultSimulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(DESCRIPTION));
    parser.addHelpOption();
    // Options given a default value (usb-serial, vendor-id, product-id, baud) return it from
    // parser.value when absent, so they are read without isSet. The rest are applied only when
    // isSet says they were given.
    const QCommandLineOption stateOption(QStringLiteral("state"), QStringLiteral("State file (created blank when missing). Required."), QStringLiteral("file"));
    const QCommandLineOption portsDirectoryOption(QStringLiteral("ports-dir"),
                                                  QStringLiteral("Simulated-ports directory (default: $PELMORA_SIMULATED_PORTS_DIR)."), QStringLiteral("dir"));
    const QCommandLineOption portNameOption(QStringLiteral("port-name"),
                                            QStringLiteral("Name of the .port file, which orders the ports (default: the USB serial number)."),
                                            QStringLiteral("name"));
    const QCommandLineOption usbSerialOption(QStringLiteral("usb-serial"), QStringLiteral("USB serial number of the port (default VOLDX-SIM00001)."),
                                             QStringLiteral("text"), QStringLiteral("VOLDX-SIM00001"));
    const QCommandLineOption vendorOption(QStringLiteral("vendor-id"), QStringLiteral("USB vendor id, or none (default 0x0403)."), QStringLiteral("id"),
                                          QStringLiteral("0x0403"));
    const QCommandLineOption productOption(QStringLiteral("product-id"), QStringLiteral("USB product id, or none (default 0x6015)."), QStringLiteral("id"),
                                           QStringLiteral("0x6015"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Device name (UTF-8, at most 64 bytes, zero-padded)."), QStringLiteral("text"));
    const QCommandLineOption nameHexOption(QStringLiteral("name-hex"), QStringLiteral("Raw name field in hexadecimal (zero-padded to 64 bytes)."),
                                           QStringLiteral("hex"));
    const QCommandLineOption serialOption(QStringLiteral("serial-number"), QStringLiteral("Device serial number (at most 16 bytes, zero-padded)."),
                                          QStringLiteral("text"));
    const QCommandLineOption serialHexOption(QStringLiteral("serial-number-hex"),
                                             QStringLiteral("Raw serial-number field in hexadecimal (zero-padded to 16 bytes)."), QStringLiteral("hex"));
    const QCommandLineOption hardwareOption(QStringLiteral("hardware-version"), QStringLiteral("Hardware version, 0 to 65535."), QStringLiteral("n"));
    const QCommandLineOption firmwareOption(QStringLiteral("firmware-version"), QStringLiteral("Firmware version, 0 to 65535."), QStringLiteral("n"));
    const QCommandLineOption flagOption(QStringLiteral("backup-disable-flag"),
                                        QStringLiteral("Raw backup-disable flag byte (1 disabled, 0 enabled, 0xFF erased)."), QStringLiteral("byte"));
    const QCommandLineOption baudOption(
        QStringLiteral("baud"),
        QStringLiteral("Pace both directions at this line speed, 10 bits a byte (default 115200: 11520 bytes/s); 0: as fast as the terminal goes."),
        QStringLiteral("rate"), QStringLiteral("115200"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Command log file (overwritten)."), QStringLiteral("file"));
    // These fault options and flip-byte may be repeated. parser.values returns every occurrence,
    // and each is added to the plan below.
    const QCommandLineOption noAnswerOption(QStringLiteral("no-answer"), QStringLiteral("Fault: the Nth command of KIND gets no answer."),
                                            QStringLiteral("KIND:N"));
    const QCommandLineOption wrongAcknowledgeOption(QStringLiteral("wrong-ack"),
                                                    QStringLiteral("Fault: the Nth command of KIND is answered 0x5A instead of the 0xA5 acknowledge."),
                                                    QStringLiteral("KIND:N"));
    const QCommandLineOption shortAnswerOption(QStringLiteral("short-answer"),
                                               QStringLiteral("Fault: only the first BYTES bytes of the answer to the Nth command of KIND are sent."),
                                               QStringLiteral("KIND:N:BYTES"));
    const QCommandLineOption silentOption(QStringLiteral("silent-after"),
                                          QStringLiteral("Fault: answer the first N commands, then none (0: silent from the start)."), QStringLiteral("N"));
    const QCommandLineOption unplugReadOption(
        QStringLiteral("unplug-after-read-bytes"),
        QStringLiteral("Fault: close the port (an unplug) after BYTES bytes (0 to 131072; 0: before the first byte) of the Nth memory read (N from 1, "
                       "counted over both memories; default 1, the first read)."),
        QStringLiteral("BYTES[:N]"));
    const QCommandLineOption unplugWriteOption(QStringLiteral("unplug-after-write-blocks"),
                                               QStringLiteral("Fault: close the port (an unplug) when a block arrives after N written blocks."),
                                               QStringLiteral("N"));
    const QCommandLineOption flipOption(
        QStringLiteral("flip-byte"), QStringLiteral("Fault: invert the byte at OFFSET of the memory when it is read (the Nth read only; default every read)."),
        QStringLiteral("main|backup:OFFSET[:N]"));
    parser.addOptions({stateOption,  portsDirectoryOption, portNameOption,    usbSerialOption, vendorOption,           productOption,
                       nameOption,   nameHexOption,        serialOption,      serialHexOption, hardwareOption,         firmwareOption,
                       flagOption,   baudOption,           logOption,         noAnswerOption,  wrongAcknowledgeOption, shortAnswerOption,
                       silentOption, unplugReadOption,     unplugWriteOption, flipOption});
    // Handles --help itself, and stops the process on an unknown option or a missing option value,
    // before any check below runs.
    parser.process(application);

    // The simulator takes no positional arguments. The first stray one is named in the error to
    // point at the mistyped option.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1 (see --help)").arg(parser.positionalArguments().constFirst()));
    if (!parser.isSet(stateOption))
        return fail(QStringLiteral("--state is required (see --help)"));

    VaultSimulator::Settings settings;
    // An explicit --ports-dir wins over the environment variable. An empty result from both is
    // refused just below.
    settings.portsDirectory = parser.isSet(portsDirectoryOption) ? parser.value(portsDirectoryOption) : qEnvironmentVariable("PELMORA_SIMULATED_PORTS_DIR");
    if (settings.portsDirectory.isEmpty())
        return fail(QStringLiteral("give --ports-dir or set PELMORA_SIMULATED_PORTS_DIR"));
    settings.usbSerialNumber = parser.value(usbSerialOption);
    // Without --port-name, the .port file is named after the USB serial number, so two simulators
    // with different serial numbers get different files.
    settings.portFileName = parser.isSet(portNameOption) ? parser.value(portNameOption) : settings.usbSerialNumber;
    // Every character outside letters, digits, '.', '_' and '-' becomes '_'. For example, "Vault
    // #2" turns into "Vault__2". The result is checked only after this replacement.
    settings.portFileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    if (settings.portFileName.isEmpty() || settings.portFileName.startsWith(QLatin1Char('.')))
        return fail(QStringLiteral("the port name must not be empty or start with a dot"));
    if (!parseIdentifier(parser.value(vendorOption), settings.vendorIdentifier) || !parseIdentifier(parser.value(productOption), settings.productIdentifier))
        return fail(QStringLiteral("USB ids are numbers from 0 to 0xFFFF, or none"));
    // 0 is accepted and, per the option's help, means no pacing. The upper bound only keeps the
    // rate within int range.
    if (!parseNumber(parser.value(baudOption), 0, 100000000, settings.baudRate))
        return fail(QStringLiteral("--baud expects a rate in bit/s, or 0"));
    settings.logFilePath = parser.value(logOption);

    // The state is loaded before the field and version options are applied, so an option overrides
    // the stored value and the rest of the stored state is kept.
    VaultState state;
    QString errorMessage;
    if (!state.load(parser.value(stateOption), errorMessage))
        return fail(errorMessage);
    if (parser.isSet(nameOption) && !parseField(parser.value(nameOption), false, VaultState::NAME_FIELD_SIZE, state.nameField, errorMessage))
        return fail(errorMessage);
    // When both --name and --name-hex are given, this later call overwrites the field, so the hex
    // form wins. The same holds for the two serial-number options below.
    if (parser.isSet(nameHexOption) && !parseField(parser.value(nameHexOption), true, VaultState::NAME_FIELD_SIZE, state.nameField, errorMessage))
        return fail(errorMessage);
    if (parser.isSet(serialOption) &&
        !parseField(parser.value(serialOption), false, VaultState::SERIAL_NUMBER_FIELD_SIZE, state.serialNumberField, errorMessage))
        return fail(errorMessage);
    if (parser.isSet(serialHexOption) &&
        !parseField(parser.value(serialHexOption), true, VaultState::SERIAL_NUMBER_FIELD_SIZE, state.serialNumberField, errorMessage))
        return fail(errorMessage);
    // One scratch variable serves all three numeric options. Each range check happens before its
    // cast, so the casts cannot truncate.
    int value = 0;
    if (parser.isSet(hardwareOption))
    {
        if (!parseNumber(parser.value(hardwareOption), 0, 0xFFFF, value))
            return fail(QStringLiteral("--hardware-version expects 0 to 65535"));
        state.hardwareVersion = static_cast<quint16>(value);
    }
    if (parser.isSet(firmwareOption))
    {
        if (!parseNumber(parser.value(firmwareOption), 0, 0xFFFF, value))
            return fail(QStringLiteral("--firmware-version expects 0 to 65535"));
        state.firmwareVersion = static_cast<quint16>(value);
    }
    if (parser.isSet(flagOption))
    {
        // The whole byte range is allowed, including values other than the 1, 0 and 0xFF named in
        // the help, so odd flags can be stored.
        if (!parseNumber(parser.value(flagOption), 0, 0xFF, value))
            return fail(QStringLiteral("--backup-disable-flag expects a byte"));
        state.backupDisableFlag = static_cast<quint8>(value);
    }

    // Faults are added in command-line order. The first one FaultPlan rejects stops startup, with
    // its message, before the state file is written.
    FaultPlan faultPlan;
    for (const QString &fault : parser.values(noAnswerOption))
        if (!faultPlan.addNoAnswer(fault, errorMessage))
            return fail(errorMessage);
    for (const QString &fault : parser.values(wrongAcknowledgeOption))
        if (!faultPlan.addWrongAcknowledge(fault, errorMessage))
            return fail(errorMessage);
    for (const QString &fault : parser.values(shortAnswerOption))
        if (!faultPlan.addShortAnswer(fault, errorMessage))
            return fail(errorMessage);
    for (const QString &fault : parser.values(flipOption))
        if (!faultPlan.addFlippedByte(fault, errorMessage))
            return fail(errorMessage);
    // Both counts are parsed straight into the plan's fields. The 1 << 30 bound keeps them
    // positive ints, and 0 is allowed (silent from the start).
    if (parser.isSet(silentOption) && !parseNumber(parser.value(silentOption), 0, 1 << 30, faultPlan.silentAfterCommandsCount))
        return fail(QStringLiteral("--silent-after expects a count"));
    if (parser.isSet(unplugReadOption) && !faultPlan.setUnplugDuringRead(parser.value(unplugReadOption), errorMessage))
        return fail(errorMessage);
    if (parser.isSet(unplugWriteOption) && !parseNumber(parser.value(unplugWriteOption), 0, 1 << 30, faultPlan.unplugAfterWrittenBlocksCount))
        return fail(QStringLiteral("--unplug-after-write-blocks expects a count"));

    // Only a command line found whole, its log and ports directory usable, touches the
    // state file. Plugging in powers the vault anew: whatever its LED did when it was
    // pulled out, it starts steady.
    VaultSimulator simulator(settings, state, faultPlan);
    // Runs before the state is saved, so a bad log path or ports directory leaves the state file
    // as it was.
    if (!simulator.prepare(errorMessage))
        return fail(errorMessage);
    state.ledMode = 1;
    // Saving here persists the loaded state with every option applied and the LED reset, before
    // the first command is served.
    if (!state.save(errorMessage))
        return fail(errorMessage);
    // The simulator's own return value becomes the process exit code.
    return simulator.run();
}
