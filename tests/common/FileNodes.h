#ifndef FILE_NODES_H
#define FILE_NODES_H

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Names that are not regular files, made by a test in a directory of its own: a
// directory, a named pipe, a device node (the null device's numbers) or a socket.
namespace FileNodes
{
    // What a name stands for, without following a link: its kind, device and inode.
    inline QString describe(const QString &path)
    {
        struct stat status;
        if (lstat(QFile::encodeName(path).constData(), &status) != 0)
            return QStringLiteral("absent");
        return QStringLiteral("%1 %2 %3 %4").arg(status.st_mode & S_IFMT).arg(status.st_ino).arg(status.st_rdev).arg(status.st_size);
    }

    // Makes a node that is not a regular file: false, with the reason, where the system
    // does not let this user make one.
    inline bool make(const QString &kind, const QString &path, QString &reason)
    {
        const QByteArray encodedPath = QFile::encodeName(path);
        int returnValue = -1;
        if (kind == "directory")
            returnValue = mkdir(encodedPath.constData(), 0700);
        else if (kind == "pipe")
            returnValue = mkfifo(encodedPath.constData(), 0600);
        else if (kind == "device")
            // The null device's numbers, under a name of the test's own.
            returnValue = mknod(encodedPath.constData(), S_IFCHR | 0600, makedev(1, 3));
        else if (kind == "socket")
        {
            const int socketDescriptor = socket(AF_UNIX, SOCK_STREAM, 0);
            struct sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            if (socketDescriptor >= 0 && static_cast<size_t>(encodedPath.size()) < sizeof(address.sun_path))
            {
                std::memcpy(address.sun_path, encodedPath.constData(), encodedPath.size());
                returnValue = bind(socketDescriptor, reinterpret_cast<struct sockaddr *>(&address), sizeof(address));
            }
            if (socketDescriptor >= 0)
                close(socketDescriptor);
        }
        if (returnValue != 0)
            reason = QString("cannot make a %1 here: %2").arg(kind, qt_error_string(errno));
        return returnValue == 0;
    }

    // Should a reader open the pipe, a writer opens it too and closes it at once, so that
    // the reader sees its end instead of waiting forever; release() frees the writer when
    // no reader came.
    class PipeWriter
    {
    public:
        explicit PipeWriter(const QString &path)
            : _path(QFile::encodeName(path))
            , _thread(
                  [this]()
                  {
                      const int fileDescriptor = open(_path.constData(), O_WRONLY);
                      if (fileDescriptor >= 0)
                          close(fileDescriptor);
                  })
        {
        }
        ~PipeWriter()
        {
            const int fileDescriptor = open(_path.constData(), O_RDONLY | O_NONBLOCK);
            _thread.join();
            if (fileDescriptor >= 0)
                close(fileDescriptor);
        }

    private:
        QByteArray _path;
        std::thread _thread;
    };

}

#endif
