#ifndef REQUESTLINESPLITTER_H
#define REQUESTLINESPLITTER_H

#include <QByteArray>
#include <QStringList>

// Cuts the bytes read from standard input into page requests, one document path per
// line feed. A zero byte ends a request early; an empty request names no document and
// is dropped. An unfinished line longer than MAXIMUM_LINE_SIZE is no request: it is
// dropped, and so is everything up to the next line feed.
class RequestLineSplitter
{
public:
    static constexpr qsizetype MAXIMUM_LINE_SIZE = 64 * 1024;

    // The requests completed by these bytes, in order.
    QStringList append(const char *pointerBytes, qsizetype count);
    // The input has ended: an unfinished request is complete now.
    QStringList finish();

private:
    QByteArray _pendingLine;
    bool _isDroppingLine = false;

    void _appendUnfinished(const char *pointerBytes, qsizetype count);
    static void _appendRequest(QStringList &requests, const QByteArray &line);
};

#endif
