// Reading and writing CSV files: the fixtures of tests/data cover the program's own
// export, the recognised headers and their repairs, line endings, shifted records and
// every refusal; writing is checked byte for byte, for its file mode and for write errors.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "FileNodes.h"
#include "PasswordTable.h"
#include "TestFiles.h"
#include "TestRecords.h"
#include "services/CsvParser.h"

using Password = PasswordTable::Password;

namespace
{
    const QString COMMA = QStringLiteral(",");

    // The records of the program's own export fixture, as a tab holds them.
    const Records OWN_EXPORT_RECORDS = {{"Bank", "jean.dupont", "pa\"ss,word", "https://bank.example", "line one\nline two"},
                                        {QString::fromUtf8("Café Zoë"), QString::fromUtf8("zoë@example.fr"), QString::fromUtf8("ünïcødé"), "", ""},
                                        {"Forum", "", "", "forum.example", "comma, inside"}};

    // Filled by captureMessage while it is the installed Qt message handler;
    // diagnosticLinesNeverHoldFieldText clears it between the two reads.
    QStringList capturedMessages;

    // Keeps the text only; the type and context are ignored.
    void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        capturedMessages.append(message);
    }

    // Fields of a fixed-order file, each record on its own line.
    QByteArray fixedOrderFile(const QList<QByteArray> &records)
    {
        QByteArray content;
        // Every record ends with a line feed, the last one too.
        for (const QByteArray &record : records)
            content += record + "\n";
        return content;
    }

    // Returns false when the file cannot be opened or fewer bytes than given are written.
    bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // The two refusals differ only in the end the export adds.
    const QString NOT_REGULAR_READ_MESSAGE = QStringLiteral("It is not a regular file but a directory, a device, a pipe or a socket.");
    const QString NOT_REGULAR_WRITE_MESSAGE = QStringLiteral("It is not a regular file but a directory, a device, a pipe or a socket: it was left as it is.");
}

// Each slot reads fixtures from tests/data through fixture() or builds its own file in a
// QTemporaryDir.
class TestCsvParser : public QObject
{
    Q_OBJECT

private slots:
    void readsFixtures_data();
    void readsFixtures();
    void refusesAndAppendsNothing_data();
    void refusesAndAppendsNothing();
    void refusesAFileLargerThanAnyVaultBeforeReadingIt();
    void refusesRecordsBeyondAnEmptyVault_data();
    void refusesRecordsBeyondAnEmptyVault();
    void refusesAHeaderOfTooManyColumns_data();
    void refusesAHeaderOfTooManyColumns();
    void refusesAnythingButARegularFile_data();
    void refusesAnythingButARegularFile();
    void exportThroughALinkWritesItsFile();
    void numberedNamesAreFlaggedAndRestartPerFile();
    void diagnosticLinesNeverHoldFieldText();
    void exportIsWrittenByteForByteAndReadsBack();
    void exportFileIsReadableByItsOwnerOnly();
    void exportWriteErrorIsReportedAndKeepsTheEarlierFile();
    void exportToAMissingDirectoryIsReported();
};

