#include "CsvParser.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QTemporaryFile>

#include <cerrno>
#include <limits>
#include <unistd.h>

#include "Cryptography.h"
#include "TextSanitizer.h"
#include "platform/RegularFile.h"

using Password = PasswordTable::Password;

// Diagnostic lines of the header analysis, on the debug output. They never hold the text
// of a field: an unrecognised title may well be the first record of a headerless file.
#define CSV_DIAGNOSTIC                                                                                                                                         \
    qDebug().nospace() << "["                                                                                                                                  \
                       << "_determineColumnsOrder"                                                                                                             \
                       << "():" << __LINE__ << "] "

namespace CsvParser
{
    namespace
    {
        enum LineEnding
        {
            LINE_ENDING_CARRIAGE_RETURN = 0,
            LINE_ENDING_LINE_FEED = 1,
            LINE_ENDING_CARRIAGE_RETURN_LINE_FEED = 2,
            LINE_ENDING_NONE = 3
        };

        const QChar DOUBLE_QUOTE = QLatin1Char('"');
        const QChar LINE_FEED = QLatin1Char('\n');
        const QChar CARRIAGE_RETURN = QLatin1Char('\r');
        const QChar BACKSLASH = QLatin1Char('\\');

        const QString KEEPASS_HEADER = QStringLiteral("\"Account\",\"Login Name\",\"Password\",\"Web Site\",\"Comments\"\n");
        const QString ROBOFORM_FIRST_HEADER = QStringLiteral("Name,Url,MatchUrl,Login,Pwd,Note,Folder,RfFieldsV2\n");
        const QString ROBOFORM_SECOND_HEADER = QStringLiteral("Name,URL,MatchUrl,Login,Password,Note,Folder,RfFieldsV2\n");

        // The text being read and the place reached in it. Fields are taken by moving the
        // position rather than by cutting the front of the text, which would copy the rest
        // of the file once per field.
        struct TextCursor
        {
            QString text;
            qsizetype position = 0;
            // Line of the file on which the position stands, from 1.
            int lineNumber = 1;

            bool isAtEnd() const { return position >= text.size(); }
        };

        enum FieldEnd
        {
            FIELD_END_TOO_LONG = -2,
            FIELD_END_NONE = -1,
            FIELD_END_SEPARATOR = 0,
            FIELD_END_LINE_FEED = 1
        };

        constexpr qsizetype UNLIMITED_LENGTH = std::numeric_limits<qsizetype>::max();
        // Longer than any known title: a longer one is passed over unread, as unknown.
        constexpr qsizetype TITLE_MAXIMUM_LENGTH = 256;
        // Far more columns than any export has: a longer header line is refused, not
        // analysed title by title.
        constexpr int COLUMNS_MAXIMUM_COUNT = 1000;
        // The header analysis's result for a header line with more columns.
        constexpr int HEADER_TOO_MANY_COLUMNS = -3;
        // Repairs written one line each to the diagnostic output, of each kind: a file of
        // millions of escapes would hold the window for the lines alone.
        constexpr int REPAIR_DIAGNOSTICS_MAXIMUM_COUNT = 100;
        // What a record costs in the plain memory image beside its text: an end byte per field.
        constexpr int RECORD_FIELD_END_BYTES_COUNT = Password::FIELD_IDS_COUNT;
        // An imported record holds at least one character: the smallest it can cost.
        constexpr int RECORD_MINIMUM_BYTES_COUNT = RECORD_FIELD_END_BYTES_COUNT + 1;
        // Beside its records, an image holding one tab costs the tab's end byte (its name
        // may be empty) and the image's end marker.
        constexpr int IMAGE_ONE_TAB_BYTES_COUNT = 2;

