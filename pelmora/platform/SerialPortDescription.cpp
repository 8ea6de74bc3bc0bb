/*
 * Gathers the ports the program can offer: each real port reported by QSerialPortInfo is copied
 * field by field, then, when the environment variable names a directory, descriptions parsed from
 * its .port files are appended. A simulated description starts empty and is filled from key=value
 * lines. A file that does not open or is too large yields an empty description, which
 * availablePorts() drops through isNull().
 */
#include "SerialPortDescription.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace
{
    const char SIMULATED_PORTS_DIRECTORY_VARIABLE[] = "PELMORA_SIMULATED_PORTS_DIR";

    // Accepts hexadecimal with or without a 0x prefix, up to 0xFFFF: "0x0403" gives 1027, while
    // "0x" alone, "10000" or text that is not hexadecimal return false and leave identifier as it
    // was.
    bool parseIdentifier(const QString &text, quint16 &identifier)
    {
        QString digits = text.trimmed();
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            digits = digits.mid(2);
        bool isValid = false;
        const uint value = digits.toUInt(&isValid, 16);
        if (!isValid || digits.isEmpty() || value > 0xFFFF)
            return false;
        identifier = static_cast<quint16>(value);
        return true;
    }
}

SerialPortDescription::SerialPortDescription(const QSerialPortInfo &serialPortInfo)
    : _portName(serialPortInfo.portName())
    , _systemLocation(serialPortInfo.systemLocation())
    , _serialNumber(serialPortInfo.serialNumber())
    , _hasVendorIdentifier(serialPortInfo.hasVendorIdentifier())
    , _vendorIdentifier(serialPortInfo.vendorIdentifier())
    , _hasProductIdentifier(serialPortInfo.hasProductIdentifier())
    , _productIdentifier(serialPortInfo.productIdentifier())
{
}

QList<SerialPortDescription> SerialPortDescription::availablePorts()
{
    QList<SerialPortDescription> ports;
    const QList<QSerialPortInfo> realPorts = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &realPort : realPorts)
        ports.append(SerialPortDescription(realPort));

    const QString directoryPath = qEnvironmentVariable(SIMULATED_PORTS_DIRECTORY_VARIABLE);
    if (directoryPath.isEmpty())
        return ports;
    const QDir directory(directoryPath);
    const QFileInfoList files = directory.entryInfoList(QStringList() << QStringLiteral("*.port"), QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files)
    {
        // Only regular files: a link could make the program read anything.
        if (file.isSymLink() || !file.fileName().endsWith(QLatin1String(".port")))
            continue;
        const SerialPortDescription port = fromSimulatedPortFile(file.filePath());
        if (!port.isNull())
            ports.append(port);
    }
    return ports;
}

SerialPortDescription SerialPortDescription::fromSimulatedPortFile(const QString &filePath)
{
    SerialPortDescription port;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return port;
    // A description is a few short lines; anything larger is not one (read in part, its
    // last line could name a path cut short).
    const int maximumSize = 4096;
    // Reading one byte past the limit tells a file of exactly 4096 bytes, which is kept, from a
    // larger one, which is refused.
    const QByteArray content = file.read(maximumSize + 1);
    if (content.size() > maximumSize)
        return port;
    const QList<QByteArray> lines = content.split('\n');
    for (const QByteArray &line : lines)
    {
        // Only the first = separates, so a value may itself contain one: "path=/dev/pts/3" gives
        // key path and value /dev/pts/3. Lines without = and unknown keys are skipped, and a
        // repeated key keeps its last value.
        const int separatorIndex = line.indexOf('=');
        if (separatorIndex < 0)
            continue;
        const QString key = QString::fromUtf8(line.left(separatorIndex)).trimmed();
        const QString value = QString::fromUtf8(line.mid(separatorIndex + 1)).trimmed();
        if (key == QLatin1String("path"))
            port._systemLocation = value;
        else if (key == QLatin1String("usb_serial"))
            port._serialNumber = value;
        else if (key == QLatin1String("vendor_id"))
            port._hasVendorIdentifier = parseIdentifier(value, port._vendorIdentifier);
        else if (key == QLatin1String("product_id"))
            port._hasProductIdentifier = parseIdentifier(value, port._productIdentifier);
    }
    // Named as QSerialPortInfo names a port: its path below /dev ("pts/3").
    const QString devicePrefix = QStringLiteral("/dev/");
    // "/dev/pts/3" gives "pts/3", a path outside /dev keeps only its file name ("/tmp/vault" gives
    // "vault"), and a file without a path line leaves both empty.
    port._portName = port._systemLocation.startsWith(devicePrefix) ? port._systemLocation.mid(devicePrefix.size()) : QFileInfo(port._systemLocation).fileName();
    return port;
}