void TestCsvParser::readsFixtures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("separator");
    // True for files without a header: own_export.csv read with false is refused with -2 below.
    QTest::addColumn<bool>("isColumnsOrderFixed");
    QTest::addColumn<Records>("expectedRecords");

    // The separator column is a string, but only its first character is passed to readFile.
    QTest::newRow("own export") << "own_export.csv" << COMMA << true << OWN_EXPORT_RECORDS;
    QTest::newRow("own export, empty lines at the end add nothing") << "trailing_empty_lines.csv" << COMMA << true << OWN_EXPORT_RECORDS;
    // Backslashes stay in the fields, and the quote escapes are turned into plain quotes (the
    // sequence logged as fixed in diagnosticLinesNeverHoldFieldText).
    QTest::newRow("KeePass escapes repaired") << "keepass.csv" << COMMA << false
                                              << Records{{"Mail", "alice", "back\\slash", "https://mail.example", "say \"hi\""},
                                                         {"Shop", "bob", "p\\w", "shop.example", "end\\"}};
    const Records roboFormRecords = {{"Mail", "alice", "secret1", "https://mail.example", "a note"}, {"Shop", "bob", "secret2", "https://shop.example", ""}};
    // Both header variants give the same records; the column no title maps to is dropped.
    QTest::newRow("RoboForm, first header, extra column") << "roboform_first.csv" << COMMA << false << roboFormRecords;
    QTest::newRow("RoboForm, second header, extra column") << "roboform_second.csv" << COMMA << false << roboFormRecords;
    // With its title empty, the first column is dropped, and "Mail" comes from the column after
    // it.
    QTest::newRow("empty first title is a dropped column") << "empty_first_title.csv" << COMMA << false << Records{{"Mail", "", "secret", "", ""}};
    QTest::newRow("semicolon header read with the semicolon") << "semicolon_header.csv"
                                                              << ";" << false << Records{{"Mail", "", "secret", "", ""}};
    // In fixed order, the records after the blank line come out shifted by one field, down to a
    // last record holding only "note2".
    QTest::newRow("a blank line shifts the records after it")
        << "blank_line.csv" << COMMA << true
        << Records{{"Mail", "alice", "secret1", "mail.example", "note1"}, {"secret2", "Shop", "bob", "secret2", "shop.example"}, {"note2", "", "", "", ""}};
    const Records twoRecords = {{"Mail", "alice", "secret1", "", ""}, {"Shop", "bob", "secret2", "", ""}};
    QTest::newRow("line feeds") << "line_feed.csv" << COMMA << false << twoRecords;
    QTest::newRow("carriage returns alone") << "carriage_return.csv" << COMMA << false << twoRecords;
    QTest::newRow("carriage return and line feed, inside a field too")
        << "carriage_return_line_feed.csv" << COMMA << false << Records{{"Mail", "alice", "secret1", "", ""}, {"Shop", "bob", "two\nlines", "", ""}};
    // Spreadsheets end their rows with both characters and a line break inside a cell
    // with a line feed alone: the first line end outside quotes decides.
    const Records threeRecords = {
        {"Mail", "alice", "secret1", "", "line one\nline two"}, {"Shop", "bob", "secret2", "", ""}, {"Bank", "carol", "secret3", "bank.example", ""}};
    QTest::newRow("carriage return and line feed after a note with a line feed") << "note_with_line_feed_first.csv" << COMMA << true << threeRecords;
    QTest::newRow("carriage returns alone after a note with a line feed") << "note_with_line_feed_first_carriage_returns.csv" << COMMA << true << threeRecords;
    QTest::newRow("header ending in a line feed over carriage return and line feed rows")
        << "header_line_feed_rows_carriage_return_line_feed.csv" << COMMA << false
        << Records{{"Mail", "alice", "secret1", "", "line one\nline two"}, {"Shop", "bob", "secret2", "", ""}, {"Bank", "carol", "secret3", "", ""}};
    // The quote stays part of the field and does not start a quoted section.
    QTest::newRow("a quote inside an unquoted field opens nothing")
        << "quote_inside_unquoted_field.csv" << COMMA << true << Records{{"TV 5\"", "alice", "secret1", "", ""}, {"Shop", "bob", "secret2", "", ""}};
    QTest::newRow("byte order mark before the first record") << "byte_order_mark.csv" << COMMA << true << twoRecords;
    QTest::newRow("byte order mark before the header") << "byte_order_mark_header.csv" << COMMA << false << twoRecords;
    // A header with nothing after it reads successfully and appends no record.
    QTest::newRow("a header and no record") << "header_only.csv" << COMMA << false << Records();
    // Four bytes is the smallest size read; three_bytes.csv is refused in
    // refusesAndAppendsNothing.
    QTest::newRow("four bytes") << "four_bytes.csv" << COMMA << true << Records{{"a", "b", "", "", ""}};
    QTest::newRow("names from web sites and numbered names") << "unnamed_records.csv" << COMMA << false
                                                             << Records{{"No name provided 1", "alice", "secret1", "", ""},
                                                                        {"Shop.Example/login", "bob", "secret2", "HTTPS://Shop.Example/login", ""},
                                                                        {"No name provided 2", "carol", "secret3", "", ""},
                                                                        {"forum.example", "dave", "secret4", "http://forum.example", ""}};
    // A record that holds nothing but such separators is skipped altogether.
    QTest::newRow("image separators removed, a record of nothing else skipped")
        << "reserved_characters.csv" << COMMA << true << Records{{"Name", "login", "secret", "", ""}};
}