        const QHash<QString, int> &getKnownColumnTitles()
        {
            static const QHash<QString, int> knownTitles = {{"account", Password::FIELD_ID_NAME},      {"name", Password::FIELD_ID_NAME},
                                                            {"title", Password::FIELD_ID_NAME},        {"login", Password::FIELD_ID_LOGIN},
                                                            {"login name", Password::FIELD_ID_LOGIN},  {"login_username", Password::FIELD_ID_LOGIN},
                                                            {"username", Password::FIELD_ID_LOGIN},    {"login_password", Password::FIELD_ID_PASSWORD},
                                                            {"password", Password::FIELD_ID_PASSWORD}, {"pwd", Password::FIELD_ID_PASSWORD},
                                                            {"login_uri", Password::FIELD_ID_URL},     {"url", Password::FIELD_ID_URL},
                                                            {"web site", Password::FIELD_ID_URL},      {"comments", Password::FIELD_ID_NOTE},
                                                            {"extra", Password::FIELD_ID_NOTE},        {"note", Password::FIELD_ID_NOTE},
                                                            {"notes", Password::FIELD_ID_NOTE}};
            return knownTitles;
        }

        // The first line end outside a quoted field: a line feed inside a note of the first
        // record says nothing about how the lines of the file end. Quotes are read as the
        // field extractor reads them, opening a field only where a field starts.
        int _detectLineEnding(const QString &text, QChar separator)
        {
            const QChar *pointerCharacters = text.constData();
            const qsizetype size = text.size();
            bool isFieldStart = true;
            for (qsizetype index = 0; index < size; index++)
            {
                const QChar character = pointerCharacters[index];
                if (character == LINE_FEED)
                    return LINE_ENDING_LINE_FEED;
                if (character == CARRIAGE_RETURN)
                    return (index + 1 < size && pointerCharacters[index + 1] == LINE_FEED) ? LINE_ENDING_CARRIAGE_RETURN_LINE_FEED
                                                                                           : LINE_ENDING_CARRIAGE_RETURN;
                if (isFieldStart && character == DOUBLE_QUOTE)
                {
                    // To the closing quote; a doubled quote is one character of the field.
                    index++;
                    while (index < size && (pointerCharacters[index] != DOUBLE_QUOTE || (index + 1 < size && pointerCharacters[index + 1] == DOUBLE_QUOTE)))
                        index += pointerCharacters[index] == DOUBLE_QUOTE ? 2 : 1;
                    continue;
                }
                isFieldStart = character == separator;
            }
            return LINE_ENDING_NONE;
        }

        // Moves the cursor past the consumed characters, counting the line feeds among them.
        void _advance(TextCursor &cursor, qsizetype newPosition)
        {
            const QChar *pointerCharacters = cursor.text.constData();
            for (qsizetype index = cursor.position; index < newPosition; index++)
            {
                if (pointerCharacters[index] == LINE_FEED)
                    cursor.lineNumber++;
            }
            cursor.position = newPosition;
        }

        // Whether a character stays in a field once the reserved characters are taken out.
        bool _isStored(QChar character)
        {
            return character.unicode() != 0x0000 && character.unicode() != 0x0003 && character.unicode() != 0x0004;
        }

        // A quoted field: the cursor stands on its opening quote. FIELD_END_NONE, with the
        // cursor unchanged, when the text ends before the closing quote.
        int _extractQuotedField(TextCursor &cursor, QChar separator, QString *pointerField, qsizetype maximumLength)
        {
            const QChar *pointerCharacters = cursor.text.constData();
            const qsizetype size = cursor.text.size();
            qsizetype index = cursor.position + 1;
            qsizetype chunkStart = index;
            qsizetype storedCount = 0;
            while (true)
            {
                if (index >= size)
                {
                    if (pointerField != nullptr)
                        pointerField->clear();
                    return FIELD_END_NONE;
                }
                if (pointerCharacters[index] != DOUBLE_QUOTE)
                {
                    if (_isStored(pointerCharacters[index]) && ++storedCount > maximumLength)
                    {
                        if (pointerField != nullptr)
                            pointerField->clear();
                        return FIELD_END_TOO_LONG;
                    }
                    index++;
                    continue;
                }
                if (pointerField != nullptr)
                    pointerField->append(pointerCharacters + chunkStart, index - chunkStart);
                if (index + 1 < size && pointerCharacters[index + 1] == DOUBLE_QUOTE)
                {
                    if (++storedCount > maximumLength)
                    {
                        if (pointerField != nullptr)
                            pointerField->clear();
                        return FIELD_END_TOO_LONG;
                    }
                    if (pointerField != nullptr)
                        pointerField->append(DOUBLE_QUOTE);
                    index += 2;
                    chunkStart = index;
                    continue;
                }
                break;
            }

            // index stands on the closing quote; a separator or line feed after it is consumed too.
            index++;
            int fieldEnd = FIELD_END_SEPARATOR;
            if (index < size && pointerCharacters[index] == separator)
                index++;
            else if (index < size && pointerCharacters[index] == LINE_FEED)
            {
                index++;
                fieldEnd = FIELD_END_LINE_FEED;
            }
            _advance(cursor, index);
            return fieldEnd;
        }

