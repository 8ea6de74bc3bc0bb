/*
 * Runs one VaultSimulator process per object and reads back what it leaves on disk. Each vault
 * keeps its state file and command log in its own temporary directory, and its port file in a
 * directory shared by the whole process. start() builds the command line, points the environment
 * variable at the shared directory and waits for the port file; stop() ends the process. The log
 * and state readers parse the files again on each call, so they see the latest written contents.
 */
#include "SimulatedVault.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>

namespace
{
    QString fileNameFor(const QString &usbSerialNumber)
    {
        // Anything but letters, digits, '.', '_' and '-' becomes '_', so the serial number "a b/c"
        // gives the port file name "a_b_c" and a '/' cannot reach into another directory.
        return QString(usbSerialNumber).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    }
}

SimulatedVault::SimulatedVault(const QString &usbSerialNumber)
    : _usbSerialNumber(usbSerialNumber)
{
    // Simulator error output reaches the test's own error output; standard output is discarded.
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.setStandardOutputFile(QProcess::nullDevice());
    // A test that crashes must not leave its vault running: the orphan would keep the
    // test's error output open and the test runner would wait for it until its time-out.
    _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

SimulatedVault::~SimulatedVault()
{
    stop();
}

QString SimulatedVault::portsDirectory()
{
    // One directory for the whole process, created on the first call and removed at exit, so every
    // vault registers beside the others and a device listing sees them all.
    static QTemporaryDir directory;
    return directory.path();
}

bool SimulatedVault::start(const QStringList &arguments)
{
    // A second start() while running, or a temporary directory that could not be created, fails at
    // once without starting anything.
    if (isRunning() || !_directory.isValid())
        return false;
    const QString directory = portsDirectory();
    qputenv("PELMORA_SIMULATED_PORTS_DIR", QFile::encodeName(directory));

    QStringList allArguments = {
        QStringLiteral("--state"),      stateFilePath(),  QStringLiteral("--ports-dir"), directory,
        QStringLiteral("--usb-serial"), _usbSerialNumber, QStringLiteral("--log"),       _directory.filePath(QStringLiteral("commands.log"))};
    // Without an explicit --baud the simulator gets --baud 0; the caller's arguments come after
    // the fixed ones.
    if (!arguments.contains(QStringLiteral("--baud")))
        allArguments << QStringLiteral("--baud") << QStringLiteral("0");
    allArguments << arguments;
    _process.start(QStringLiteral(VAULT_SIMULATOR_PATH), allArguments);
    if (!_process.waitForStarted(10000))
        return false;

    const QDeadlineTimer deadline(10000);
    // waitForFinished(10) paces the loop by 10 ms and also catches a simulator that exited before
    // writing its port file; that counts as a failed start, as does 10 s without the file.
    while (!QFile::exists(portFilePath()))
    {
        if (deadline.hasExpired() || _process.state() == QProcess::NotRunning || _process.waitForFinished(10))
            return false;
    }
    return true;
}

void SimulatedVault::stop()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    _process.terminate();
    // The port file is removed here only after SIGKILL, since a killed process gets no chance to
    // run its own cleanup.
    if (!_process.waitForFinished(10000))
    {
        _process.kill();
        _process.waitForFinished(5000);
        QFile::remove(portFilePath());
    }
}

bool SimulatedVault::isRunning() const
{
    return _process.state() != QProcess::NotRunning;
}

bool SimulatedVault::waitForExit(int timeoutMilliseconds)
{
    if (_process.state() == QProcess::NotRunning)
        return true;
    return _process.waitForFinished(timeoutMilliseconds);
}

QString SimulatedVault::stateFilePath() const
{
    return _directory.filePath(QStringLiteral("vault.state"));
}

QString SimulatedVault::portFilePath() const
{
    return portsDirectory() + QLatin1Char('/') + fileNameFor(_usbSerialNumber) + QStringLiteral(".port");
}

QString SimulatedVault::devicePath() const
{
    QFile file(portFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines)
    {
        // The pseudo-terminal path follows "path=" on its own line, and mid(5) skips those five
        // characters; a missing file or line gives an empty path.
        if (line.startsWith("path="))
            return QString::fromUtf8(line.mid(5));
    }
    return QString();
}

QString SimulatedVault::logText() const
{
    QFile file(_directory.filePath(QStringLiteral("commands.log")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList SimulatedVault::commandLog() const
{
    QStringList commands;
    const QStringList lines = logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
    {
        // Lines starting with '*' are event annotations, not commands.
        if (!line.startsWith(QLatin1Char('*')))
            commands.append(line);
    }
    return commands;
}

QList<QByteArray> SimulatedVault::requests(const QString &kind) const
{
    QList<QByteArray> result;
    const QStringList commands = commandLog();
    for (const QString &line : commands)
    {
        if (!line.startsWith(kind + QLatin1Char(' ')))
            continue;
        // The hexadecimal bytes end where a "+256 data bytes" or "[...]" note begins.
        QString hex = line.mid(kind.size() + 1);
        const int noteIndex = hex.indexOf(QRegularExpression(QStringLiteral("[+\\[]")));
        if (noteIndex >= 0)
            hex.truncate(noteIndex);
        result.append(QByteArray::fromHex(hex.toLatin1()));
    }
    return result;
}

QByteArray SimulatedVault::memory(int memoryIndex) const
{
    // Only memory 0 and memory 1 exist; any other index gives an empty array without reading the
    // file.
    if (memoryIndex < 0 || memoryIndex > 1)
        return QByteArray();
    return _readState().memories[memoryIndex];
}

QByteArray SimulatedVault::nameField() const
{
    return _readState().nameField;
}

QByteArray SimulatedVault::backupDisableFlag() const
{
    return QByteArray(1, static_cast<char>(_readState().backupDisableFlag));
}

int SimulatedVault::ledMode() const
{
    return _readState().ledMode;
}

VaultState SimulatedVault::_readState() const
{
    VaultState state;
    QString errorMessage;
    // The error message is dropped, so a missing or unreadable state file yields whatever state
    // load() leaves in a default VaultState.
    state.load(stateFilePath(), errorMessage);
    return state;
}
