#ifndef OPEN_PORTS_H
#define OPEN_PORTS_H

// Header only: whether this process still holds a serial port open, seen from the
// kernel's table of its file descriptors rather than from the program's own state.

#include <QDir>
#include <QFileInfo>
#include <QString>

// Take the path while the vault runs: an unplugged vault no longer names its terminal.
inline bool isPortOpenInThisProcess(const QString &devicePath)
{
    if (devicePath.isEmpty())
        return false;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    {
        if (QFileInfo(descriptors.filePath(entry)).symLinkTarget() == devicePath)
            return true;
    }
    return false;
}

#endif