        // Takes one field into the field, or only passes over it without a field. A field
        // that would keep more than maximumLength characters is not taken: FIELD_END_TOO_LONG,
        // the cursor unchanged, before anything of it is copied.
        int _extractField(TextCursor &cursor, QChar separator, QString *pointerField, qsizetype maximumLength = UNLIMITED_LENGTH)
        {
            if (cursor.isAtEnd())
                return FIELD_END_NONE;

            const QChar *pointerCharacters = cursor.text.constData();
            if (pointerField != nullptr)
                pointerField->clear();
            if (pointerCharacters[cursor.position] == separator)
            {
                _advance(cursor, cursor.position + 1);
                return FIELD_END_SEPARATOR;
            }

            if (pointerCharacters[cursor.position] == DOUBLE_QUOTE)
                return _extractQuotedField(cursor, separator, pointerField, maximumLength);

            const qsizetype size = cursor.text.size();
            qsizetype index = cursor.position;
            qsizetype storedCount = 0;
            while (index < size && pointerCharacters[index] != separator && pointerCharacters[index] != LINE_FEED)
            {
                if (_isStored(pointerCharacters[index]) && ++storedCount > maximumLength)
                    return FIELD_END_TOO_LONG;
                index++;
            }
            if (pointerField != nullptr)
                *pointerField = cursor.text.mid(cursor.position, index - cursor.position);
            if (index >= size)
            {
                _advance(cursor, index);
                return FIELD_END_SEPARATOR;
            }
            const int fieldEnd = pointerCharacters[index] == LINE_FEED ? FIELD_END_LINE_FEED : FIELD_END_SEPARATOR;
            _advance(cursor, index + 1);
            return fieldEnd;
        }

        // KeePass escapes a backslash and a double quote with a backslash, which CSV does
        // not know. Repaired in place, from the cursor on: a repair never lengthens the
        // text, and a second copy of a large file is what the reading must not take.
        void _repairKeePassEscapes(TextCursor &cursor)
        {
            QString &text = cursor.text;
            text.remove(0, cursor.position);
            cursor.position = 0;
            QChar *pointerCharacters = text.data();
            const qsizetype size = text.size();
            qsizetype writtenSize = 0;
            int backslashRepairsCount = 0;
            int doubleQuoteRepairsCount = 0;
            for (qsizetype index = 0; index < size; index++)
            {
                const QChar character = pointerCharacters[index];
                if (character == BACKSLASH && index + 1 < size)
                {
                    const QChar nextCharacter = pointerCharacters[index + 1];
                    if (nextCharacter == BACKSLASH)
                    {
                        if (++backslashRepairsCount <= REPAIR_DIAGNOSTICS_MAXIMUM_COUNT)
                            CSV_DIAGNOSTIC << "Fixed a backslash escaping sequence.";
                        pointerCharacters[writtenSize++] = BACKSLASH;
                        index++;
                        continue;
                    }
                    if (nextCharacter == DOUBLE_QUOTE)
                    {
                        if (++doubleQuoteRepairsCount <= REPAIR_DIAGNOSTICS_MAXIMUM_COUNT)
                            CSV_DIAGNOSTIC << "Fixed a double quotes escaping sequence.";
                        pointerCharacters[writtenSize++] = DOUBLE_QUOTE;
                        pointerCharacters[writtenSize++] = DOUBLE_QUOTE;
                        index++;
                        continue;
                    }
                }
                pointerCharacters[writtenSize++] = character;
            }
            text.truncate(writtenSize);
        }

