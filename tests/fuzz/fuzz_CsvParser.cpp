// CSV reading: any bytes, with every separator of the import view, in the fixed column
// order and with a header. Records that read must hold no image separator and never be
// empty; a refused input leaves the list untouched; the records of the fixed order
// written out and read back are the same records.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "FuzzApplication.h"
#include "PasswordTable.h"
#include "services/CsvParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using Password = PasswordTable::Password;
    // The header analysis writes a line per title; a run prints nothing of it.
    static const QtMessageHandler previousHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &)
        {
            if (type == QtFatalMsg)
                std::abort();
        });
    (void)previousHandler;
    FuzzApplication::ensureApplication();
    // One table for the whole run: a widget built per input would cost more than the parsing.
    static PasswordTable *pointerTable = new PasswordTable();
    static QTemporaryDir directory;
    static const QString exportPath = directory.filePath(QStringLiteral("export.csv"));

    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QChar separator : QStringLiteral(",;\t "))
    {
        for (const bool isColumnsOrderFixed : {true, false})
        {
            QList<Password> passwords{Password()};
            QList<bool> areNamesGenerated{false};
            QString errorMessage;
            const int returnValue = CsvParser::readData(content, separator, isColumnsOrderFixed, passwords, errorMessage, &areNamesGenerated);
            if (returnValue != 0)
            {
                if ((returnValue != -1 && returnValue != -2) || passwords.size() != 1 || areNamesGenerated.size() != 1)
                    std::abort();
                if (isColumnsOrderFixed && returnValue == -2)
                    std::abort();
                continue;
            }
            if (passwords.size() != areNamesGenerated.size())
                std::abort();

            bool isCarriageReturnPresent = false;
            for (qsizetype index = 1; index < passwords.size(); index++)
            {
                bool isEmpty = true;
                for (const QString &field : passwords.at(index).fields)
                {
                    if (field.contains(QChar(0)) || field.contains(QChar(3)) || field.contains(QChar(4)))
                        std::abort();
                    isEmpty = isEmpty && field.isEmpty();
                    isCarriageReturnPresent = isCarriageReturnPresent || field.contains(QLatin1Char('\r'));
                }
                if (isEmpty)
                    std::abort();
            }

            // Line ends are told from the first one of the file, so a lone carriage
            // return inside a field may read back as a line feed: left out of the round trip.
            if (!isColumnsOrderFixed || separator != QLatin1Char(',') || isCarriageReturnPresent || passwords.size() == 1)
                continue;
            pointerTable->passwords = passwords.mid(1);
            if (CsvParser::writeFile(exportPath, pointerTable, errorMessage) != 0)
                std::abort();
            QList<Password> readBack;
            if (CsvParser::readFile(exportPath, separator, true, readBack, errorMessage) != 0 || readBack.size() != pointerTable->passwords.size())
                std::abort();
            for (qsizetype index = 0; index < readBack.size(); index++)
            {
                for (int fieldId = 0; fieldId < Password::FIELD_IDS_COUNT; fieldId++)
                {
                    if (readBack.at(index).fields[fieldId] != pointerTable->passwords.at(index).fields[fieldId])
                        std::abort();
                }
            }
        }
    }
    return 0;
}
