#ifndef TEST_FILES_H
#define TEST_FILES_H

// Header only: the test data files and what the program leaves on disk.

#include <QFile>
#include <QString>
#include <sys/stat.h>

inline QString fixture(const QString &name)
{
    return QStringLiteral(TEST_DATA_DIR) + "/" + name;
}

// The permission bits of a file; 0 when it does not exist.
inline mode_t fileMode(const QString &path)
{
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 0777;
}

#endif