        // Reads the header line (none with the fixed order) into one column id per column.
        // Returns the number of columns, -1 when no title names a record field, or
        // HEADER_TOO_MANY_COLUMNS.
        int _determineColumnsOrder(TextCursor &cursor, QChar separator, bool isColumnsOrderFixed, QList<int> &columnIds)
        {
            CSV_DIAGNOSTIC << "Entry. Field separating character : " << separator
                           << ", use a fixed columns order : " << (isColumnsOrderFixed ? "true" : "false") << ".";
            columnIds.clear();

            if (isColumnsOrderFixed)
            {
                columnIds = {Password::FIELD_ID_NAME, Password::FIELD_ID_LOGIN, Password::FIELD_ID_PASSWORD, Password::FIELD_ID_URL, Password::FIELD_ID_NOTE};
                CSV_DIAGNOSTIC << "Using the Corvane format with a fixed columns order.";
                return Password::FIELD_IDS_COUNT;
            }

            const bool isKeePass = cursor.text.startsWith(KEEPASS_HEADER);
            const bool isRoboForm = !isKeePass && (cursor.text.startsWith(ROBOFORM_FIRST_HEADER) || cursor.text.startsWith(ROBOFORM_SECOND_HEADER));
            if (isKeePass)
                CSV_DIAGNOSTIC << "Detected the KeePass 1.x and 2.x file format.";
            else if (isRoboForm)
                CSV_DIAGNOSTIC << "Detected the RoboForm file format.";

            const QHash<QString, int> &knownTitles = getKnownColumnTitles();
            bool isRecordFieldNamed = false;
            QString title;
            int fieldEnd = FIELD_END_SEPARATOR;
            while (fieldEnd == FIELD_END_SEPARATOR)
            {
                fieldEnd = _extractField(cursor, separator, &title, TITLE_MAXIMUM_LENGTH);
                if (fieldEnd == FIELD_END_TOO_LONG)
                    fieldEnd = _extractField(cursor, separator, nullptr);
                if (fieldEnd == FIELD_END_NONE)
                    break;
                title = title.toLower();
                const int columnId = knownTitles.value(title, Password::FIELD_IDS_COUNT);
                if (columnIds.size() == COLUMNS_MAXIMUM_COUNT)
                {
                    CSV_DIAGNOSTIC << "The header line has more than " << COLUMNS_MAXIMUM_COUNT << " columns.";
                    return HEADER_TOO_MANY_COLUMNS;
                }
                columnIds.append(columnId);
                if (columnId == Password::FIELD_IDS_COUNT)
                {
                    CSV_DIAGNOSTIC << "Extracted an unrecognised column title, corresponding password data ID : " << columnId << ".";
                    continue;
                }
                isRecordFieldNamed = true;
                CSV_DIAGNOSTIC << "Extracted column title : " << title << ", corresponding password data ID : " << columnId << ".";
            }

            if (columnIds.isEmpty())
            {
                CSV_DIAGNOSTIC << "No column title was found, is there a header line in the provided file ?";
                return -1;
            }
            if (!isRecordFieldNamed)
            {
                CSV_DIAGNOSTIC << "No column title names a password field, is there a header line in the provided file ?";
                return -1;
            }

            if (isKeePass)
            {
                CSV_DIAGNOSTIC << "Using the KeePass format, fixing the invalid escape sequences.";
                _repairKeePassEscapes(cursor);
            }
            if (isRoboForm)
            {
                CSV_DIAGNOSTIC << "Using the RoboForm format, adding one more column as the last one does not seem to have a title.";
                columnIds.append(Password::FIELD_IDS_COUNT);
            }

            CSV_DIAGNOSTIC << "Found " << columnIds.size() << " columns.";
            return columnIds.size();
        }

        bool _isEmpty(const Password &password)
        {
            for (const QString &field : password.fields)
            {
                if (!field.isEmpty())
                    return false;
            }
            return true;
        }

