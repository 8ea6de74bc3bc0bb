#ifndef HELP_BROWSER_PROCESS_H
#define HELP_BROWSER_PROCESS_H

// Header only: the help browser that the program under test started, found through /proc.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// The command line of the help browser started by this process, empty while none runs.
inline QStringList helpBrowserCommandLine(pid_t &processId)
{
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs);
    for (const QString &entry : entries)
    {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The parent id is the second field after the parenthesised program name.
        const QByteArray fields = stat.readAll();
        const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (afterName.size() < 2 || afterName.at(1).toInt() != getpid())
            continue;
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        QStringList arguments;
        for (const QByteArray &argument : commandLine.readAll().split('\0'))
            arguments.append(QString::fromLocal8Bit(argument));
        if (!arguments.isEmpty() && arguments.first().endsWith("/Pagewell"))
        {
            processId = static_cast<pid_t>(entry.toInt());
            arguments.removeAll(QString());
            return arguments.mid(1);
        }
    }
    return {};
}

inline bool hasEnded(pid_t processId)
{
    return kill(processId, 0) != 0 && errno == ESRCH;
}

// The user closes the help: true once it has ended, and the next request would start it again.
inline bool closeHelpBrowser(pid_t processId)
{
    if (kill(processId, SIGTERM) != 0)
        return false;
    if (!QTest::qWaitFor([processId]() { return hasEnded(processId); }, 5000))
        return false;
    QTest::qWait(100);
    return true;
}

#endif
