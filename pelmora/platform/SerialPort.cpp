#include "SerialPort.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace
{
    // A write that makes no progress for this long counts as failed: the port is gone
    // or the peer stopped reading, and the program must not hang on it.
    constexpr int WRITE_STALL_TIMEOUT_MILLISECONDS = 3000;

    // The terminal this program was started from (also reached as /dev/tty), or one
    // of its standard streams: raw settings and vault requests there would reach the
    // user's own terminal.
    bool isOwnTerminal(int fileDescriptor, const struct stat &status)
    {
        if (tcgetsid(fileDescriptor) >= 0)
            return true;
        for (int standardDescriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        {
            struct stat standardStatus;
            if (isatty(standardDescriptor) && fstat(standardDescriptor, &standardStatus) == 0 && standardStatus.st_rdev == status.st_rdev)
                return true;
        }
        return false;
    }

    bool isUsableTerminal(int fileDescriptor)
    {
        struct stat status;
        if (fstat(fileDescriptor, &status) != 0 || !S_ISCHR(status.st_mode) || !isatty(fileDescriptor))
            return false;
        return !isOwnTerminal(fileDescriptor, status);
    }

    bool configureRaw(int fileDescriptor, const termios &currentSettings)
    {
        termios settings = currentSettings;
        cfmakeraw(&settings);
        settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
        settings.c_cflag |= CS8 | CLOCAL | CREAD;
        settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        if (cfsetispeed(&settings, B115200) != 0 || cfsetospeed(&settings, B115200) != 0)
            return false;
        return tcsetattr(fileDescriptor, TCSANOW, &settings) == 0;
    }
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(const QString &devicePath)
{
    close();
    const QByteArray path = QFile::encodeName(devicePath);
    if (path.isEmpty())
        return false;
    // Opening never waits for a modem line nor makes the port this program's
    // controlling terminal; nothing is written before it is known to be a usable terminal.
    _fileDescriptor = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (_fileDescriptor < 0)
        return false;

    // TIOCEXCL keeps other programs out; the lock also keeps out a second opener with
    // the privileges to ignore TIOCEXCL.
    if (!isUsableTerminal(_fileDescriptor) || flock(_fileDescriptor, LOCK_EX | LOCK_NB) != 0 || tcgetattr(_fileDescriptor, &_savedSettings) != 0 ||
        ioctl(_fileDescriptor, TIOCEXCL) != 0)
    {
        ::close(_fileDescriptor);
        _fileDescriptor = -1;
        return false;
    }
    _areSettingsSaved = true;
    if (!configureRaw(_fileDescriptor, _savedSettings))
    {
        close();
        return false;
    }

    // DTR and RTS stay low; a port without modem lines (a pseudo-terminal) refuses this harmlessly.
    const int modemLines = TIOCM_DTR | TIOCM_RTS;
    ioctl(_fileDescriptor, TIOCMBIC, &modemLines);
    // Bytes that arrived before this program opened the port belong to nobody.
    tcflush(_fileDescriptor, TCIFLUSH);
    return true;
}

void SerialPort::close()
{
    if (_fileDescriptor < 0)
        return;
    // The terminal goes back to the settings it had before it was opened here.
    if (_areSettingsSaved)
        tcsetattr(_fileDescriptor, TCSANOW, &_savedSettings);
    _areSettingsSaved = false;
    // The exclusive mode outlives this descriptor while another one (the simulator's)
    // keeps the terminal open: release it explicitly.
    ioctl(_fileDescriptor, TIOCNXCL);
    ::close(_fileDescriptor);
    _fileDescriptor = -1;
}

bool SerialPort::write(const void *pointerBuffer, int bytesCount)
{
    if (_fileDescriptor < 0 || bytesCount < 0)
        return false;
    const char *pointerPosition = static_cast<const char *>(pointerBuffer);
    int remainingBytesCount = bytesCount;
    QElapsedTimer stallTimer;
    stallTimer.start();
    while (remainingBytesCount > 0)
    {
        const ssize_t writtenBytesCount = ::write(_fileDescriptor, pointerPosition, static_cast<size_t>(remainingBytesCount));
        if (writtenBytesCount > 0)
        {
            pointerPosition += writtenBytesCount;
            remainingBytesCount -= static_cast<int>(writtenBytesCount);
            stallTimer.start();
            continue;
        }
        if (writtenBytesCount < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;

        const qint64 remainingMilliseconds = WRITE_STALL_TIMEOUT_MILLISECONDS - stallTimer.elapsed();
        if (remainingMilliseconds <= 0)
            return false;
        pollfd descriptor = {_fileDescriptor, POLLOUT, 0};
        if (poll(&descriptor, 1, static_cast<int>(remainingMilliseconds)) < 0 && errno != EINTR)
            return false;
        if ((descriptor.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            return false;
    }
    // A signal that interrupts the wait for the transmission is no failure of the port.
    int returnValue = tcdrain(_fileDescriptor);
    while (returnValue != 0 && errno == EINTR)
        returnValue = tcdrain(_fileDescriptor);
    return returnValue == 0;
}

int SerialPort::read(void *pointerBuffer, int bytesCount)
{
    if (_fileDescriptor < 0)
        return -1;
    const ssize_t readBytesCount = ::read(_fileDescriptor, pointerBuffer, static_cast<size_t>(bytesCount));
    if (readBytesCount > 0)
        return static_cast<int>(readBytesCount);
    if (readBytesCount < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;

    // With VMIN 0 an empty read also returns 0: only a hang-up tells an unplugged port apart.
    pollfd descriptor = {_fileDescriptor, POLLIN, 0};
    if (poll(&descriptor, 1, 0) > 0 && (descriptor.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
        return -1;
    return 0;
}

int SerialPort::waitForReadyRead(int timeoutMilliseconds)
{
    if (_fileDescriptor < 0)
        return -1;
    pollfd descriptor = {_fileDescriptor, POLLIN, 0};
    const int returnValue = poll(&descriptor, 1, timeoutMilliseconds);
    if (returnValue < 0)
        return errno == EINTR ? 0 : -1;
    if (returnValue == 0)
        return 0;
    if ((descriptor.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (descriptor.revents & POLLIN) == 0)
        return -1;
    return 1;
}