        QString _getNameFromWebSite(const QString &webSite)
        {
            if (webSite.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
                return webSite.mid(7);
            if (webSite.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
                return webSite.mid(8);
            return webSite;
        }

        // The bytes of the text in UTF-8, as the plain memory image stores it.
        qsizetype _getUtf8Size(const QString &text)
        {
            qsizetype size = 0;
            const qsizetype length = text.size();
            for (qsizetype index = 0; index < length; index++)
            {
                const char16_t unit = text.at(index).unicode();
                if (unit < 0x80)
                    size += 1;
                else if (unit < 0x800)
                    size += 2;
                else if (QChar::isHighSurrogate(unit) && index + 1 < length && QChar::isLowSurrogate(text.at(index + 1).unicode()))
                {
                    size += 4;
                    index++;
                }
                else
                    size += 3;
            }
            return size;
        }

        qsizetype _getStoredSize(const Password &password)
        {
            qsizetype size = RECORD_FIELD_END_BYTES_COUNT;
            for (const QString &field : password.fields)
                size += _getUtf8Size(field);
            return size;
        }

        QString _getTooManyRecordsMessage(int lineNumber)
        {
            return QObject::tr("The file holds more password data than the device memory can store, even empty: the records up to line %1 already "
                               "need more than %2 bytes.")
                .arg(lineNumber)
                .arg(getMaximumRecordsBytesCount());
        }

        int _readText(QString &text, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<Password> &passwords, QString &errorMessage,
                      QList<bool> *pointerAreNamesGenerated)
        {
            // The decoder drops the byte order mark that spreadsheets put before UTF-8 text.
            TextCursor cursor;
            cursor.text.swap(text);
            // A carriage return and line feed always end one line: a file whose header ends in
            // a line feed may still end its records with both, as spreadsheets write them. A
            // carriage return alone ends a line only where the first line end is one.
            const int lineEnding = _detectLineEnding(cursor.text, fieldsSeparatorCharacter);
            cursor.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (lineEnding == LINE_ENDING_CARRIAGE_RETURN)
                cursor.text.replace(CARRIAGE_RETURN, LINE_FEED);

            QList<int> columnIds;
            const int columnsCount = _determineColumnsOrder(cursor, fieldsSeparatorCharacter, isColumnsOrderFixed, columnIds);
            if (columnsCount == HEADER_TOO_MANY_COLUMNS)
            {
                errorMessage = QObject::tr("The header line has more than %1 columns.").arg(COLUMNS_MAXIMUM_COUNT);
                return -1;
            }
            if (columnsCount < 0)
                return -2;

            // Nothing reaches the caller's list unless the whole file reads. The reading stops
            // as soon as the records need more room than an empty vault has: what is read is
            // never more than a vault holds, whatever the size of the file.
            QList<Password> readPasswords;
            QList<bool> areNamesGenerated;
            qsizetype freeBytesCount = getMaximumRecordsBytesCount();
            int generatedNamesCount = 0;
            QString field;
            do
            {
                Password password;
                int fieldLineNumber = cursor.lineNumber;
                for (const int columnId : qAsConst(columnIds))
                {
                    fieldLineNumber = cursor.lineNumber;
                    const bool isImported = columnId < Password::FIELD_IDS_COUNT;
                    const int fieldEnd = isImported ? _extractField(cursor, fieldsSeparatorCharacter, &field, freeBytesCount)
                                                    : _extractField(cursor, fieldsSeparatorCharacter, nullptr);
                    if (fieldEnd == FIELD_END_TOO_LONG)
                    {
                        errorMessage = _getTooManyRecordsMessage(fieldLineNumber);
                        return -1;
                    }
                    if (fieldEnd == FIELD_END_NONE)
                    {
                        if (cursor.isAtEnd())
                            break;
                        errorMessage = QObject::tr("The quoted field that starts on line %1 has no closing quote.").arg(fieldLineNumber);
                        return -1;
                    }
                    if (isImported)
                        password.fields[columnId] = TextSanitizer::removeReservedCharacters(field);
                }

                if (_isEmpty(password))
                    continue;

                QString &name = password.fields[Password::FIELD_ID_NAME];
                const QString &webSite = password.fields[Password::FIELD_ID_URL];
                const bool isNameGenerated = name.isEmpty() && webSite.isEmpty();
                if (isNameGenerated)
                    name = QObject::tr("No name provided %1").arg(++generatedNamesCount);
                else if (name.isEmpty())
                    name = _getNameFromWebSite(webSite);

                freeBytesCount -= _getStoredSize(password);
                if (freeBytesCount < 0)
                {
                    errorMessage = _getTooManyRecordsMessage(fieldLineNumber);
                    return -1;
                }
                readPasswords.append(password);
                areNamesGenerated.append(isNameGenerated);
            } while (!cursor.isAtEnd());

            passwords.append(readPasswords);
            if (pointerAreNamesGenerated != nullptr)
                pointerAreNamesGenerated->append(areNamesGenerated);
            return 0;
        }
    }

    int getMaximumRecordsBytesCount()
    {
        return Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION) - IMAGE_ONE_TAB_BYTES_COUNT;
    }

