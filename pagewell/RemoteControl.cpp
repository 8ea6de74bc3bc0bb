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

RemoteControl::RemoteControl()
    : QThread(nullptr)
{
}

RemoteControl::~RemoteControl()
{
    requestInterruption();
    wait();
}

void RemoteControl::run()
{
    RequestLineSplitter splitter;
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
            _emitCommands(splitter.finish());
            return;
        }

        const ssize_t count = read(STDIN_FILENO, buffer, qMin(available, READ_BUFFER_SIZE));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            _emitCommands(splitter.finish());
            return;
        }
        _emitCommands(splitter.append(buffer, count));
    }
}

void RemoteControl::_emitCommands(const QStringList &commands)
{
    for (const QString &command : commands)
        emit commandReceived(command);
}
