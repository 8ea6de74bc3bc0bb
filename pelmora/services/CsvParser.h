#ifndef CSV_PARSER_H
#define CSV_PARSER_H

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include "PasswordTable.h"

// CSV import and export of password records. Reading takes Pelmora's own five fixed
// columns without a header, or a header line whose titles name the columns (with the
// repairs that the KeePass and RoboForm exports need); writing always gives the five
// fixed columns, every field quoted.
namespace CsvParser
{
    // Larger than any vault could hold (128 KiB of memory): refused before it is read.
    constexpr qint64 MAXIMUM_FILE_SIZE = 16 * 1024 * 1024;

    // What an empty vault can store of one import: the bytes of records that its plain
    // image holds beside one tab, and the count of the smallest records that fit in them.
    // A file whose records need more is refused as soon as the reading passes the limit.
    int getMaximumRecordsBytesCount();
    int getMaximumRecordsCount();

    // The translated filter of the file dialogs that choose a CSV file.
    QString getFileDialogFilter();

    // Appends the records of the file to passwords (only on success). Returns 0 on
    // success, -1 when the file cannot be read, is not a regular file, or its content is
    // refused, more than an empty vault can store included (errorMessage set), -2 when no
    // column title names a record field (errorMessage untouched).
    // pointerAreNamesGenerated, when given, receives one flag per appended record: true
    // when the record had neither a name nor a web site and was given a numbered name.
    int readFile(const QString &filePath, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<PasswordTable::Password> &passwords,
                 QString &errorMessage, QList<bool> *pointerAreNamesGenerated = nullptr);

    // readFile() on content already in memory (no size checks).
    int readData(const QByteArray &content, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<PasswordTable::Password> &passwords,
                 QString &errorMessage, QList<bool> *pointerAreNamesGenerated = nullptr);

    // Writes the table's records; 0 on success (errorMessage cleared), -1 on any failure
    // to create, write or finish the file (errorMessage set). The file is readable by its
    // owner only, and a file of that name is replaced only once the whole export is written.
    // A name that stands for anything but a regular file, or leads there through symbolic
    // links, is refused and left as it is; a link to a regular file has that file written.
    int writeFile(const QString &filePath, const PasswordTable *pointerTable, QString &errorMessage);
}

#endif
