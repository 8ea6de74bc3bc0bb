#ifndef REMOTECONTROL_H
#define REMOTECONTROL_H

#include <QString>
#include <QThread>

#include "RequestLineSplitter.h"

// Reads page requests from standard input, one document path per line, and hands
// each one to the window through commandReceived. The thread never blocks in a
// read, so that it can be stopped at any time, and it ends when its input closes.
class RemoteControl : public QThread
{
    Q_OBJECT

public:
    RemoteControl();
    ~RemoteControl() override;

signals:
    void commandReceived(QString command);

protected:
    void run() override;

private:
    void _emitCommands(const QStringList &commands);
};

#endif
