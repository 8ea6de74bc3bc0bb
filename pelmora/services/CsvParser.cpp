#include "CsvParser.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QSaveFile>

#include "TextSanitizer.h"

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
            FIELD_END_NONE = -1,
            FIELD_END_SEPARATOR = 0,
            FIELD_END_LINE_FEED = 1
        };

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

        // A quoted field: the cursor stands on its opening quote. FIELD_END_NONE, with the
        // cursor unchanged, when the text ends before the closing quote.
        int _extractQuotedField(TextCursor &cursor, QChar separator, QString &field)
        {
            const QChar *pointerCharacters = cursor.text.constData();
            const qsizetype size = cursor.text.size();
            qsizetype index = cursor.position + 1;
            qsizetype chunkStart = index;
            while (true)
            {
                if (index >= size)
                {
                    field.clear();
                    return FIELD_END_NONE;
                }
                if (pointerCharacters[index] != DOUBLE_QUOTE)
                {
                    index++;
                    continue;
                }
                field.append(pointerCharacters + chunkStart, index - chunkStart);
                if (index + 1 < size && pointerCharacters[index + 1] == DOUBLE_QUOTE)
                {
                    field.append(DOUBLE_QUOTE);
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

        int _extractField(TextCursor &cursor, QChar separator, QString &field)
        {
            if (cursor.isAtEnd())
                return FIELD_END_NONE;

            const QChar *pointerCharacters = cursor.text.constData();
            if (pointerCharacters[cursor.position] == separator)
            {
                field.clear();
                _advance(cursor, cursor.position + 1);
                return FIELD_END_SEPARATOR;
            }

            field.clear();
            if (pointerCharacters[cursor.position] == DOUBLE_QUOTE)
                return _extractQuotedField(cursor, separator, field);

            const qsizetype size = cursor.text.size();
            qsizetype index = cursor.position;
            while (index < size && pointerCharacters[index] != separator && pointerCharacters[index] != LINE_FEED)
                index++;
            field = cursor.text.mid(cursor.position, index - cursor.position);
            if (index >= size)
            {
                _advance(cursor, index);
                return FIELD_END_SEPARATOR;
            }
            const int fieldEnd = pointerCharacters[index] == LINE_FEED ? FIELD_END_LINE_FEED : FIELD_END_SEPARATOR;
            _advance(cursor, index + 1);
            return fieldEnd;
        }

        // KeePass escapes a backslash and a double quote with a backslash, which CSV does not know.
        QString _repairKeePassEscapes(const QString &text)
        {
            QString repairedText;
            repairedText.reserve(text.size());
            for (qsizetype index = 0; index < text.size(); index++)
            {
                const QChar character = text.at(index);
                if (character == BACKSLASH && index + 1 < text.size())
                {
                    const QChar nextCharacter = text.at(index + 1);
                    if (nextCharacter == BACKSLASH)
                    {
                        CSV_DIAGNOSTIC << "Fixed a backslash escaping sequence.";
                        repairedText.append(BACKSLASH);
                        index++;
                        continue;
                    }
                    if (nextCharacter == DOUBLE_QUOTE)
                    {
                        CSV_DIAGNOSTIC << "Fixed a double quotes escaping sequence.";
                        repairedText.append(DOUBLE_QUOTE).append(DOUBLE_QUOTE);
                        index++;
                        continue;
                    }
                }
                repairedText.append(character);
            }
            return repairedText;
        }

        // Reads the header line (none with the fixed order) into one column id per column.
        // Returns the number of columns, or -1 when no title names a record field.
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
                fieldEnd = _extractField(cursor, separator, title);
                if (fieldEnd == FIELD_END_NONE)
                    break;
                title = title.toLower();
                const int columnId = knownTitles.value(title, Password::FIELD_IDS_COUNT);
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
                cursor.text = _repairKeePassEscapes(cursor.text.mid(cursor.position));
                cursor.position = 0;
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
    }

    int readFile(const QString &filePath, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<Password> &passwords, QString &errorMessage,
                 QList<bool> *pointerAreNamesGenerated)
    {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
        {
            errorMessage = file.errorString();
            return -1;
        }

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

        const QByteArray content = file.read(fileSize);
        if (content.size() < fileSize)
        {
            errorMessage = file.errorString();
            return -1;
        }
        file.close();

        return readData(content, fieldsSeparatorCharacter, isColumnsOrderFixed, passwords, errorMessage, pointerAreNamesGenerated);
    }

    int readData(const QByteArray &content, QChar fieldsSeparatorCharacter, bool isColumnsOrderFixed, QList<Password> &passwords, QString &errorMessage,
                 QList<bool> *pointerAreNamesGenerated)
    {
        // The decoder drops the byte order mark that spreadsheets put before UTF-8 text.
        TextCursor cursor;
        cursor.text = QString::fromUtf8(content);
        // A carriage return and line feed always end one line: a file whose header ends in
        // a line feed may still end its records with both, as spreadsheets write them. A
        // carriage return alone ends a line only where the first line end is one.
        const int lineEnding = _detectLineEnding(cursor.text, fieldsSeparatorCharacter);
        cursor.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (lineEnding == LINE_ENDING_CARRIAGE_RETURN)
            cursor.text.replace(CARRIAGE_RETURN, LINE_FEED);

        QList<int> columnIds;
        if (_determineColumnsOrder(cursor, fieldsSeparatorCharacter, isColumnsOrderFixed, columnIds) < 0)
            return -2;

        // Nothing reaches the caller's list unless the whole file reads.
        QList<Password> readPasswords;
        QList<bool> areNamesGenerated;
        int generatedNamesCount = 0;
        QString field;
        do
        {
            Password password;
            for (const int columnId : qAsConst(columnIds))
            {
                const int fieldLineNumber = cursor.lineNumber;
                if (_extractField(cursor, fieldsSeparatorCharacter, field) == FIELD_END_NONE)
                {
                    if (cursor.isAtEnd())
                        break;
                    errorMessage = QObject::tr("The quoted field that starts on line %1 has no closing quote.").arg(fieldLineNumber);
                    return -1;
                }
                if (columnId < Password::FIELD_IDS_COUNT)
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
            readPasswords.append(password);
            areNamesGenerated.append(isNameGenerated);
        } while (!cursor.isAtEnd());

        passwords.append(readPasswords);
        if (pointerAreNamesGenerated != nullptr)
            pointerAreNamesGenerated->append(areNamesGenerated);
        return 0;
    }

    int writeFile(const QString &filePath, const PasswordTable *pointerTable, QString &errorMessage)
    {
        // Written beside the target and put in its place only when complete, so that a
        // full disk leaves the earlier file as it was rather than cut short.
        QSaveFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        {
            errorMessage = file.errorString();
            return -1;
        }
        // Every password is in the clear: owner only, set before anything is written.
        if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        {
            errorMessage = file.errorString();
            file.cancelWriting();
            return -1;
        }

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
                file.cancelWriting();
                return -1;
            }
        }

        if (!file.commit())
        {
            errorMessage = file.errorString();
            return -1;
        }
        errorMessage.clear();
        return 0;
    }
}
