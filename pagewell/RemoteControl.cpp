#include "RemoteControl.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
    // How long one wait for input lasts: the longest a stop request waits for the thread.
    constexpr int POLL_TIMEOUT_MILLISECONDS = 250;
    constexpr int READ_BUFFER_SIZE = 1023;
}

RemoteControl::RemoteControl() : QThread(nullptr)
{
}

RemoteControl::~RemoteControl()
{
    requestInterruption();
    wait();
}

void RemoteControl::run()
{
    QByteArray pendingLine;
    char buffer[READ_BUFFER_SIZE];
    pollfd descriptor = {STDIN_FILENO, POLLIN, 0};

    while (!isInterruptionRequested())
    {
        const int returnValue = poll(&descriptor, 1, POLL_TIMEOUT_MILLISECONDS);
        if (returnValue < 0 && errno == EINTR)
            continue;
        if (returnValue < 0 || (descriptor.revents & POLLNVAL))
            return;
        if (returnValue == 0)
            continue;

        // Only as many bytes as are waiting are read, so the read returns at once.
        int available = 0;
        if (ioctl(STDIN_FILENO, FIONREAD, &available) < 0 || available <= 0)
        {
            // Readable or hung up with nothing waiting: the writer has gone. A last
            // request without its line feed is complete now.
            _emitCommand(pendingLine);
            return;
        }

        const ssize_t count = read(STDIN_FILENO, buffer, qMin(available, READ_BUFFER_SIZE));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            _emitCommand(pendingLine);
            return;
        }
        _processReceivedData(buffer, static_cast<int>(count), pendingLine);
    }
}

void RemoteControl::_processReceivedData(const char *pointerBuffer, int count, QByteArray &pendingLine)
{
    pendingLine.append(pointerBuffer, count);

    qsizetype lineStart = 0;
    qsizetype lineFeed = pendingLine.indexOf('\n');
    while (lineFeed >= 0)
    {
        _emitCommand(pendingLine.mid(lineStart, lineFeed - lineStart));
        lineStart = lineFeed + 1;
        lineFeed = pendingLine.indexOf('\n', lineStart);
    }
    pendingLine.remove(0, lineStart);
}

void RemoteControl::_emitCommand(const QByteArray &line)
{
    // A zero byte ends the request; an empty line names no document.
    const qsizetype zeroByte = line.indexOf('\0');
    const QByteArray path = zeroByte < 0 ? line : line.left(zeroByte);
    if (path.isEmpty())
        return;
    emit commandReceived(QString::fromUtf8(path));
}
