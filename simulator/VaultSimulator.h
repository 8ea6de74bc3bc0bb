#ifndef VAULTSIMULATOR_H
#define VAULTSIMULATOR_H

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <ctime>
#include <deque>

#include "FaultPlan.h"
#include "VaultState.h"

// Plays a vault's firmware on a pseudo-terminal: registers the terminal in the
// simulated-ports directory, answers every command of the protocol from the state,
// paces its answers at the wire speed when asked, shows the planned faults and logs
// every command received.
class VaultSimulator
{
public:
    struct Settings
    {
        QString portsDirectory;
        QString portFileName;
        QString usbSerialNumber;
        QString vendorIdentifier;
        QString productIdentifier;
        QString logFilePath;
        int baudRate = 115200;
    };

    VaultSimulator(const Settings &settings, VaultState &state, const FaultPlan &faultPlan);
    ~VaultSimulator();
    VaultSimulator(const VaultSimulator &) = delete;
    VaultSimulator &operator=(const VaultSimulator &) = delete;

    // Opens the log and makes sure the ports directory exists and takes files: false
    // (with a message) when either cannot be used. Comes before anything is changed.
    bool prepare(QString &errorMessage);
    // After prepare(): runs until SIGINT or SIGTERM, or until a planned unplug: the
    // process exit code.
    int run();

private:
    struct OutputSegment
    {
        QByteArray data;
        int sentBytesCount;
        double startTime;
        bool isUnplugAfter;
    };

    Settings _settings;
    VaultState &_state;
    const FaultPlan &_faultPlan;
    int _masterDescriptor = -1;
    int _slaveDescriptor = -1;
    QString _slavePath;
    QString _portFilePath;
    FILE *_pointerLogFile = nullptr;
    double _bytesPerSecond = 0;
    QByteArray _input;
    double _receiveWireEndTime = 0;
    double _transmitWireEndTime = 0;
    std::deque<OutputSegment> _output;
    double _outputStallStartTime = -1;
    bool _isStateDirty = false;
    double _lastInputTime = 0;
    bool _isUnplugged = false;
    int _selectedMemory = 0;
    int _commandsCount = 0;
    int _kindCounts[FaultPlan::KINDS_COUNT] = {};
    int _memoryReadCounts[2] = {};
    int _memoryReadsCount = 0;
    int _writtenBlocksCount = 0;

    bool _openTerminal();
    bool _registerPort();
    void _unregisterPort();
    void _receive(double now);
    void _startSession();
    void _processInput(double now);
    void _handleRequest(FaultPlan::Kind kind, const QByteArray &request, double now);
    QByteArray _execute(FaultPlan::Kind kind, const QByteArray &request, QString &note);
    void _queueAnswer(const QByteArray &answer, double readyTime, bool isUnplugAfter);
    void _transmit(double now);
    bool _isHostFlushPending() const;
    timespec _pollTimeout(double now) const;
    // Gives the host the time to read the answer bytes already sent (bounded).
    void _waitUntilHostHasRead();
    void _unplug(const QString &reason);
    void _saveState();
    void _log(const QString &line);
};

#endif
