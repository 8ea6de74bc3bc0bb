#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace
{
    // Where the handler writes; -1 while no object follows the signals.
    volatile sig_atomic_t signalPipeWriteDescriptor = -1;

    bool makeNonBlockingAndPrivate(int descriptor)
    {
        // Never inherited by a program started from here, and a full pipe never blocks the handler.
        const int statusFlags = fcntl(descriptor, F_GETFL);
        return statusFlags >= 0 && fcntl(descriptor, F_SETFL, statusFlags | O_NONBLOCK) == 0 && fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0;
    }
}

const int TerminationSignals::FOLLOWED_SIGNALS[SIGNALS_COUNT] = {SIGTERM, SIGINT, SIGHUP};

TerminationSignals::TerminationSignals(QObject *pointerParent)
    : QObject(pointerParent)
{
    int descriptors[2];
    if (pipe(descriptors) != 0)
        return;
    if (!makeNonBlockingAndPrivate(descriptors[0]) || !makeNonBlockingAndPrivate(descriptors[1]))
    {
        close(descriptors[0]);
        close(descriptors[1]);
        return;
    }
    _readDescriptor = descriptors[0];
    _writeDescriptor = descriptors[1];
    _pointerReadNotifier = new QSocketNotifier(_readDescriptor, QSocketNotifier::Read, this);
    connect(_pointerReadNotifier, &QSocketNotifier::activated, this, &TerminationSignals::_slotReadNotifierActivated);

    signalPipeWriteDescriptor = _writeDescriptor;
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::_handleSignal;
    sigemptyset(&action.sa_mask);
    // A system call that the signal interrupts goes on where it can.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < SIGNALS_COUNT; i++)
    {
        sigaction(FOLLOWED_SIGNALS[i], nullptr, &_previousActions[i]);
        // A signal ignored from the start was ignored on purpose (nohup, a job started in
        // the background): it stays so.
        if (_previousActions[i].sa_handler != SIG_IGN)
            sigaction(FOLLOWED_SIGNALS[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (_writeDescriptor < 0)
        return;
    // The handler goes before the pipe: it must never write into a closed descriptor,
    // whose number another file may have taken since.
    for (int i = 0; i < SIGNALS_COUNT; i++)
        sigaction(FOLLOWED_SIGNALS[i], &_previousActions[i], nullptr);
    signalPipeWriteDescriptor = -1;
    delete _pointerReadNotifier;
    close(_writeDescriptor);
    close(_readDescriptor);
}

bool TerminationSignals::isFollowing() const
{
    return _writeDescriptor >= 0;
}

void TerminationSignals::_handleSignal(int signalNumber)
{
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int savedErrno = errno;
    const int descriptor = signalPipeWriteDescriptor;
    if (descriptor >= 0)
    {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request: the byte is not needed.
        [[maybe_unused]] const ssize_t writtenBytesCount = write(descriptor, &byte, 1);
    }
    errno = savedErrno;
}

void TerminationSignals::_slotReadNotifierActivated()
{
    unsigned char bytes[64];
    while (read(_readDescriptor, bytes, sizeof(bytes)) > 0)
    {
    }
    emit terminationRequested();
}