void TestCsvParser::readsFixtures()
{
    QFETCH(QString, fileName);
    QFETCH(QString, separator);
    QFETCH(bool, isColumnsOrderFixed);
    QFETCH(Records, expectedRecords);

    // Records are appended after what the list already holds.
    QList<Password> passwords{makePassword({"Earlier"})};
    QString errorMessage = "untouched";
    QCOMPARE(CsvParser::readFile(fixture(fileName), separator.at(0), isColumnsOrderFixed, passwords, errorMessage), 0);
    // The earlier record stays first, padded to five empty-string fields.
    QCOMPARE(toRecords(passwords), (Records{QStringList{"Earlier", "", "", "", ""}} + expectedRecords));
}

void TestCsvParser::refusesAndAppendsNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("isColumnsOrderFixed");
    QTest::addColumn<int>("expectedReturnValue");
    QTest::addColumn<QString>("expectedErrorMessage");

    // A -1 result comes with a message, while -2 leaves errorMessage as given ("untouched").
    QTest::newRow("three bytes") << "three_bytes.csv" << COMMA << true << -1 << "File size is too small to contain meaningful data.";
    QTest::newRow("missing file") << "no_such_file.csv" << COMMA << true << -1 << "No such file or directory";
    QTest::newRow("unterminated quote, fixed order") << "unterminated_quote.csv" << COMMA << true << -1
                                                     << "The quoted field that starts on line 3 has no closing quote.";
    QTest::newRow("unterminated quote after a header")
        << "unterminated_quote_after_header.csv" << COMMA << false << -1 << "The quoted field that starts on line 3 has no closing quote.";
    // An open quote in the header gives -2, whereas the same fault in a record gives -1 with the
    // line it starts on.
    QTest::newRow("unterminated quoted first title") << "unterminated_title.csv" << COMMA << false << -2 << "untouched";
    // A file without a header cannot be read as one with a header.
    QTest::newRow("headerless export read for a header") << "own_export.csv" << COMMA << false << -2 << "untouched";
    QTest::newRow("semicolon header read with the comma") << "semicolon_header.csv" << COMMA << false << -2 << "untouched";
    QTest::newRow("no known title") << "unknown_titles.csv"
                                    << ";" << false << -2 << "untouched";
}

void TestCsvParser::refusesAndAppendsNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, separator);
    QFETCH(bool, isColumnsOrderFixed);
    QFETCH(int, expectedReturnValue);
    QFETCH(QString, expectedErrorMessage);

    QList<Password> passwords{makePassword({"Earlier"})};
    QList<bool> areNamesGenerated{false};
    QString errorMessage = "untouched";
    QCOMPARE(CsvParser::readFile(fixture(fileName), separator.at(0), isColumnsOrderFixed, passwords, errorMessage, &areNamesGenerated), expectedReturnValue);
    QCOMPARE(errorMessage, expectedErrorMessage);
    // A refusal appends no record and no name flag.
    QCOMPARE(passwords.size(), 1);
    QCOMPARE(areNamesGenerated.size(), 1);
}

