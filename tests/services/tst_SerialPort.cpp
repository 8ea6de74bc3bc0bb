// The serial layer takes only a terminal of its own: a regular file, a device that is
// no terminal, or the program's own terminal (its controlling terminal, /dev/tty) is
// refused before anything is written or configured; a terminal it took gets its
// settings back when it is closed.

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/SerialPort.h"
#include "services/Device.h"

namespace
{
    // A pseudo-terminal pair, both ends closed on destruction.
    struct PseudoTerminal
    {
        int masterDescriptor = -1;
        int slaveDescriptor = -1;
        QString slavePath;

        bool open()
        {
            char name[128] = {};
            if (openpty(&masterDescriptor, &slaveDescriptor, name, nullptr, nullptr) != 0)
                return false;
            slavePath = QString::fromLocal8Bit(name);
            return true;
        }

        ~PseudoTerminal()
        {
            if (slaveDescriptor >= 0)
                ::close(slaveDescriptor);
            if (masterDescriptor >= 0)
                ::close(masterDescriptor);
        }
    };

    // Settings a user's terminal might have: line editing, echo, 9600 bit/s.
    bool setCookedSettings(int descriptor)
    {
        termios settings;
        if (tcgetattr(descriptor, &settings) != 0)
            return false;
        settings.c_lflag |= ICANON | ECHO | ISIG;
        settings.c_oflag |= OPOST;
        settings.c_iflag |= ICRNL;
        settings.c_cc[VMIN] = 1;
        return cfsetispeed(&settings, B9600) == 0 && cfsetospeed(&settings, B9600) == 0 && tcsetattr(descriptor, TCSANOW, &settings) == 0;
    }

    bool isCooked(int descriptor)
    {
        termios settings;
        if (tcgetattr(descriptor, &settings) != 0)
            return false;
        return (settings.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG) && (settings.c_oflag & OPOST) != 0 && (settings.c_iflag & ICRNL) != 0 &&
               settings.c_cc[VMIN] == 1 && cfgetospeed(&settings) == B9600;
    }

    bool isRaw(int descriptor)
    {
        termios settings;
        if (tcgetattr(descriptor, &settings) != 0)
            return false;
        return (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (settings.c_oflag & OPOST) == 0 && settings.c_cc[VMIN] == 0 &&
               cfgetospeed(&settings) == B115200;
    }

    // Bytes waiting on the master side: what the port wrote to the terminal.
    int waitingBytesCount(int masterDescriptor)
    {
        const int flags = fcntl(masterDescriptor, F_GETFL);
        fcntl(masterDescriptor, F_SETFL, flags | O_NONBLOCK);
        char buffer[256];
        const ssize_t count = ::read(masterDescriptor, buffer, sizeof(buffer));
        fcntl(masterDescriptor, F_SETFL, flags);
        return count > 0 ? static_cast<int>(count) : 0;
    }
}

class tst_SerialPort : public QObject
{
    Q_OBJECT

private slots:
    void terminalSettingsComeBackAtClose()
    {
        PseudoTerminal terminal;
        QVERIFY(terminal.open());
        QVERIFY(setCookedSettings(terminal.slaveDescriptor));

        SerialPort port;
        QVERIFY(port.open(terminal.slavePath));
        QVERIFY(isRaw(terminal.slaveDescriptor));
        port.close();
        QVERIFY(isCooked(terminal.slaveDescriptor));

        // Also when the port goes with its object.
        {
            SerialPort otherPort;
            QVERIFY(otherPort.open(terminal.slavePath));
            QVERIFY(isRaw(terminal.slaveDescriptor));
        }
        QVERIFY(isCooked(terminal.slaveDescriptor));
    }

    void nonTerminalsAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("regular file") << QStringLiteral("regular");
        QTest::newRow("directory") << QStringLiteral(".");
        QTest::newRow("device that is no terminal") << QStringLiteral("/dev/null");
        QTest::newRow("missing") << QStringLiteral("missing");
    }

    void nonTerminalsAreRefused()
    {
        QFETCH(QString, path);
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        QFile regular(directory.filePath(QStringLiteral("regular")));
        QVERIFY(regular.open(QIODevice::WriteOnly));
        regular.close();
        const QString fullPath = path.startsWith('/') ? path : directory.filePath(path);

        SerialPort port;
        QVERIFY(!port.open(fullPath));
        QVERIFY(!port.isOpen());

        // A vault described on such a path is refused too, with nothing written there.
        QFile description(directory.filePath(QStringLiteral("VOLDX-FILE.port")));
        QVERIFY(description.open(QIODevice::WriteOnly));
        description.write(QStringLiteral("path=%1\nusb_serial=VOLDX-FILE\nvendor_id=0x0403\nproduct_id=0x6015\n").arg(fullPath).toUtf8());
        description.close();
        Device *pointerDevice = new Device(SerialPortDescription::fromSimulatedPortFile(description.fileName()));
        QCOMPARE(pointerDevice->open(), -1);
        pointerDevice->close();
        delete pointerDevice;
        QCOMPARE(QFileInfo(regular.fileName()).size(), 0);
    }

    // In a child process of its own session whose controlling terminal is a fresh
    // pseudo-terminal with a user's settings: neither /dev/tty nor the terminal's own
    // path is taken, nothing is written to it and its settings stay.
    void ownTerminalIsRefused_data()
    {
        QTest::addColumn<bool>("isThroughDevTty");
        QTest::newRow("/dev/tty") << true;
        QTest::newRow("the terminal's own path") << false;
    }

    void ownTerminalIsRefused()
    {
        QFETCH(bool, isThroughDevTty);
        PseudoTerminal terminal;
        QVERIFY(terminal.open());
        QVERIFY(setCookedSettings(terminal.slaveDescriptor));
        const QByteArray slavePath = terminal.slavePath.toLocal8Bit();

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0)
        {
            // Exit codes: 0 refused and untouched, 1 opened, 2 settings changed, 3 no set-up.
            if (setsid() < 0 || ioctl(terminal.slaveDescriptor, TIOCSCTTY, 0) != 0)
                _exit(3);
            SerialPort port;
            const bool isOpened = port.open(isThroughDevTty ? QStringLiteral("/dev/tty") : QString::fromLocal8Bit(slavePath));
            if (isOpened)
                _exit(1);
            _exit(isCooked(terminal.slaveDescriptor) ? 0 : 2);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(isCooked(terminal.slaveDescriptor));
        QCOMPARE(waitingBytesCount(terminal.masterDescriptor), 0);
    }
};

QTEST_GUILESS_MAIN(tst_SerialPort)
#include "tst_SerialPort.moc"
