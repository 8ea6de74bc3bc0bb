#ifndef SERIALPORT_H
#define SERIALPORT_H

#include <QString>

#include <termios.h>

// A serial port driven directly through POSIX termios: opened exclusively, raw
// 115200 bit/s 8N1 without flow control or character translation, reads that return
// at once with whatever is waiting. Only a terminal of its own is taken (never this
// program's controlling terminal or the terminal of its standard streams), and its
// settings are given back when it is closed.
class SerialPort
{
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    // Opens and configures the device at devicePath. False when it does not exist, is
    // no terminal or a terminal of this program's own, cannot be configured or is
    // already open elsewhere (the port is then closed, its settings as they were).
    bool open(const QString &devicePath);
    void close();
    bool isOpen() const { return _fileDescriptor >= 0; }

    // Writes the whole buffer, then waits until it has been transmitted. False on any
    // failure, including a port that stops taking bytes for several seconds.
    bool write(const void *pointerBuffer, int bytesCount);
    // Copies up to bytesCount waiting bytes without waiting: the number copied
    // (0 when none is waiting), -1 when the port failed or vanished.
    int read(void *pointerBuffer, int bytesCount);
    // Waits until bytes are waiting or timeoutMilliseconds has passed: 1 readable,
    // 0 timed out, -1 failure or hang-up with nothing left to read.
    int waitForReadyRead(int timeoutMilliseconds);

private:
    int _fileDescriptor = -1;
    termios _savedSettings = {};
    bool _areSettingsSaved = false;
};

#endif