void TestCsvParser::refusesAFileLargerThanAnyVaultBeforeReadingIt()
{
    QTemporaryDir directory;
    const QString path = directory.filePath("huge.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sparse: no disk space and nothing to read, only a size.
    QVERIFY(file.resize(CsvParser::MAXIMUM_FILE_SIZE + 1));
    file.close();

    QList<Password> passwords;
    QString errorMessage;
    QCOMPARE(CsvParser::readFile(path, QLatin1Char(','), true, passwords, errorMessage), -1);
    QCOMPARE(errorMessage, QString("The file is too large to hold password data (more than 16 MiB)."));
    QVERIFY(passwords.isEmpty());
}

void TestCsvParser::refusesRecordsBeyondAnEmptyVault_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isColumnsOrderFixed");
    QTest::addColumn<int>("expectedRecordsCount");
    QTest::addColumn<int>("expectedLine");

    // An empty vault stores 130948 bytes: one tab (end byte) and the image's end marker
    // leave 130946 for records, which cost their UTF-8 and an end byte per field.
    QCOMPARE(CsvParser::getMaximumRecordsBytesCount(), 130946);
    // The smallest record, "a,,,,", costs 1 + 5 = 6 bytes, so 130946 / 6 = 21824 records fit, with
    // 2 bytes to spare.
    QCOMPARE(CsvParser::getMaximumRecordsCount(), 130946 / 6);
    const int maximumRecordsCount = CsvParser::getMaximumRecordsCount();
    const QList<QByteArray> smallestRecords(maximumRecordsCount, "a,,,,");
    QTest::newRow("smallest records, as many as fit") << fixedOrderFile(smallestRecords) << true << maximumRecordsCount << 0;
    QTest::newRow("one smallest record more") << fixedOrderFile(smallestRecords + QList<QByteArray>{"a,,,,"}) << true << -1 << maximumRecordsCount + 1;

    // Two-byte letters: counted as bytes, not as characters.
    const QByteArray letters = QString(65470, QChar(0x00E9)).toUtf8();
    // 65470 two-byte letters are 130940 bytes; with "a" and 5 end bytes they make exactly 130946.
    QTest::newRow("bytes exactly filling the vault") << fixedOrderFile({"a" + letters + ",,,,"}) << true << 1 << 0;
    // One more byte gives 130947.
    QTest::newRow("one byte more") << fixedOrderFile({"ab" + letters + ",,,,"}) << true << -1 << 1;
    QTest::newRow("limit passed by the second record") << fixedOrderFile({"a" + letters.left(letters.size() - 12) + ",,,,", "abcdefgh,,,,"}) << true << -1 << 2;
    QTest::newRow("quoted field beyond the vault") << fixedOrderFile({"a,\"" + QByteArray(200000, 'q') + "\",,,"}) << true << -1 << 1;
    // 8.4 million rows of one short field, and one field, each as large as the size cap.
    const int oneColumnRowsCount = (CsvParser::MAXIMUM_FILE_SIZE - 5) / 2;
    QTest::newRow("millions of one-column rows") << "name\n" + QByteArray("a\n").repeated(oneColumnRowsCount) << false << -1 << maximumRecordsCount + 2;
    QTest::newRow("one field as large as the size cap") << QByteArray(CsvParser::MAXIMUM_FILE_SIZE - 1, 'x') + "\n" << true << -1 << 1;
    // A column that is not imported costs nothing, however large.
    QTest::newRow("a dropped column is not counted") << "name,unknown\na," + QByteArray(1000000, 'u') + "\n" << false << 1 << 0;
}

void TestCsvParser::refusesRecordsBeyondAnEmptyVault()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, isColumnsOrderFixed);
    QFETCH(int, expectedRecordsCount);
    QFETCH(int, expectedLine);

    QTemporaryDir directory;
    const QString path = directory.filePath("records.csv");
    QVERIFY(writeFile(path, content));
    QList<Password> passwords;
    QString errorMessage;
    const int returnValue = CsvParser::readFile(path, QLatin1Char(','), isColumnsOrderFixed, passwords, errorMessage);
    // A negative expected count marks a row that must be refused.
    if (expectedRecordsCount < 0)
    {
        QCOMPARE(returnValue, -1);
        QCOMPARE(errorMessage, QString("The file holds more password data than the device memory can store, even empty: the records up to line %1 already need "
                                       "more than 130946 bytes.")
                                   .arg(expectedLine));
        QVERIFY(passwords.isEmpty());
        return;
    }
    QCOMPARE(returnValue, 0);
    QCOMPARE(passwords.size(), expectedRecordsCount);
}

