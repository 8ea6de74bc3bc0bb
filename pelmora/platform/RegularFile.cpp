#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // As many links as a path may lead through before the system gives up (its ELOOP).
    constexpr int SYMBOLIC_LINKS_MAXIMUM_COUNT = 40;

    QString getSystemErrorMessage(int errorNumber)
    {
        return qt_error_string(errorNumber);
    }
}

bool RegularFile::openForReading(const QString &path, QFile &file, QString &errorMessage)
{
    const QByteArray encodedPath = QFile::encodeName(path);
    struct stat status;
    if (stat(encodedPath.constData(), &status) != 0)
    {
        errorMessage = getSystemErrorMessage(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode))
    {
        errorMessage = tr("It is not a regular file but a directory, a device, a pipe or a socket.");
        return false;
    }

    // Without waiting, should a pipe or a device have taken the name since.
    const int fileDescriptor = open(encodedPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fileDescriptor < 0)
    {
        errorMessage = getSystemErrorMessage(errno);
        return false;
    }
    if (fstat(fileDescriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        errorMessage = tr("It is not a regular file but a directory, a device, a pipe or a socket.");
        close(fileDescriptor);
        return false;
    }
    const int flags = fcntl(fileDescriptor, F_GETFL);
    if (flags >= 0)
        fcntl(fileDescriptor, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fileDescriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        errorMessage = file.errorString();
        close(fileDescriptor);
        return false;
    }
    return true;
}

bool RegularFile::isRegularOrAbsent(const QString &path, QString &errorMessage)
{
    WriteTarget target;
    return findWriteTarget(path, target, errorMessage);
}

bool RegularFile::findWriteTarget(const QString &path, WriteTarget &target, QString &errorMessage)
{
    // The links are followed one by one, as the save file of Qt does, so that a link that
    // leads nowhere yet still has its file created where it points.
    target = WriteTarget();
    target.path = path;
    struct stat status;
    for (int linksCount = 0;; linksCount++)
    {
        if (lstat(QFile::encodeName(target.path).constData(), &status) != 0)
        {
            if (errno != ENOENT)
            {
                errorMessage = getSystemErrorMessage(errno);
                return false;
            }
            return true;
        }
        if (!S_ISLNK(status.st_mode))
            break;
        if (linksCount == SYMBOLIC_LINKS_MAXIMUM_COUNT)
        {
            errorMessage = getSystemErrorMessage(ELOOP);
            return false;
        }
        target.path = QFileInfo(target.path).symLinkTarget();
    }

    if (!S_ISREG(status.st_mode))
    {
        errorMessage = tr("It is not a regular file but a directory, a device, a pipe or a socket: it was left as it is.");
        return false;
    }
    target.isExisting = true;
    target.deviceId = status.st_dev;
    target.inode = status.st_ino;
    return true;
}

bool RegularFile::moveInto(const QString &writtenPath, const WriteTarget &target, QString &errorMessage)
{
    const QByteArray encodedWrittenPath = QFile::encodeName(writtenPath);
    const QByteArray encodedTargetPath = QFile::encodeName(target.path);
    const QString changedMessage = tr("Something else took this name while the file was written: it was left as it is.");

    if (!target.isExisting)
    {
        if (renameat2(AT_FDCWD, encodedWrittenPath.constData(), AT_FDCWD, encodedTargetPath.constData(), RENAME_NOREPLACE) == 0)
            return true;
        // A file system without the flag: a new link fails as well on a taken name.
        if (errno == EINVAL || errno == ENOSYS)
        {
            if (link(encodedWrittenPath.constData(), encodedTargetPath.constData()) == 0)
            {
                unlink(encodedWrittenPath.constData());
                return true;
            }
        }
        errorMessage = errno == EEXIST ? changedMessage : getSystemErrorMessage(errno);
        return false;
    }

    // Only the file that was found is replaced. What could still take its place between
    // this look and the rename is a race that the system gives no means to close.
    struct stat status;
    if (lstat(encodedTargetPath.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_dev != target.deviceId || status.st_ino != target.inode)
    {
        errorMessage = changedMessage;
        return false;
    }
    if (rename(encodedWrittenPath.constData(), encodedTargetPath.constData()) != 0)
    {
        errorMessage = getSystemErrorMessage(errno);
        return false;
    }
    return true;
}
