// The reader of the ".port" files that announce simulated vaults: any content, read
// from a real file as the port list reads it.

#include <cstdint>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "platform/SerialPortDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir directory;
    static const QString filePath = directory.filePath(QStringLiteral("fuzz.port"));
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.close();

    const SerialPortDescription port = SerialPortDescription::fromSimulatedPortFile(filePath);
    // Only a description with a path may be offered for opening.
    if (port.isNull() != port.systemLocation().isEmpty())
        std::abort();
    return 0;
}