void TestCsvParser::refusesAHeaderOfTooManyColumns_data()
{
    QTest::addColumn<int>("columnsCount");
    QTest::addColumn<int>("expectedReturnValue");

    // "name" plus columnsCount - 1 commas makes columnsCount titles: 1000 titles pass, 1001 do
    // not.
    QTest::newRow("a thousand columns") << 1000 << 0;
    QTest::newRow("one more") << 1001 << -1;
    // Millions of titles: refused at the limit, not analysed one by one.
    QTest::newRow("a header line as large as the size cap") << int(CsvParser::MAXIMUM_FILE_SIZE - 10) << -1;
}

void TestCsvParser::refusesAHeaderOfTooManyColumns()
{
    QFETCH(int, columnsCount);
    QFETCH(int, expectedReturnValue);

    QTemporaryDir directory;
    const QString path = directory.filePath("columns.csv");
    // Only "name" is a known title, and the empty titles are dropped, leaving one record "Mail".
    QVERIFY(writeFile(path, "name" + QByteArray(columnsCount - 1, ',') + "\nMail\n"));
    QList<Password> passwords;
    QString errorMessage;
    QCOMPARE(CsvParser::readFile(path, QLatin1Char(','), false, passwords, errorMessage), expectedReturnValue);
    if (expectedReturnValue == 0)
    {
        QCOMPARE(toRecords(passwords), (Records{{"Mail", "", "", "", ""}}));
        return;
    }
    QCOMPARE(errorMessage, QString("The header line has more than 1000 columns."));
    QVERIFY(passwords.isEmpty());
}

void TestCsvParser::refusesAnythingButARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isReachedThroughALink");

    // Four kinds, each reached directly and through a link, give eight rows.
    for (const QString kind : {"directory", "pipe", "device", "socket"})
    {
        QTest::addRow("%s", qPrintable(kind)) << kind << false;
        QTest::addRow("link to a %s", qPrintable(kind)) << kind << true;
    }
}

// Nothing is read from such a name, nothing waits on it, and nothing replaces it.
void TestCsvParser::refusesAnythingButARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, isReachedThroughALink);

    QTemporaryDir directory;
    const QString nodePath = directory.filePath("node.csv");
    QString reason;
    // Skipped with the helper's reason when this kind of node cannot be made here.
    if (!FileNodes::make(kind, nodePath, reason))
        QSKIP(qPrintable(reason));
    const QString path = isReachedThroughALink ? directory.filePath("link.csv") : nodePath;
    if (isReachedThroughALink)
        QVERIFY(QFile::link(nodePath, path));
    // Described before, so that the node and the link can be shown unchanged after the export.
    const QString nodeBefore = FileNodes::describe(nodePath);
    const QString linkBefore = FileNodes::describe(path);

    {
        const FileNodes::PipeWriter writer(nodePath);
        QList<Password> passwords{makePassword({"Earlier"})};
        QString errorMessage;
        // The earlier record is all the list holds afterwards.
        QCOMPARE(CsvParser::readFile(path, QLatin1Char(','), true, passwords, errorMessage), -1);
        QCOMPARE(errorMessage, NOT_REGULAR_READ_MESSAGE);
        QCOMPARE(passwords.size(), 1);
    }

    PasswordTable table;
    table.passwords.append(makePassword({"Bank", "me", "secret"}));
    QString errorMessage;
    // The export is refused with its own message, and neither the node nor the link is replaced.
    QCOMPARE(CsvParser::writeFile(path, &table, errorMessage), -1);
    QCOMPARE(errorMessage, NOT_REGULAR_WRITE_MESSAGE);
    QCOMPARE(FileNodes::describe(nodePath), nodeBefore);
    QCOMPARE(FileNodes::describe(path), linkBefore);
    // Nothing written beside it either.
    QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), isReachedThroughALink ? 2 : 1);
}

