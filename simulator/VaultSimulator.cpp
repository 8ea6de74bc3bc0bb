/*
 * Plays a vault's firmware on a pseudo-terminal. run() installs the stop handlers, opens the
 * terminal in packet mode and publishes a .port description, then loops on ppoll. Bytes read land
 * in _input and are cut into requests by each command code's fixed size. Each request is checked
 * against the FaultPlan, executed against the shared VaultState, and its answer is queued as an
 * OutputSegment that _transmit releases at the wire speed. An unplug, whether planned or on stop,
 * saves dirty state, removes the port file and closes both terminal ends, which ends the loop;
 * prepare() must run before run().
 */
#include "VaultSimulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace
{
    // Leads every request, and is also the acknowledge byte that accepted commands answer.
    constexpr unsigned char MAGIC = 0xA5;
    // Sent in place of the acknowledge when the plan asks for a wrong one.
    constexpr unsigned char WRONG_ACKNOWLEDGE = 0x5A;
    // Answered to a request whose argument the firmware does not accept.
    constexpr unsigned char REFUSED = 0x00;
    // A write-block request carries this many data bytes after its code and two-byte index;
    // indexes at or above BLOCKS_COUNT are refused.
    constexpr int BLOCK_SIZE = 256;
    constexpr int BLOCKS_COUNT = 512;
    // Paced answers leave in packets of this size, as a USB serial bridge sends them.
    constexpr int PACED_PACKET_SIZE = 62;
    // The host stopped reading: an answer that cannot move for this long is dropped.
    constexpr double OUTPUT_STALL_SECONDS = 2.0;
    // Written blocks reach the state file once the host has been quiet this long.
    constexpr double STATE_FLUSH_IDLE_SECONDS = 0.2;
    constexpr double EARLY_WAKE_SECONDS = 0.001;

    // The only state the signal handler touches; run() tests it once per loop pass, and ppoll
    // returns with EINTR when a handled signal arrives.
    volatile sig_atomic_t isStopRequested = 0;

    void requestStop(int)
    {
        isStopRequested = 1;
    }

    // Every timestamp the simulator compares (wire end times, stall start, last input) comes from
    // this monotonic clock, so they share one origin and never jump with the wall clock.
    double monotonicSeconds()
    {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

    // Fixed request layout per command code. requestSize counts the magic and code bytes, because
    // requests carry no length field and are cut by this size alone.
    struct CommandShape
    {
        unsigned char code;
        FaultPlan::Kind kind;
        int requestSize;
    };

    // Only these ten codes are known. Example: a write-block request is 2 header bytes, a 2-byte
    // block index and 256 data bytes, 260 in all.
    const CommandShape COMMAND_SHAPES[] = {{0x00, FaultPlan::KIND_READ_VERSIONS, 2},
                                           {0x01, FaultPlan::KIND_SET_LED_MODE, 3},
                                           {0x02, FaultPlan::KIND_SELECT_MEMORY, 3},
                                           {0x04, FaultPlan::KIND_WRITE_BLOCK, 4 + BLOCK_SIZE},
                                           {0x05, FaultPlan::KIND_READ_MEMORY, 2},
                                           {0x06, FaultPlan::KIND_READ_SERIAL_NUMBER, 2},
                                           {0x08, FaultPlan::KIND_READ_NAME, 2},
                                           {0x09, FaultPlan::KIND_WRITE_NAME, 2 + VaultState::NAME_FIELD_SIZE},
                                           {0x0A, FaultPlan::KIND_READ_BACKUP_DISABLE_FLAG, 3},
                                           {0x0B, FaultPlan::KIND_WRITE_BACKUP_DISABLE_FLAG, 4}};

    // Linear search over the table; nullptr marks an unknown code.
    const CommandShape *findShape(unsigned char code)
    {
        for (const CommandShape &shape : COMMAND_SHAPES)
        {
            if (shape.code == code)
                return &shape;
        }
        return nullptr;
    }

    QByteArray oneByte(unsigned char value)
    {
        return QByteArray(1, static_cast<char>(value));
    }
}

VaultSimulator::VaultSimulator(const Settings &settings, VaultState &state, const FaultPlan &faultPlan)
    : _settings(settings)
    , _state(state)
    , _faultPlan(faultPlan)
{
    // Ten bit times per byte, as with 8N1 framing, so 115200 baud gives 11520 bytes per second; a
    // rate of zero or below leaves _bytesPerSecond at or under zero, which turns pacing off.
    _bytesPerSecond = settings.baudRate / 10.0;
}

VaultSimulator::~VaultSimulator()
{
    // After an unplug the descriptors are already -1 and the port path is empty, so nothing here
    // is done twice.
    _unregisterPort();
    if (_masterDescriptor >= 0)
        ::close(_masterDescriptor);
    if (_slaveDescriptor >= 0)
        ::close(_slaveDescriptor);
    if (_pointerLogFile != nullptr)
        std::fclose(_pointerLogFile);
}

bool VaultSimulator::prepare(QString &errorMessage)
{
    if (!_settings.logFilePath.isEmpty())
    {
        // Opened with "w": a log already at this path is truncated.
        _pointerLogFile = std::fopen(QFile::encodeName(_settings.logFilePath).constData(), "w");
        if (_pointerLogFile == nullptr)
        {
            errorMessage = QStringLiteral("cannot write the log %1").arg(_settings.logFilePath);
            return false;
        }
    }
    QDir directory(_settings.portsDirectory);
    // mkpath(".") also creates any missing parent directories.
    if (!directory.exists() && !directory.mkpath(QStringLiteral(".")))
    {
        errorMessage = QStringLiteral("cannot create the ports directory %1").arg(_settings.portsDirectory);
        return false;
    }
    if (!QFileInfo(directory.absolutePath()).isWritable())
    {
        errorMessage = QStringLiteral("cannot write in the ports directory %1").arg(_settings.portsDirectory);
        return false;
    }
    return true;
}

int VaultSimulator::run()
{
    // Before the port is registered: a stop requested the moment the port file
    // appears must still remove it.
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Ignored so that a broken write cannot end the process; _transmit handles write errors
    // itself.
    signal(SIGPIPE, SIG_IGN);
    // If registration fails, the terminal stays open until the destructor closes it.
    if (!_openTerminal() || !_registerPort())
        return 1;
    // Paced answers are timed to the microsecond; the default 50 us timer slack would
    // make every acknowledge late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    _log(QStringLiteral("* started %1 on %2").arg(_settings.usbSerialNumber, _slavePath));
    // Flushed at once, because stdout sent into a pipe is fully buffered and a reader would
    // otherwise not see the line until exit.
    std::printf("VaultSimulator: vault %s on %s, registered as %s\n", qPrintable(_settings.usbSerialNumber), qPrintable(_slavePath), qPrintable(_portFilePath));
    std::fflush(stdout);

    // Each pass waits for input, reads what arrived, releases the answer bytes now due, and saves
    // the state once the host has gone quiet.
    while (isStopRequested == 0 && !_isUnplugged)
    {
        const double now = monotonicSeconds();
        pollfd descriptor = {_masterDescriptor, POLLIN, 0};
        // POLLOUT is asked for only during a stall; the master is nearly always writable, so
        // asking for it otherwise would make ppoll return at once and spin.
        if (_outputStallStartTime >= 0)
            descriptor.events |= POLLOUT;
        const timespec timeout = _pollTimeout(now);
        const int returnValue = ppoll(&descriptor, 1, &timeout, nullptr);
        // EINTR from a stop signal falls through to the loop test, which then ends the loop; any
        // other error leaves the loop too.
        if (returnValue < 0 && errno != EINTR)
            break;
        const double afterPoll = monotonicSeconds();
        if (returnValue > 0 && (descriptor.revents & POLLIN) != 0)
            _receive(afterPoll);
        // Called on every pass, timeouts included, because paced bytes become due with time and
        // not with events.
        _transmit(monotonicSeconds());
        // Block writes only mark the state dirty. The save waits until no answer is pending and
        // 0.2 s have passed since the last input, so a run of block writes is saved together.
        if (_isStateDirty && _output.empty() && afterPoll - _lastInputTime >= STATE_FLUSH_IDLE_SECONDS)
            _saveState();
    }
    // A stop, or a ppoll error, is handled as an unplug: the state is saved, the port file removed
    // and the terminal closed.
    if (!_isUnplugged)
        _unplug(QStringLiteral("stopped"));
    return 0;
}

bool VaultSimulator::_openTerminal()
{
    char slaveName[256] = {};
    if (openpty(&_masterDescriptor, &_slaveDescriptor, slaveName, nullptr, nullptr) != 0)
    {
        std::perror("VaultSimulator: openpty");
        return false;
    }
    _slavePath = QString::fromLocal8Bit(slaveName);
    // The simulator keeps the terminal's other side open, so that the host closing
    // its end is no hang-up for the simulator and the vault stays pluggable.
    termios settings;
    // Raw mode with VMIN and VTIME at zero: no echo, line editing or character translation touches
    // the protocol bytes.
    tcgetattr(_masterDescriptor, &settings);
    cfmakeraw(&settings);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    tcsetattr(_masterDescriptor, TCSANOW, &settings);
    // Packet mode reports the host flushing its input, which it does when it opens the port.
    const int isPacketMode = 1;
    ioctl(_masterDescriptor, TIOCPKT, &isPacketMode);
    // Non-blocking, so read and write return EAGAIN instead of hanging when there is nothing to
    // read or no room.
    fcntl(_masterDescriptor, F_SETFL, fcntl(_masterDescriptor, F_GETFL) | O_NONBLOCK);
    // Close-on-exec keeps both ends out of any program this process starts.
    fcntl(_masterDescriptor, F_SETFD, FD_CLOEXEC);
    fcntl(_slaveDescriptor, F_SETFD, FD_CLOEXEC);
    return true;
}

bool VaultSimulator::_registerPort()
{
    const QDir directory(_settings.portsDirectory);
    // One key=value per line. The vendor and product lines appear only when set, and pid is this
    // process's.
    QString content = QStringLiteral("path=%1\nusb_serial=%2\n").arg(_slavePath, _settings.usbSerialNumber);
    if (!_settings.vendorIdentifier.isEmpty())
        content += QStringLiteral("vendor_id=%1\n").arg(_settings.vendorIdentifier);
    if (!_settings.productIdentifier.isEmpty())
        content += QStringLiteral("product_id=%1\n").arg(_settings.productIdentifier);
    content += QStringLiteral("pid=%1\n").arg(getpid());

    // Written aside and renamed, so that a reader never sees half a description.
    const QString filePath = directory.absoluteFilePath(_settings.portFileName + QStringLiteral(".port"));
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
    {
        std::fprintf(stderr, "VaultSimulator: cannot write %s\n", qPrintable(filePath));
        return false;
    }
    // Remembered only after the commit, so a failed registration leaves nothing for
    // _unregisterPort to remove.
    _portFilePath = filePath;
    return true;
}

void VaultSimulator::_unregisterPort()
{
    // The path is cleared after removal, so the call from _unplug and the later one from the
    // destructor remove the file once.
    if (_portFilePath.isEmpty())
        return;
    QFile::remove(_portFilePath);
    _portFilePath.clear();
}

void VaultSimulator::_receive(double now)
{
    // Packet mode: a leading 0 marks data, anything else is a status byte.
    char buffer[4097];
    const ssize_t readBytesCount = ::read(_masterDescriptor, buffer, sizeof(buffer));
    // No bytes or a read error: nothing to do until the next poll.
    if (readBytesCount <= 0)
        return;
    if (buffer[0] != TIOCPKT_DATA)
    {
        // Only the flush of the host's input starts a new session; other status bits are ignored.
        if ((buffer[0] & TIOCPKT_FLUSHREAD) != 0)
            _startSession();
        return;
    }
    const int dataBytesCount = static_cast<int>(readBytesCount) - 1;
    _input.append(buffer + 1, dataBytesCount);
    _lastInputTime = now;
    // The bytes cross the wire one after the other: a request is complete only when
    // its last byte would have arrived.
    if (_bytesPerSecond > 0)
        _receiveWireEndTime = qMax(_receiveWireEndTime, now) + dataBytesCount / _bytesPerSecond;
    else
        _receiveWireEndTime = now;
    _processInput(now);
}

void VaultSimulator::_startSession()
{
    // The host flushes what is waiting when it opens the port: what the vault still
    // had to say belongs to a connection that is gone, as does half a request.
    QString line = QStringLiteral("* host flushed its input (port opened)");
    if (!_output.empty() || !_input.isEmpty())
        line += QStringLiteral(": dropped a pending answer and %1 request bytes").arg(_input.size());
    _output.clear();
    _input.clear();
    _outputStallStartTime = -1;
    _log(line);
}

void VaultSimulator::_processInput(double now)
{
    // Takes as many complete requests as _input holds and leaves a partial one for a later read.
    while (!_input.isEmpty() && !_isUnplugged)
    {
        const unsigned char first = static_cast<unsigned char>(_input[0]);
        // Bytes before a magic are dropped one at a time, so parsing picks up again at the next
        // magic.
        if (first != MAGIC)
        {
            _log(QStringLiteral("* discarded byte %1").arg(first, 2, 16, QLatin1Char('0')));
            _input.remove(0, 1);
            continue;
        }
        // Only the magic so far: wait for the code byte.
        if (_input.size() < 2)
            return;
        const unsigned char code = static_cast<unsigned char>(_input[1]);
        const CommandShape *pointerShape = findShape(code);
        if (pointerShape == nullptr)
        {
            _log(QStringLiteral("* unknown command %1 (no answer)").arg(code, 2, 16, QLatin1Char('0')));
            // Only the magic and code are dropped; any argument bytes that followed are then
            // discarded one by one unless one of them equals the magic.
            _input.remove(0, 2);
            continue;
        }
        // Incomplete request: kept until more bytes arrive.
        if (_input.size() < pointerShape->requestSize)
            return;
        const QByteArray request = _input.left(pointerShape->requestSize);
        _input.remove(0, pointerShape->requestSize);
        // An answer may not start before the request's last byte would have crossed the wire. The
        // receive end time covers everything read so far.
        _handleRequest(pointerShape->kind, request, qMax(now, _receiveWireEndTime));
    }
}

void VaultSimulator::_handleRequest(FaultPlan::Kind kind, const QByteArray &request, double readyTime)
{
    // Counts every parsed request, answered or not, so silent and suppressed commands also advance
    // the silence count and the occurrence numbers.
    _commandsCount++;
    // Occurrences start at 1 for the first command of each kind, matching the plan's numbering.
    const int occurrence = ++_kindCounts[kind];
    QString line = FaultPlan::kindName(kind) + QLatin1Char(' ');
    // Block writes log only the magic, code and index bytes; other requests are logged whole as
    // hex.
    if (kind == FaultPlan::KIND_WRITE_BLOCK)
        line += QString::fromLatin1(request.left(4).toHex(' ')) + QStringLiteral(" +256 data bytes");
    else
        line += QString::fromLatin1(request.toHex(' '));

    // Example: with 3, the fourth command and every later one are only logged, never executed or
    // answered.
    if (_faultPlan.silentAfterCommandsCount >= 0 && _commandsCount > _faultPlan.silentAfterCommandsCount)
    {
        _log(line + QStringLiteral(" [silent]"));
        return;
    }
    // Checks run in order: silence, no answer, wrong acknowledge, then unplug on a block write.
    // The first that applies wins, and in each of these cases the command is not executed.
    const FaultPlan::Action action = _faultPlan.actionFor(kind, occurrence);
    if (action.isAnswerSuppressed)
    {
        _log(line + QStringLiteral(" [fault: no answer]"));
        return;
    }
    if (action.isAcknowledgeWrong)
    {
        _log(line + QStringLiteral(" [fault: wrong acknowledge]"));
        QByteArray answer = oneByte(WRONG_ACKNOWLEDGE);
        // A flag read answers an acknowledge plus the flag byte, so the faulty answer keeps that
        // two-byte length.
        if (kind == FaultPlan::KIND_READ_BACKUP_DISABLE_FLAG)
            answer.append(static_cast<char>(_state.backupDisableFlag));
        _queueAnswer(answer, readyTime, false);
        return;
    }

    // Compared before the write is applied. With a count of 2, the third write-block unplugs and
    // its data is never stored; -1 never matches, since the counter starts at 0.
    if (kind == FaultPlan::KIND_WRITE_BLOCK && _writtenBlocksCount == _faultPlan.unplugAfterWrittenBlocksCount)
    {
        _log(line + QStringLiteral(" [fault: unplug after %1 blocks]").arg(_writtenBlocksCount));
        _unplug(QStringLiteral("unplugged (fault)"));
        return;
    }

    QString note;
    QByteArray answer = _execute(kind, request, note);
    // -1 means no cut, and a limit at or above the answer's size leaves the answer whole.
    if (action.answerBytesLimit >= 0 && action.answerBytesLimit < answer.size())
    {
        answer.truncate(action.answerBytesLimit);
        note += QStringLiteral(" [fault: answer cut to %1 bytes]").arg(action.answerBytesLimit);
    }
    bool isUnplugAfter = false;
    // The read counter advances only while an unplug after a read is planned, and it counts reads
    // of both memories together.
    if (kind == FaultPlan::KIND_READ_MEMORY && _faultPlan.unplugAfterReadBytesCount >= 0 && ++_memoryReadsCount == _faultPlan.unplugDuringReadNumber)
    {
        // Example: with 100 bytes planned, a full memory answer is cut to 100 bytes, and the
        // segment is flagged so that the terminal closes once they are sent.
        answer.truncate(qMin(static_cast<int>(answer.size()), _faultPlan.unplugAfterReadBytesCount));
        isUnplugAfter = true;
        note += QStringLiteral(" [fault: unplug after %1 bytes]").arg(answer.size());
    }
    _log(line + note);
    _queueAnswer(answer, readyTime, isUnplugAfter);
}

QByteArray VaultSimulator::_execute(FaultPlan::Kind kind, const QByteArray &request, QString &note)
{
    // The third request byte where there is one, else 0; only the LED mode and memory selection
    // read it.
    const unsigned char argument = request.size() > 2 ? static_cast<unsigned char>(request[2]) : 0;
    switch (kind)
    {
        case FaultPlan::KIND_READ_VERSIONS:
        {
            QByteArray answer;
            // Two 16-bit versions, each high byte first: four bytes and no acknowledge.
            answer.append(static_cast<char>(_state.hardwareVersion >> 8)).append(static_cast<char>(_state.hardwareVersion & 0xFF));
            answer.append(static_cast<char>(_state.firmwareVersion >> 8)).append(static_cast<char>(_state.firmwareVersion & 0xFF));
            return answer;
        }
        case FaultPlan::KIND_SET_LED_MODE:
            // Only modes 1 to 3 are accepted; a refused request leaves the state unchanged.
            if (argument < 1 || argument > 3)
            {
                note = QStringLiteral(" [refused]");
                return oneByte(REFUSED);
            }
            _state.ledMode = argument;
            _isStateDirty = true;
            return oneByte(MAGIC);
        case FaultPlan::KIND_SELECT_MEMORY:
            if (argument > 1)
            {
                note = QStringLiteral(" [refused]");
                return oneByte(REFUSED);
            }
            // Not saved with the state: the selection starts at memory 0 in each run, and later
            // block writes and memory reads use it.
            _selectedMemory = argument;
            return oneByte(MAGIC);
        case FaultPlan::KIND_WRITE_BLOCK:
        {
            // The block index is big-endian in bytes 2 and 3. Example: 0x01 0x02 gives 258,
            // written from offset 66048.
            const int blockIndex = (static_cast<unsigned char>(request[2]) << 8) | static_cast<unsigned char>(request[3]);
            if (blockIndex >= BLOCKS_COUNT)
            {
                note = QStringLiteral(" [refused]");
                return oneByte(REFUSED);
            }
            // Exactly BLOCK_SIZE bytes replace BLOCK_SIZE bytes, since the fixed request size
            // leaves 256 bytes after byte 4; the memory's size does not change.
            _state.memories[_selectedMemory].replace(blockIndex * BLOCK_SIZE, BLOCK_SIZE, request.mid(4));
            _isStateDirty = true;
            // Counts only applied writes; refused ones do not advance the unplug-after-blocks
            // count.
            _writtenBlocksCount++;
            return oneByte(MAGIC);
        }
        case FaultPlan::KIND_READ_MEMORY:
        {
            // A copy, so flipped bytes change only this answer and never the stored memory. The
            // answer is the whole memory, with no acknowledge.
            QByteArray answer = _state.memories[_selectedMemory];
            // Per-memory read number, from 1, used by the flipped-byte entries. It is separate
            // from the count over both memories that the unplug uses.
            const int occurrence = ++_memoryReadCounts[_selectedMemory];
            const QList<int> offsets = _faultPlan.flippedOffsets(_selectedMemory, occurrence);
            for (int offset : offsets)
            {
                // Bitwise inversion: for example, 0x3C becomes 0xC3.
                answer[offset] = static_cast<char>(~static_cast<unsigned char>(answer[offset]));
                note += QStringLiteral(" [fault: byte %1 flipped]").arg(offset);
            }
            return answer;
        }
        case FaultPlan::KIND_READ_SERIAL_NUMBER:
            // Both fields are answered as stored, with no acknowledge.
            return _state.serialNumberField;
        case FaultPlan::KIND_READ_NAME:
            return _state.nameField;
        case FaultPlan::KIND_WRITE_NAME:
            // The fixed request size makes this exactly NAME_FIELD_SIZE bytes. Name and flag
            // writes save at once instead of waiting for the idle flush.
            _state.nameField = request.mid(2);
            _saveState();
            return oneByte(MAGIC);
        case FaultPlan::KIND_READ_BACKUP_DISABLE_FLAG:
            return oneByte(MAGIC) + oneByte(_state.backupDisableFlag);
        case FaultPlan::KIND_WRITE_BACKUP_DISABLE_FLAG:
            // Byte 3 holds the new flag; byte 2 is not read.
            _state.backupDisableFlag = static_cast<unsigned char>(request[3]);
            _saveState();
            return oneByte(MAGIC);
        // Not a command kind; it falls through to an empty answer.
        case FaultPlan::KINDS_COUNT:
            break;
    }
    return QByteArray();
}

void VaultSimulator::_queueAnswer(const QByteArray &answer, double readyTime, bool isUnplugAfter)
{
    // Answers go out back to back. Example at 11520 bytes/s: a 1-byte acknowledge ready at 5.0,
    // queued behind an answer ending at 5.3, starts at 5.3 and ends at about 5.30009.
    const double startTime = qMax(readyTime, _transmitWireEndTime);
    if (_bytesPerSecond > 0)
        _transmitWireEndTime = startTime + answer.size() / _bytesPerSecond;
    _output.push_back(OutputSegment{answer, 0, startTime, isUnplugAfter});
    // Tried at once, so an unpaced answer, or a paced one already due, leaves without waiting for
    // the next loop pass.
    _transmit(monotonicSeconds());
}

void VaultSimulator::_transmit(double now)
{
    while (!_output.empty() && !_isUnplugged)
    {
        OutputSegment &segment = _output.front();
        const int size = static_cast<int>(segment.data.size());
        int allowedBytesCount = size;
        if (_bytesPerSecond > 0)
        {
            // The bytes the wire could have carried since the segment's start time, capped at its
            // size and never negative.
            allowedBytesCount = static_cast<int>(qMin(static_cast<double>(size), qMax(0.0, (now - segment.startTime) * _bytesPerSecond)));
            // Whole packets only, except the answer's last one.
            const int packetSize = qMin(PACED_PACKET_SIZE, size - segment.sentBytesCount);
            // Example at 11520 bytes/s: a 200-byte answer leaves as 62, 62 and 62 bytes, each once
            // due (about 5.4 ms apart), and then the last 14 bytes once all 200 are due.
            if (allowedBytesCount - segment.sentBytesCount < packetSize && allowedBytesCount < size)
                return;
        }
        const int pendingBytesCount = allowedBytesCount - segment.sentBytesCount;
        // A host that has just opened the port flushed its input: take that notice
        // before sending more, or the new connection gets the old one's answer.
        if (pendingBytesCount > 0 && _isHostFlushPending())
            return;
        if (pendingBytesCount > 0)
        {
            const ssize_t writtenBytesCount =
                ::write(_masterDescriptor, segment.data.constData() + segment.sentBytesCount, static_cast<size_t>(pendingBytesCount));
            if (writtenBytesCount < 0)
            {
                // EAGAIN means the terminal buffer is full because the host is not reading. Any
                // other error ends the run as an unplug.
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                {
                    _unplug(QStringLiteral("terminal failed"));
                    return;
                }
                if (_outputStallStartTime < 0)
                    _outputStallStartTime = now;
                // After 2 s without progress the whole queue is dropped, and the log counts the
                // bytes left in the front segment.
                if (now - _outputStallStartTime >= OUTPUT_STALL_SECONDS)
                {
                    _log(QStringLiteral("* host stopped reading: %1 answer bytes dropped").arg(size - segment.sentBytesCount));
                    _output.clear();
                    _outputStallStartTime = -1;
                }
                return;
            }
            // Any progress restarts the stall timer.
            _outputStallStartTime = -1;
            segment.sentBytesCount += static_cast<int>(writtenBytesCount);
        }
        // Partly sent: the rest waits for more time or more room.
        if (segment.sentBytesCount < size)
            return;
        const bool isUnplugAfter = segment.isUnplugAfter;
        _output.pop_front();
        if (isUnplugAfter)
        {
            // Acted on only after the segment's last byte is written, so the host receives the cut
            // answer before the hang-up.
            _waitUntilHostHasRead();
            _unplug(QStringLiteral("unplugged (fault)"));
        }
    }
}

bool VaultSimulator::_isHostFlushPending() const
{
    // In packet mode a status byte waiting to be read shows as priority data.
    pollfd descriptor = {_masterDescriptor, POLLPRI, 0};
    // Zero timeout: this only checks and never waits.
    return poll(&descriptor, 1, 0) > 0 && (descriptor.revents & POLLPRI) != 0;
}

timespec VaultSimulator::_pollTimeout(double now) const
{
    // 0.2 s when nothing is due sooner, so the idle flush and the stop flag are still looked at.
    double timeout = 0.2;
    if (!_output.empty() && _outputStallStartTime < 0)
    {
        const OutputSegment &segment = _output.front();
        // Unpaced bytes are due now: no wait.
        if (_bytesPerSecond <= 0)
            return timespec{0, 0};
        const int packetSize = qMin(PACED_PACKET_SIZE, static_cast<int>(segment.data.size()) - segment.sentBytesCount);
        // When the next whole packet, or the final shorter one, becomes due. Example at 11520
        // bytes/s with 62 of 200 bytes sent: 124/11520 s, about 10.8 ms after the segment's start.
        const double nextTime = segment.startTime + (segment.sentBytesCount + packetSize) / _bytesPerSecond;
        timeout = qMin(timeout, nextTime - now);
    }
    else if (_outputStallStartTime >= 0)
        timeout = 0.05;
    if (_isStateDirty)
        timeout = qMin(timeout, _lastInputTime + STATE_FLUSH_IDLE_SECONDS - now);
    if (timeout <= 0)
        return timespec{0, 0};
    // Long sleeps end up to several hundred microseconds late, short ones within tens:
    // wake a millisecond early and sleep the rest again, so that every paced answer
    // leaves on time. Whole milliseconds would add up to one to every acknowledge.
    if (timeout > 2 * EARLY_WAKE_SECONDS)
        timeout -= EARLY_WAKE_SECONDS;
    const long nanoseconds = static_cast<long>(timeout * 1e9);
    return timespec{nanoseconds / 1000000000L, nanoseconds % 1000000000L};
}

void VaultSimulator::_waitUntilHostHasRead()
{
    // A hang-up discards what the host has not read yet, but the bytes sent before a
    // vault is pulled out did reach the computer. Polling the terminal's own side also
    // waits for the bytes still on their way through the kernel.
    const double deadline = monotonicSeconds() + OUTPUT_STALL_SECONDS;
    // POLLIN on the simulator's own copy of the terminal side stays set while written bytes still
    // wait there, and clears once the host has read them.
    pollfd descriptor = {_slaveDescriptor, POLLIN, 0};
    // Checked every millisecond, for at most 2 s.
    while (poll(&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN) != 0 && monotonicSeconds() < deadline)
    {
        const timespec pause = {0, 1000000L};
        nanosleep(&pause, nullptr);
    }
}

void VaultSimulator::_unplug(const QString &reason)
{
    // Set first: it ends the loops in _processInput, _transmit and run().
    _isUnplugged = true;
    // A host that left before its answers ended (a memory it stopped reading) shows here.
    qint64 unsentBytesCount = 0;
    for (const OutputSegment &segment : _output)
        unsentBytesCount += segment.data.size() - segment.sentBytesCount;
    if (unsentBytesCount > 0)
        _log(QStringLiteral("* %1 answer bytes unsent").arg(unsentBytesCount));
    // Pending block writes are saved before the port file disappears.
    if (_isStateDirty)
        _saveState();
    _unregisterPort();
    // Closing the terminal's controlling side hangs up the host's end: its reads and
    // writes fail from now on, as with a vault pulled out of its socket.
    ::close(_masterDescriptor);
    _masterDescriptor = -1;
    ::close(_slaveDescriptor);
    _slaveDescriptor = -1;
    _log(QStringLiteral("* ") + reason);
}

void VaultSimulator::_saveState()
{
    QString errorMessage;
    if (!_state.save(errorMessage))
        std::fprintf(stderr, "VaultSimulator: %s\n", qPrintable(errorMessage));
    // Cleared even when the save failed, so a failed save is not tried again until the state
    // changes.
    _isStateDirty = false;
}

void VaultSimulator::_log(const QString &line)
{
    if (_pointerLogFile == nullptr)
        return;
    std::fprintf(_pointerLogFile, "%s\n", line.toUtf8().constData());
    // Flushed after each line, so the log can be read while the simulator runs.
    std::fflush(_pointerLogFile);
}
