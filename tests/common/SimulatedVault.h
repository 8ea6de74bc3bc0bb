#ifndef SIMULATEDVAULT_H
#define SIMULATEDVAULT_H

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "VaultState.h"

// One simulated vault for a test: a VaultSimulator process on a pseudo-terminal with
// its own state file and command log in a temporary directory.
//
//     SimulatedVault vault(QStringLiteral("VOLDX-TEST0001"));
//     QVERIFY(vault.start({"--name", "Work vault"}));  // unpaced unless --baud is given
//     // Device::getConnectedDevices() now lists it: start() has set
//     // PELMORA_SIMULATED_PORTS_DIR to a directory shared by every vault of the process.
//     ... drive Device or the main window ...
//     QCOMPARE(vault.requests("set-led-mode").last(), QByteArray::fromHex("a50101"));
//     vault.stop();                                   // the port vanishes (an unplug)
//     QCOMPARE(vault.memory(0).left(4), ...);          // the state, as the vault kept it
//
// start() may be called again after stop() (or after a planned unplug): the vault comes
// back with the same state, as when it is plugged in again. The destructor stops it.
// Options are those of VaultSimulator --help (fields, versions, faults). A silent or
// short-answering vault costs the full attempt budget: about 2 s for a short answer,
// 3 s for a block acknowledge; a whole memory cut off mid-way is given up after 6 s
// without a byte.
class SimulatedVault
{
public:
    explicit SimulatedVault(const QString &usbSerialNumber = QStringLiteral("VOLDX-TEST0001"));
    ~SimulatedVault();
    SimulatedVault(const SimulatedVault &) = delete;
    SimulatedVault &operator=(const SimulatedVault &) = delete;

    // The directory that every SimulatedVault of this process registers in.
    static QString portsDirectory();

    // Starts the simulator and waits until its port is registered (up to 10 s).
    bool start(const QStringList &arguments = QStringList());
    // SIGTERM, then waits until the process and its port file are gone.
    void stop();
    bool isRunning() const;
    // Waits until the simulator ended by itself (a planned unplug).
    bool waitForExit(int timeoutMilliseconds = 10000);

    QString usbSerialNumber() const { return _usbSerialNumber; }
    QString stateFilePath() const;
    QString portFilePath() const;
    // The device path of the pseudo-terminal (valid while running).
    QString devicePath() const;

    // Command lines of the log ("set-led-mode a5 01 01"), events left out.
    QStringList commandLog() const;
    // The request bytes of every logged command of this kind, in order
    // (a block write gives its 4 header bytes only).
    QList<QByteArray> requests(const QString &kind) const;
    // Fault and event annotations are on the log lines; the whole log:
    QString logText() const;

    // From the state file: memory 0 (main) or 1 (backup), the raw name field. Written
    // blocks reach the file once the vault is idle for 0.2 s: read it after stop().
    QByteArray memory(int memoryIndex) const;
    QByteArray nameField() const;
    QByteArray backupDisableFlag() const;
    int ledMode() const;

private:
    QString _usbSerialNumber;
    QTemporaryDir _directory;
    QProcess _process;

    VaultState _readState() const;
};

#endif
