// Pagewell's splitting of standard input into page requests: the bytes cut into reads
// of any sizes give the same requests as one read, and no request holds a line feed or
// a zero byte, is empty or passes the line cap. The first byte seeds the read sizes.

#include <cstdint>
#include <cstdlib>

#include "RequestLineSplitter.h"

namespace
{
    QStringList splitInOneRead(const char *pointerBytes, qsizetype count)
    {
        RequestLineSplitter splitter;
        QStringList requests = splitter.append(pointerBytes, count);
        requests += splitter.finish();
        return requests;
    }

    QStringList splitInReads(const char *pointerBytes, qsizetype count, unsigned int readSizeSeed)
    {
        RequestLineSplitter splitter;
        QStringList requests;
        qsizetype offset = 0;
        while (offset < count)
        {
            readSizeSeed = readSizeSeed * 1103515245u + 12345u;
            const qsizetype readSize = std::min<qsizetype>(1 + (readSizeSeed >> 16) % 1023, count - offset);
            requests += splitter.append(pointerBytes + offset, readSize);
            offset += readSize;
        }
        requests += splitter.finish();
        return requests;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *pointerBytes = reinterpret_cast<const char *>(data + 1);
    const qsizetype count = static_cast<qsizetype>(size - 1);

    const QStringList requests = splitInOneRead(pointerBytes, count);
    if (splitInReads(pointerBytes, count, data[0]) != requests)
        std::abort();
    for (const QString &request : requests)
    {
        const QByteArray bytes = request.toUtf8();
        if (request.isEmpty() || request.contains(QLatin1Char('\n')) || request.contains(QChar(0)))
            std::abort();
        // Replacement characters can make the text longer than the bytes it came from.
        if (bytes.size() > 3 * RequestLineSplitter::MAXIMUM_LINE_SIZE)
            std::abort();
    }
    return 0;
}
