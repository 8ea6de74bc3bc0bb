#ifndef REGULAR_FILE_H
#define REGULAR_FILE_H

#include <QCoreApplication>
#include <QString>

#include <sys/types.h>

class QFile;

// Files that the user names for the records in the clear, which must be regular files:
// reading one never waits on a pipe or a device, and writing one never replaces a
// device, a pipe, a socket or a directory, whatever a symbolic link leads to.
class RegularFile
{
    Q_DECLARE_TR_FUNCTIONS(RegularFile)

public:
    // Where a file written under a name goes: the name itself, or the file its symbolic
    // links lead to (the links stay), and what stood there when it was looked at.
    struct WriteTarget
    {
        QString path;
        bool isExisting = false;
        dev_t deviceId = 0;
        ino_t inode = 0;
    };

    // Opens the file for reading, refusing anything but a regular file before opening it
    // and again on what was opened (a name changed in between). False, with the reason,
    // when it is not a regular file or does not open.
    static bool openForReading(const QString &path, QFile &file, QString &errorMessage);

    // False, with the reason, when the name stands for something other than a regular
    // file, or leads there through symbolic links. An absent name is fine.
    static bool isRegularOrAbsent(const QString &path, QString &errorMessage);
    // Finds the target of a write; false, with the reason, as isRegularOrAbsent().
    static bool findWriteTarget(const QString &path, WriteTarget &target, QString &errorMessage);
    // Puts a complete file, written in the target's directory, in the target's place. It
    // replaces only the file that was found there, and takes no name that something else
    // took meanwhile; false, with the reason, when it moved nothing.
    static bool moveInto(const QString &writtenPath, const WriteTarget &target, QString &errorMessage);

    RegularFile() = delete;
};

#endif
