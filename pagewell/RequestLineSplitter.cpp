/*
 * Cuts chunks of input bytes into request lines, holding an unfinished line across calls. A line
 * that grows past MAXIMUM_LINE_SIZE is dropped as a whole, up to its line feed. finish ends the
 * input and gives back a last line that has no line feed.
 */
#include "RequestLineSplitter.h"

#include <cstring>

QStringList RequestLineSplitter::append(const char *pointerBytes, qsizetype count)
{
    QStringList requests;
    const char *pointerEnd = pointerBytes + count;
    while (pointerBytes < pointerEnd)
    {
        const char *pointerLineFeed = static_cast<const char *>(std::memchr(pointerBytes, '\n', pointerEnd - pointerBytes));
        if (pointerLineFeed == nullptr)
        {
            _appendUnfinished(pointerBytes, pointerEnd - pointerBytes);
            break;
        }
        // The line feed itself is not kept, and a line that was being dropped yields no request.
        _appendUnfinished(pointerBytes, pointerLineFeed - pointerBytes);
        if (!_isDroppingLine)
            _appendRequest(requests, _pendingLine);
        _pendingLine.clear();
        // After each line feed the next line starts empty and is no longer dropped.
        _isDroppingLine = false;
        pointerBytes = pointerLineFeed + 1;
    }
    return requests;
}

QStringList RequestLineSplitter::finish()
{
    QStringList requests;
    if (!_isDroppingLine)
        _appendRequest(requests, _pendingLine);
    _pendingLine.clear();
    _isDroppingLine = false;
    return requests;
}

void RequestLineSplitter::_appendUnfinished(const char *pointerBytes, qsizetype count)
{
    if (_isDroppingLine)
        return;
    // Once the limit is passed, the bytes already held are discarded as well, so a request is
    // never cut short.
    if (_pendingLine.size() + count <= MAXIMUM_LINE_SIZE)
    {
        _pendingLine.append(pointerBytes, count);
        return;
    }
    // A writer that never ends its line would otherwise fill the memory.
    _pendingLine.clear();
    _pendingLine.squeeze();
    _isDroppingLine = true;
}

void RequestLineSplitter::_appendRequest(QStringList &requests, const QByteArray &line)
{
    // Bytes after a zero byte are cut off, so an empty line, or one that begins with a zero byte,
    // gives no request.
    const qsizetype zeroByte = line.indexOf('\0');
    const QByteArray path = zeroByte < 0 ? line : line.left(zeroByte);
    if (!path.isEmpty())
        requests.append(QString::fromUtf8(path));
}
