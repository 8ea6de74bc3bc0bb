// The reader of the ".port" files that announce simulated vaults: any content, read
// from a real file as the port list reads it. A description it returns must name a
// path that a "path=" line of the file gives, and a file that went before it was read
// (a vault unplugged while the list is made) must yield none.
//
// The first byte says whether the file is removed before it is read (odd) or not.

#include <cstdint>
#include <cstdlib>

#include <QByteArrayList>
#include <QFile>
#include <QTemporaryDir>

#include "platform/SerialPortDescription.h"

namespace
{
    // The values of the file's "path" lines as a reader of the format sees them:
    // key and value trimmed, either side of the first '='.
    QStringList pathValues(const QByteArray &content)
    {
        QStringList values;
        for (const QByteArray &line : content.split('\n'))
        {
            const int separatorIndex = line.indexOf('=');
            if (separatorIndex >= 0 && QString::fromUtf8(line.left(separatorIndex)).trimmed() == QLatin1String("path"))
                values.append(QString::fromUtf8(line.mid(separatorIndex + 1)).trimmed());
        }
        return values;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static QTemporaryDir directory;
    static const QString filePath = directory.filePath(QStringLiteral("fuzz.port"));
    const QByteArray content(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(content);
    file.close();
    const bool isRemoved = (data[0] & 1) != 0;
    if (isRemoved && !QFile::remove(filePath))
        std::abort();

    const SerialPortDescription port = SerialPortDescription::fromSimulatedPortFile(filePath);
    if (port.isNull())
        return 0;
    if (isRemoved)
        std::abort();
    // The reader's text mode drops every CR, wherever it stands: so does the check.
    if (!pathValues(QByteArray(content).replace('\r', QByteArray())).contains(port.systemLocation()))
        std::abort();
    return 0;
}