void TestCsvParser::exportThroughALinkWritesItsFile()
{
    QTemporaryDir directory;
    const QString filePath = directory.filePath("backup.csv");
    const QString linkPath = directory.filePath("link.csv");
    QVERIFY(writeFile(filePath, "earlier\n"));
    QVERIFY(QFile::link(filePath, linkPath));
    PasswordTable table;
    table.passwords.append(makePassword({"Bank", "me", "secret"}));

    QString errorMessage;
    QCOMPARE(CsvParser::writeFile(linkPath, &table, errorMessage), 0);
    // Writing through the link leaves the link in place and writes its target.
    QCOMPARE(QFileInfo(linkPath).symLinkTarget(), filePath);
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every field is quoted, and missing fields are written as "".
    QCOMPARE(file.readAll(), QByteArray("\"Bank\",\"me\",\"secret\",\"\",\"\"\n"));
    // An existing target also ends with owner-only read and write mode.
    QCOMPARE(fileMode(filePath), mode_t(0600));
}

void TestCsvParser::numberedNamesAreFlaggedAndRestartPerFile()
{
    QList<Password> passwords;
    QList<bool> areNamesGenerated;
    QString errorMessage;
    // The same file is read twice into one list, giving one flag per record.
    for (int pass = 0; pass < 2; pass++)
        QCOMPARE(CsvParser::readFile(fixture("unnamed_records.csv"), QLatin1Char(','), false, passwords, errorMessage, &areNamesGenerated), 0);

    // Only "No name provided" names are flagged: names taken from an address count as given.
    QCOMPARE(areNamesGenerated, (QList<bool>{true, false, true, false, true, false, true, false}));
    // Index 4 is the first record of the second pass, so the numbering starts again at 1 there.
    QCOMPARE(passwords.at(4).fields[Password::FIELD_ID_NAME], QString("No name provided 1"));
}

void TestCsvParser::diagnosticLinesNeverHoldFieldText()
{
    capturedMessages.clear();
    // The previous handler is put back right after the second read.
    const QtMessageHandler previousHandler = qInstallMessageHandler(captureMessage);
    QList<Password> passwords;
    QString errorMessage;
    // A headerless file read for a header gives -2, but it is still logged.
    const int headerlessReturnValue = CsvParser::readFile(fixture("own_export.csv"), QLatin1Char(','), false, passwords, errorMessage);
    const QStringList headerlessMessages = capturedMessages;
    capturedMessages.clear();
    const int keePassReturnValue = CsvParser::readFile(fixture("keepass.csv"), QLatin1Char(','), false, passwords, errorMessage);
    qInstallMessageHandler(previousHandler);

    QCOMPARE(headerlessReturnValue, -2);
    QVERIFY(!headerlessMessages.isEmpty());
    const QString headerlessOutput = headerlessMessages.join('\n');
    // No field of the first exported record may show up in any log line, whatever its case.
    for (const QString &field : OWN_EXPORT_RECORDS.first())
        QVERIFY2(!headerlessOutput.contains(field, Qt::CaseInsensitive), qPrintable(headerlessOutput));
    for (const QString &message : headerlessMessages)
        QVERIFY2(message.startsWith("[_determineColumnsOrder():"), qPrintable(message));

    // Known titles are named; the records behind them never.
    QCOMPARE(keePassReturnValue, 0);
    // The first line shows the separator and the order setting and nothing from the file.
    const QRegularExpression entryLine(
        "^\\[_determineColumnsOrder\\(\\):\\d+\\] Entry\\. Field separating character : ',', use a fixed columns order : false\\.$");
    QVERIFY2(entryLine.match(capturedMessages.first()).hasMatch(), qPrintable(capturedMessages.first()));
    QVERIFY(capturedMessages.join('\n').contains("Extracted column title : \"login name\", corresponding password data ID : 1."));
    QVERIFY(capturedMessages.join('\n').contains("Fixed a double quotes escaping sequence."));
    // "alice" is a login in the fixture and must never be logged.
    QVERIFY(!capturedMessages.join('\n').contains("alice"));
}