    int getMaximumRecordsCount()
    {
        return getMaximumRecordsBytesCount() / RECORD_MINIMUM_BYTES_COUNT;
    }

    QString getFileDialogFilter()
    {
        return QObject::tr("Comma Separated Value (*.csv *.CSV)");
    }

    int readFile(const QString &filePath, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<Password> &passwords, QString &errorMessage,
                 QList<bool> *pointerAreNamesGenerated)
    {
        QFile file;
        if (!RegularFile::openForReading(filePath, file, errorMessage))
            return -1;

        const qint64 fileSize = file.size();
        if (fileSize <= 3)
        {
            errorMessage = QObject::tr("File size is too small to contain meaningful data.");
            return -1;
        }
        if (fileSize > MAXIMUM_FILE_SIZE)
        {
            errorMessage = QObject::tr("The file is too large to hold password data (more than %1 MiB).").arg(MAXIMUM_FILE_SIZE / (1024 * 1024));
            return -1;
        }

        QByteArray content = file.read(fileSize);
        if (content.size() < fileSize)
        {
            errorMessage = file.errorString();
            return -1;
        }
        file.close();

        // Only the text stays while the records are read.
        QString text = QString::fromUtf8(content);
        content = QByteArray();
        return _readText(text, fieldsSeparatorCharacter, isColumnsOrderFixed, passwords, errorMessage, pointerAreNamesGenerated);
    }

    int readData(const QByteArray &content, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<Password> &passwords, QString &errorMessage,
                 QList<bool> *pointerAreNamesGenerated)
    {
        QString text = QString::fromUtf8(content);
        return _readText(text, fieldsSeparatorCharacter, isColumnsOrderFixed, passwords, errorMessage, pointerAreNamesGenerated);
    }

    int writeFile(const QString &filePath, const PasswordTable *pointerTable, QString &errorMessage)
    {
        RegularFile::WriteTarget target;
        if (!RegularFile::findWriteTarget(filePath, target, errorMessage))
            return -1;
        // Replacing is not writing: a file its owner made read-only stays, as it is.
        if (target.isExisting && !QFileInfo(target.path).isWritable())
        {
            errorMessage = QObject::tr("The file is read-only.");
            return -1;
        }

        // Written beside the target and put in its place only when complete, so that a
        // full disk leaves the earlier file as it was rather than cut short. Every password
        // is in the clear: the file is readable by its owner only from its creation on.
        QTemporaryFile file(target.path + QStringLiteral(".XXXXXX"));
        if (!file.open())
        {
            errorMessage = file.errorString();
            return -1;
        }
        if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        {
            errorMessage = file.errorString();
            return -1;
        }
        file.setTextModeEnabled(true);

        QByteArray line;
        for (const Password &password : pointerTable->passwords)
        {
            line.clear();
            for (int fieldId = 0; fieldId < Password::FIELD_IDS_COUNT; fieldId++)
            {
                line.append('"');
                line.append(password.fields[fieldId].toUtf8().replace("\"", "\"\""));
                line.append('"');
                line.append(fieldId < Password::FIELD_IDS_COUNT - 1 ? ',' : '\n');
            }
            if (file.write(line) != line.size())
            {
                errorMessage = file.errorString();
                return -1;
            }
        }
        if (!file.flush())
        {
            errorMessage = file.errorString();
            return -1;
        }
        // On the disk before it takes the target's place, as a save file would be.
        if (fsync(file.handle()) != 0)
        {
            errorMessage = qt_error_string(errno);
            return -1;
        }
        file.close();

        if (!RegularFile::moveInto(file.fileName(), target, errorMessage))
            return -1;
        // Its name is the target's now: nothing left to remove.
        file.setAutoRemove(false);
        errorMessage.clear();
        return 0;
    }
}
