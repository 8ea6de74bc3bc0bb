#ifndef TERMINATION_SIGNALS_H
#define TERMINATION_SIGNALS_H

#include <QObject>

#include <signal.h>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP turned into a Qt signal of the thread that made the object,
// so that the program ends through its own exit instead of wherever the signal falls
// (in the middle of a block written to a vault). The handler only writes a byte into a
// pipe, which is async-signal-safe; a socket notifier reads it from the event loop. A
// signal that comes before the event loop runs waits in the pipe.
//
// A signal that was ignored when the object was made stays ignored. One object at a time
// in a process; its destructor gives the signals back the actions they had before.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *pointerParent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the pipe could not be made: the signals then keep their former actions.
    bool isFollowing() const;

signals:
    // Once for all the signals that arrived since the event loop last looked.
    void terminationRequested();

private slots:
    void _slotReadNotifierActivated();

private:
    static constexpr int SIGNALS_COUNT = 3;
    static const int FOLLOWED_SIGNALS[SIGNALS_COUNT];

    int _readDescriptor = -1;
    int _writeDescriptor = -1;
    QSocketNotifier *_pointerReadNotifier = nullptr;
    struct sigaction _previousActions[SIGNALS_COUNT] = {};

    static void _handleSignal(int signalNumber);
};

#endif