void TestCsvParser::exportIsWrittenByteForByteAndReadsBack()
{
    PasswordTable table;
    for (const QStringList &record : OWN_EXPORT_RECORDS)
        table.passwords.append(makePassword(record));
    QTemporaryDir directory;
    const QString path = directory.filePath("export.csv");

    // A successful export empties the message it is given.
    QString errorMessage = "stale";
    QCOMPARE(CsvParser::writeFile(path, &table, errorMessage), 0);
    QCOMPARE(errorMessage, QString());

    QFile written(path);
    QFile expected(fixture("own_export.csv"));
    QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
    // Must equal the exported fixture byte for byte.
    QCOMPARE(written.readAll(), expected.readAll());

    QList<Password> passwords;
    QCOMPARE(CsvParser::readFile(path, QLatin1Char(','), true, passwords, errorMessage), 0);
    QCOMPARE(toRecords(passwords), OWN_EXPORT_RECORDS);
}

void TestCsvParser::exportFileIsReadableByItsOwnerOnly()
{
    PasswordTable table;
    table.passwords.append(makePassword({"Bank", "me", "secret"}));
    QTemporaryDir directory;
    const QString newPath = directory.filePath("new.csv");
    const QString existingPath = directory.filePath("existing.csv");
    QFile existing(existingPath);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // An existing file opened wider still ends up with 0600.
    QVERIFY(chmod(QFile::encodeName(existingPath).constData(), 0644) == 0);

    QString errorMessage;
    QCOMPARE(CsvParser::writeFile(newPath, &table, errorMessage), 0);
    QCOMPARE(CsvParser::writeFile(existingPath, &table, errorMessage), 0);
    QCOMPARE(fileMode(newPath), mode_t(0600));
    QCOMPARE(fileMode(existingPath), mode_t(0600));
}

void TestCsvParser::exportWriteErrorIsReportedAndKeepsTheEarlierFile()
{
    QTemporaryDir directory;
    const QString path = directory.filePath("backup.csv");
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("\"earlier\",\"\",\"\",\"\",\"\"\n");
    earlier.close();

    PasswordTable table;
    // Each line is about 70 bytes, so 2000 records make about 140000 bytes, far past the 4096-byte
    // limit.
    for (int index = 0; index < 2000; index++)
        table.passwords.append(makePassword({QString("Record %1").arg(index), "login", QString(40, QLatin1Char('x'))}));

    // A disk that fills up after 4 KiB: writes beyond fail with EFBIG instead of a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit previousLimit;
    QVERIFY(getrlimit(RLIMIT_FSIZE, &previousLimit) == 0);
    struct rlimit smallLimit = previousLimit;
    smallLimit.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &smallLimit) == 0);
    QString errorMessage;
    const int returnValue = CsvParser::writeFile(path, &table, errorMessage);
    // Restored right after the export, so the checks that follow and later slots run without the
    // limit.
    QVERIFY(setrlimit(RLIMIT_FSIZE, &previousLimit) == 0);

    QCOMPARE(returnValue, -1);
    QVERIFY(!errorMessage.isEmpty());
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("\"earlier\",\"\",\"\",\"\",\"\"\n"));
    // Only backup.csv remains: nothing written during the failed export is left in the directory.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{"backup.csv"});
}

void TestCsvParser::exportToAMissingDirectoryIsReported()
{
    PasswordTable table;
    table.passwords.append(makePassword({"Bank"}));
    QTemporaryDir directory;
    QString errorMessage;
    // The export does not create the missing directory; it returns -1 with a message.
    QCOMPARE(CsvParser::writeFile(directory.filePath("missing/export.csv"), &table, errorMessage), -1);
    QVERIFY(!errorMessage.isEmpty());
}

QTEST_MAIN(TestCsvParser)
#include "tst_CsvParser.moc"
