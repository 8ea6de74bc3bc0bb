// The File menu's CSV import and export, driven through the real main window: the
// import options view, the file dialogs answered through their seam, the merge into a
// new or an existing tab, every result box, and the export's file name, mode and lock.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FileDialog.h"
#include "FileNodes.h"
#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "ShownText.h"
#include "SimulatedVault.h"
#include "TestFiles.h"
#include "TestRecords.h"
#include "VaultContent.h"
#include "services/CsvParser.h"

using Password = PasswordTable::Password;

namespace
{
    // Returns an empty array when the file cannot be opened, so a missing file reads the same as
    // an empty one, and any check that expects real content then fails.
    QByteArray fileContent(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A press where a user aims: on the label's start, since a radio button or a check
    // box takes clicks on its indicator and text only, not on the whole row.
    void click(QAbstractButton *pointerButton)
    {
        // A failed check here records the failure and leaves this helper only; the calling test
        // goes on.
        QVERIFY(pointerButton != nullptr);
        QVERIFY2(pointerButton->isEnabled(), qPrintable(pointerButton->objectName()));
        // The press lands 8 pixels in from the left edge, at half the height: for a 20-pixel-high
        // button that is (8, 10).
        QTest::mouseClick(pointerButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, pointerButton->height() / 2));
    }

    // The values are passed straight to the file format combo box as its index, and the data rows
    // store them as int, so their order must match the combo box's entries.
    enum FileFormat
    {
        FORMAT_FIXED = 0,
        FORMAT_HEADER = 1
    };

    // Where the records go: a new tab (its name) or an existing tab (its index).
    struct Destination
    {
        // Left empty together with existingTabIndex at -1, import() touches neither destination
        // control and the view's own default applies; brace initialisation such as
        // Destination{"Large"} sets only this name.
        QString newTabName;
        // Any index of 0 or more picks that existing tab and takes precedence over newTabName.
        int existingTabIndex = -1;
        // Read only when existingTabIndex picks an existing tab.
        bool areExistingPasswordsReplaced = false;
    };
}

// Each test slot gets a fresh main window and temporary directory from init() and loses them in
// cleanup(); each slot ending in _data supplies the rows of the slot with the same name.
class TestCsvImportExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importIntoANewTab();
    void importIntoAnExistingTab_data();
    void importIntoAnExistingTab();
    void importOfNoRecordStillMarksTheDataUnsaved();
    void importBeyondTheFreeMemoryKeepsEveryRecord();
    void newTabKeepsEveryRecordOfOneName();
    void numberedNamesAreAlwaysAdded();
    void refusedImportsChangeNoRecord_data();
    void refusedImportsChangeNoRecord();
    void importOfAPipeIsRefusedAtOnce();
    void importBeyondAnEmptyVaultIsRefused_data();
    void importBeyondAnEmptyVaultIsRefused();
    void boxesShowPathsAsTyped();

    void exportThenImportGivesTheSameRecords();
    void exportCompletesTheName_data();
    void exportCompletesTheName();
    void exportAsksBeforeReplacingACompletedName();
    void exportWhoseDialogReturnsUnderTheLockIsDropped();
    void exportErrorIsShown();
    void exportOntoANodeIsRefused_data();
    void exportOntoANodeIsRefused();
    void exportThroughALinkAsksThenWritesItsFile();
    void cancelledExportDoesNothing();

private:
    template <typename T> T *importViewChild(const QString &objectName) const
    {
        // The search is limited to the import page of the stacked widget, so an object of the same
        // name on another page never matches; it yields null when nothing matches, which click()
        // then reports.
        return _pointerFixture->find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE)->findChild<T *>(objectName);
    }
    PasswordTabWidget *tabWidget() const;
    PasswordTable *table(int tabIndex) const;
    PasswordTable *addTab(const QString &name, const Records &records);
    bool isDataMarkedUnsaved() const;
    void import(const QString &path, FileFormat format, const Destination &destination);
    QStringList takeResultBox();
    QString exportAnswering(const QString &answer);

    // Both are owned here: created in init(), deleted and reset to null in cleanup().
    MainWindowFixture *_pointerFixture = nullptr;
    QTemporaryDir *_pointerDirectory = nullptr;
};

void TestCsvImportExport::init()
{
    // Files that tests write go in this directory, which is removed with it in cleanup().
    _pointerDirectory = new QTemporaryDir();
    _pointerFixture = new MainWindowFixture();
    // Empty data is set before the window is shown, so the first view is the content editor, as
    // checked below.
    FormContentEditorTestAccess::startWithEmptyData(*_pointerFixture->pointerWindow);
    QVERIFY(_pointerFixture->showAndActivate());
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
}

void TestCsvImportExport::cleanup()
{
    // Resets the file dialog seam to a default answer, so an answer a test queued but did not use
    // is not left for the next test.
    FileDialog::setNextAnswer(FileDialog::Answer());
    delete _pointerFixture;
    _pointerFixture = nullptr;
    delete _pointerDirectory;
    _pointerDirectory = nullptr;
}

PasswordTabWidget *TestCsvImportExport::tabWidget() const
{
    // Looked up by object name on every call.
    return _pointerFixture->find<PasswordTabWidget>("tabWidget");
}

PasswordTable *TestCsvImportExport::table(int tabIndex) const
{
    return tabWidget()->getTable(tabIndex);
}

// A tab as loading a vault leaves it, saved.
PasswordTable *TestCsvImportExport::addTab(const QString &name, const Records &records)
{
    // The tab is created through the window itself, then filled directly.
    PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, name);
    for (const QStringList &record : records)
        pointerTable->passwords.append(makePassword(record));
    // The shown rows are rebuilt from passwords, which was filled behind the table's back.
    pointerTable->refreshRows();
    // Cleared after filling, so the tab counts as saved and isDataMarkedUnsaved() afterwards
    // reflects only what the import or export did.
    FormContentEditorTestAccess::setDataModified(*_pointerFixture->pointerWindow, false);
    return pointerTable;
}

bool TestCsvImportExport::isDataMarkedUnsaved() const
{
    // The unsaved state is read from the marker in the window title.
    return _pointerFixture->pointerWindow->windowTitle().contains("[unsaved data]");
}

// File > Import CSV file..., the file chosen in the open dialog, the options, OK.
void TestCsvImportExport::import(const QString &path, FileFormat format, const Destination &destination)
{
    // Triggering the action must switch the window to the import view.
    _pointerFixture->find<QAction>("actionImportCSV")->trigger();
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
    // Queued before the Select button is pressed, since that press opens the dialog that takes the
    // answer.
    FileDialog::setNextAnswer(path);
    click(importViewChild<QPushButton>("pushButtonSelectFile"));
    // The first separator entry is chosen for every import.
    importViewChild<QComboBox>("comboBoxFieldsSeparator")->setCurrentIndex(0);
    // The enum value is the combo box index: FORMAT_FIXED selects entry 0, FORMAT_HEADER entry 1.
    importViewChild<QComboBox>("comboBoxFileFormat")->setCurrentIndex(format);

    if (destination.existingTabIndex >= 0)
    {
        // The radio button goes through a real press; the tab choice and the check box are then
        // set directly.
        click(importViewChild<QRadioButton>("radioButtonImportToExistingTab"));
        importViewChild<QComboBox>("comboBoxSelectExistingTab")->setCurrentIndex(destination.existingTabIndex);
        importViewChild<QCheckBox>("checkBoxReplaceExistingPasswords")->setChecked(destination.areExistingPasswordsReplaced);
    }
    else if (!destination.newTabName.isEmpty())
    {
        QLineEdit *pointerName = importViewChild<QLineEdit>("lineEditCreateTabName");
        // Selecting first makes the typed name replace the proposed one instead of adding to it.
        pointerName->selectAll();
        QTest::keyClicks(pointerName, destination.newTabName);
    }
    // OK runs the import; the result box is left for takeResultBox().
    click(importViewChild<QPushButton>("pushButtonOk"));
}

// The title and the text (as shown) of the in-window box, which OK then dismisses.
QStringList TestCsvImportExport::takeResultBox()
{
    // qWaitFor gives up after its default timeout; the empty list returned then makes the caller's
    // comparison fail instead of waiting forever.
    if (!QTest::qWaitFor([&]() { return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG; }))
        return {};
    QWidget *pointerPage = _pointerFixture->find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    // The text is taken as shown rather than raw, which is what boxesShowPathsAsTyped needs for a
    // path holding markup characters.
    const QStringList box{pointerPage->findChild<QLabel *>("labelTitle")->text(), shownLabelText(pointerPage->findChild<QLabel *>("labelText"))};
    // Dismissing the box lets the next box be found in turn.
    QTest::mouseClick(pointerPage->findChild<QPushButton *>("pushButtonOk"), Qt::LeftButton);
    return box;
}

// File > Export current tab as CSV..., the save dialog answering answer; returns the
// file name the dialog proposed.
QString TestCsvImportExport::exportAnswering(const QString &answer)
{
    QString proposedFileName;
    // request.path is recorded as the proposed name before the answer is returned; an empty answer
    // is how the tests cancel the dialog.
    FileDialog::setNextAnswer(
        [&](const FileDialog::Request &request)
        {
            proposedFileName = request.path;
            return answer;
        });
    // The dialog runs while the action is being triggered, so proposedFileName is already set when
    // this returns.
    _pointerFixture->find<QAction>("actionExportCSV")->trigger();
    return proposedFileName;
}

void TestCsvImportExport::importIntoANewTab()
{
    // A tab present beforehand, so that the import has to add a second one.
    addTab("Work", {{"Old", "me"}});

    import(fixture("keepass.csv"), FORMAT_HEADER, Destination());
    QCOMPARE(takeResultBox(), (QStringList{"Success", "CSV data were successfully imported."}));

    QCOMPARE(tabWidget()->count(), 2);
    // With no name typed, the new tab takes the file's base name, "keepass".
    QCOMPARE(FormContentEditorTestAccess::tabName(*_pointerFixture->pointerWindow, 1), QString("keepass"));
    QCOMPARE(tabWidget()->currentIndex(), 1);
    // Backslashes and doubled quotes come through as plain characters.
    QCOMPARE(toRecords(table(1)),
             (Records{{"Mail", "alice", "back\\slash", "https://mail.example", "say \"hi\""}, {"Shop", "bob", "p\\w", "shop.example", "end\\"}}));
    // The row count checks that the view was refreshed, not only the passwords list.
    QCOMPARE(table(1)->rowCount(), 2);
    QCOMPARE(toRecords(table(0)), (Records{{"Old", "me", "", "", ""}}));
    QVERIFY(isDataMarkedUnsaved());
    QVERIFY(_pointerFixture->find<QAction>("actionExportCSV")->isEnabled());
}

void TestCsvImportExport::importIntoAnExistingTab_data()
{
    QTest::addColumn<Records>("tabRecords");
    QTest::addColumn<bool>("areExistingPasswordsReplaced");
    QTest::addColumn<Records>("expectedRecords");

    // The file holds Google "first" then Google "second".
    const QStringList first = {"Google", "alice@example.com", "first", "", ""};
    // Every record here except other shares the name "Google", so only those take part in
    // replacing; other is never touched.
    const QStringList second = {"Google", "bob@example.com", "second", "", ""};
    const QStringList old1 = {"Google", "a", "old 1", "", ""};
    const QStringList old2 = {"Google", "b", "old 2", "", ""};
    const QStringList old3 = {"Google", "c", "old 3", "", ""};
    const QStringList other = {"Other", "d", "other", "", ""};

    QTest::newRow("name absent, added") << Records{other} << false << Records{first, second, other};
    QTest::newRow("name absent, replacing adds both") << Records{other} << true << Records{first, second, other};
    QTest::newRow("name once, added after it") << Records{old1, other} << false << Records{old1, first, second, other};
    // Replacing pairs the records of one name by rank: first takes old1's place, and second, which
    // finds no second old record, is added.
    QTest::newRow("name once, the first replaces it and the second is added") << Records{old1, other} << true << Records{first, second, other};
    QTest::newRow("name twice, added after them") << Records{old1, old2, other} << false << Records{old1, old2, first, second, other};
    QTest::newRow("name twice, each replaces the one of its rank") << Records{old1, old2, other} << true << Records{first, second, other};
    // With three old records and two imported ones, ranks 1 and 2 are replaced and old3 keeps its
    // place after them.
    QTest::newRow("name three times, the third stays") << Records{old1, old2, old3, other} << true << Records{first, second, old3, other};
}

void TestCsvImportExport::importIntoAnExistingTab()
{
    QFETCH(Records, tabRecords);
    QFETCH(bool, areExistingPasswordsReplaced);
    QFETCH(Records, expectedRecords);

    // A tab at index 0 makes the destination index 1 differ from the current tab, which is set to
    // 0 so that the switch to the destination can be seen below.
    addTab("Other tab", {});
    addTab("Accounts", tabRecords);
    tabWidget()->setCurrentIndex(0);

    Destination destination;
    destination.existingTabIndex = 1;
    destination.areExistingPasswordsReplaced = areExistingPasswordsReplaced;
    import(fixture("same_name_twice.csv"), FORMAT_HEADER, destination);
    QCOMPARE(takeResultBox(), (QStringList{"Success", "CSV data were successfully imported."}));

    QCOMPARE(toRecords(table(1)), expectedRecords);
    QCOMPARE(table(1)->rowCount(), expectedRecords.size());
    QCOMPARE(tabWidget()->count(), 2);
    // The import makes its destination tab current.
    QCOMPARE(tabWidget()->currentIndex(), 1);
    QVERIFY(isDataMarkedUnsaved());
}

void TestCsvImportExport::importOfNoRecordStillMarksTheDataUnsaved()
{
    addTab("Accounts", {{"Google", "a", "old"}});

    Destination destination;
    destination.existingTabIndex = 0;
    import(fixture("header_only.csv"), FORMAT_HEADER, destination);
    QCOMPARE(takeResultBox(), (QStringList{"Success", "CSV data were successfully imported."}));

    // The tab's single record stays, though the data still count as unsaved below.
    QCOMPARE(toRecords(table(0)), (Records{{"Google", "a", "old", "", ""}}));
    QVERIFY(isDataMarkedUnsaved());
}

// Records that an empty vault could hold, but not beside those already there, are
// imported all the same; the memory label shows that no room is left.
void TestCsvImportExport::importBeyondTheFreeMemoryKeepsEveryRecord()
{
    Records tabRecords;
    // 900 records, each with a 100-character password, use up much of the device memory before the
    // import.
    for (int index = 0; index < 900; index++)
        tabRecords.append({QString("Old %1").arg(index), "login", QString(100, QLatin1Char('o'))});
    addTab("Work", tabRecords);
    const QString path = _pointerDirectory->filePath("large.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const int recordsCount = 500;
    for (int index = 0; index < recordsCount; index++)
        file.write(QString("Record %1,login,%2,,\n").arg(index, 4, 10, QLatin1Char('0')).arg(QString(100, QLatin1Char('x'))).toUtf8());
    file.close();
    // The file stays below the parser's byte limit, so success does not depend on that limit.
    QVERIFY(file.size() < CsvParser::getMaximumRecordsBytesCount());

    import(path, FORMAT_FIXED, Destination{"Large"});
    // value(0) yields an empty string when no box came, so this comparison fails rather than the
    // test crashing.
    QCOMPARE(takeResultBox().value(0), QString("Success"));

    QCOMPARE(table(1)->passwords.size(), recordsCount);
    QCOMPARE(table(1)->passwords.last().fields[Password::FIELD_ID_NAME], QString("Record 0499"));
    // Zero percent is shown instead of a refusal, although the records no longer fit beside the
    // existing ones.
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), QString("Available memory: 0%"));
}

void TestCsvImportExport::newTabKeepsEveryRecordOfOneName()
{
    addTab("Accounts", {{"Google", "a", "old"}});

    // The box ticked for an existing tab, then the destination changed to a new tab.
    _pointerFixture->find<QAction>("actionImportCSV")->trigger();
    FileDialog::setNextAnswer(fixture("same_name_twice.csv"));
    click(importViewChild<QPushButton>("pushButtonSelectFile"));
    importViewChild<QComboBox>("comboBoxFileFormat")->setCurrentIndex(FORMAT_HEADER);
    click(importViewChild<QRadioButton>("radioButtonImportToExistingTab"));
    // The box is ticked by a real press while it is enabled, before the destination changes.
    click(importViewChild<QCheckBox>("checkBoxReplaceExistingPasswords"));
    click(importViewChild<QRadioButton>("radioButtonCreateNewTab"));
    click(importViewChild<QPushButton>("pushButtonOk"));
    QCOMPARE(takeResultBox().value(0), QString("Success"));

    QCOMPARE(tabWidget()->count(), 2);
    // Both records named "Google" are kept, so the ticked box has no effect on a new tab.
    QCOMPARE(table(1)->passwords.size(), 2);
    QCOMPARE(toRecords(table(0)), (Records{{"Google", "a", "old", "", ""}}));
}

void TestCsvImportExport::numberedNamesAreAlwaysAdded()
{
    // An earlier import of another file left its own numbered records.
    addTab("Imported", {{"No name provided 1", "zoe", "unrelated"}, {"forum.example", "dave", "old forum"}});

    Destination destination;
    destination.existingTabIndex = 0;
    // Replacing is turned on, so only the naming rule decides which records survive.
    destination.areExistingPasswordsReplaced = true;
    import(fixture("unnamed_records.csv"), FORMAT_HEADER, destination);
    QCOMPARE(takeResultBox().value(0), QString("Success"));

    QStringList passwords;
    // Only the passwords are compared, sorted, so the order of the rows does not matter: two old
    // records plus four imported ones, one of them replacing "old forum", leave five.
    for (const QStringList &record : toRecords(table(0)))
        passwords.append(record.at(Password::FIELD_ID_PASSWORD));
    passwords.sort();
    // A name taken from a web site still replaces; a numbered one never does.
    QCOMPARE(passwords, (QStringList{"secret1", "secret2", "secret3", "secret4", "unrelated"}));
}

void TestCsvImportExport::refusedImportsChangeNoRecord_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedTabsCount");

    QTest::newRow("unterminated quote") << "unterminated_quote.csv" << int(FORMAT_FIXED)
                                        << "Could not import the CSV file '%1' (The quoted field that starts on line 3 has no closing quote.)." << 2;
    QTest::newRow("headerless file read for a header") << "own_export.csv" << int(FORMAT_HEADER) << "Could not import the CSV file '%1' ()." << 2;
    QTest::newRow("too short") << "three_bytes.csv" << int(FORMAT_FIXED)
                               << "Could not import the CSV file '%1' (File size is too small to contain meaningful data.)." << 2;
    // A file that is gone fails at opening, before the new tab is made, so only one tab remains;
    // every other row fails after the tab is created and leaves two.
    QTest::newRow("gone before OK") << "no_such_file.csv" << int(FORMAT_FIXED) << "Could not open the file '%1' in read mode (No such file or directory)." << 1;
}

void TestCsvImportExport::refusedImportsChangeNoRecord()
{
    QFETCH(QString, fileName);
    QFETCH(int, format);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedTabsCount);

    addTab("Work", {{"Old", "me"}});
    import(fixture(fileName), FileFormat(format), Destination{"Imported"});
    // The %1 in the expected text is filled with the fixture's full path.
    QCOMPARE(takeResultBox(), (QStringList{"Error", expectedText.arg(fixture(fileName))}));

    // A new tab asked for stays, empty; nothing else changes, and nothing is unsaved.
    QCOMPARE(tabWidget()->count(), expectedTabsCount);
    // Only a refused import that left its new tab behind has a second table to check.
    if (expectedTabsCount == 2)
        QVERIFY(table(1)->passwords.isEmpty());
    QCOMPARE(toRecords(table(0)), (Records{{"Old", "me", "", "", ""}}));
    // A refusal leaves the data marked as saved.
    QVERIFY(!isDataMarkedUnsaved());
}

// A pipe would hold the window in its opening: the box comes, and nothing waits on the pipe.
void TestCsvImportExport::importOfAPipeIsRefusedAtOnce()
{
    const QString path = _pointerDirectory->filePath("pipe.csv");
    QString reason;
    // make() fills reason when it cannot create the pipe, and that reason becomes the failure
    // message.
    QVERIFY2(FileNodes::make("pipe", path, reason), qPrintable(reason));
    addTab("Work", {{"Old", "me"}});

    // The writer lives until the end of the test, so it stays in place for the whole import.
    const FileNodes::PipeWriter writer(path);
    import(path, FORMAT_FIXED, Destination{"Imported"});
    QCOMPARE(takeResultBox(),
             (QStringList{
                 "Error",
                 QString("Could not open the file '%1' in read mode (It is not a regular file but a directory, a device, a pipe or a socket.).").arg(path)}));
    // No new tab was made, since the import stopped at opening.
    QCOMPARE(tabWidget()->count(), 1);
    QVERIFY(!isDataMarkedUnsaved());
}

void TestCsvImportExport::importBeyondAnEmptyVaultIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");
    // -1 stands for a refusal; expectedLine is then the line named in the message, and it is
    // unused otherwise.
    QTest::addColumn<int>("expectedRecordsCount");
    QTest::addColumn<int>("expectedLine");

    // The smallest records an empty vault stores, and one more.
    const int maximumRecordsCount = CsvParser::getMaximumRecordsCount();
    // Each "a,,,," line is six bytes and one record holding only a name.
    const QByteArray smallestRecords = QByteArray("a,,,,\n").repeated(maximumRecordsCount);
    QTest::newRow("as many records as an empty vault stores") << smallestRecords << int(FORMAT_FIXED) << maximumRecordsCount << 0;
    // The one record too many sits on line maximumRecordsCount + 1, which the message names.
    QTest::newRow("one record more") << smallestRecords + "a,,,,\n" << int(FORMAT_FIXED) << -1 << maximumRecordsCount + 1;
    // As many one-column rows as the size cap allows: refused, not built.
    QTest::newRow("millions of one-column rows") << "name\n" + QByteArray("a\n").repeated((CsvParser::MAXIMUM_FILE_SIZE - 5) / 2) << int(FORMAT_HEADER) << -1
                                                 << maximumRecordsCount + 2;
}

// The limit is what an empty vault stores, whatever the vault holds already.
void TestCsvImportExport::importBeyondAnEmptyVaultIsRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);
    QFETCH(int, expectedRecordsCount);
    QFETCH(int, expectedLine);

    const QString path = _pointerDirectory->filePath("records.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The full content must be written, or the expected counts would not hold.
    QCOMPARE(file.write(content), content.size());
    file.close();
    addTab("Work", {{"Old", "me"}});

    import(path, FileFormat(format), Destination{"Imported"});
    const QStringList box = takeResultBox();
    // The new tab exists whether the import succeeds or is refused.
    QCOMPARE(tabWidget()->count(), 2);
    if (expectedRecordsCount >= 0)
    {
        QCOMPARE(box.value(0), QString("Success"));
        QCOMPARE(table(1)->passwords.size(), expectedRecordsCount);
        return;
    }
    QCOMPARE(box, (QStringList{"Error", QString("Could not import the CSV file '%1' (The file holds more password data than the device memory can store, even "
                                                "empty: the records up to line %2 already need more than 130946 bytes.).")
                                            .arg(path)
                                            .arg(expectedLine)}));
    // The refused tab is empty, and the existing tab keeps its one record.
    QVERIFY(table(1)->passwords.isEmpty());
    QCOMPARE(toRecords(table(0)), (Records{{"Old", "me", "", "", ""}}));
    QVERIFY(!isDataMarkedUnsaved());
}

void TestCsvImportExport::boxesShowPathsAsTyped()
{
    // The directory name holds markup characters, which the boxes must show as typed rather than
    // render.
    const QString directory = _pointerDirectory->filePath("<b>Tom &amp; Jerry</b>");
    QVERIFY(QDir().mkpath(directory));
    addTab("Work", {{"Old", "me"}});

    import(directory + "/missing.csv", FORMAT_FIXED, Destination{"Imported"});
    // Import from a file that does not exist inside that directory.
    QCOMPARE(takeResultBox().value(1), QString("Could not open the file '%1/missing.csv' in read mode (No such file or directory).").arg(directory));

    // Export into a subdirectory that does not exist, which fails at writing.
    exportAnswering(directory + "/missing/export.csv");
    QCOMPARE(takeResultBox().value(1), QString("Could not export the CSV file '%1/missing/export.csv' (No such file or directory).").arg(directory));
}

void TestCsvImportExport::exportThenImportGivesTheSameRecords()
{
    // A quote, a comma, a line break and non-ASCII letters all have to survive writing and reading
    // the file.
    const Records records = {{"Bank", "jean.dupont", "pa\"ss,word", "https://bank.example", "line one\nline two"},
                             {QString::fromUtf8("Café Zoë"), QString::fromUtf8("zoë@example.fr"), QString::fromUtf8("ünïcødé"), "", ""},
                             {"Forum", "", "", "forum.example", "comma, inside"}};
    addTab("Personal", records);

    // Before any CSV file of this run, the proposal has no directory.
    QCOMPARE(exportAnswering(_pointerDirectory->filePath("personal")), QString("/Personal.csv"));
    QCOMPARE(takeResultBox(), (QStringList{"Success", "The current tab passwords were successfully exported to a CSV file."}));
    // The answer "personal" had no extension, so the file written is personal.csv.
    const QString path = _pointerDirectory->filePath("personal.csv");
    // Mode 0600 lets only the owner read and write the file.
    QCOMPARE(fileMode(path), mode_t(0600));
    // Exporting does not change the saved state.
    QVERIFY(!isDataMarkedUnsaved());

    // The import's open dialog starts where the export went.
    QString startDirectory;
    _pointerFixture->find<QAction>("actionImportCSV")->trigger();
    // Queued after the view opened but before Select is pressed; request.path here is the
    // directory the dialog starts in.
    FileDialog::setNextAnswer(
        [&](const FileDialog::Request &request)
        {
            startDirectory = request.path;
            return path;
        });
    click(importViewChild<QPushButton>("pushButtonSelectFile"));
    QCOMPARE(startDirectory, _pointerDirectory->path());
    // Fixed format, since the export writes no header line (compare the headerless file refused in
    // header format above).
    importViewChild<QComboBox>("comboBoxFileFormat")->setCurrentIndex(FORMAT_FIXED);
    click(importViewChild<QPushButton>("pushButtonOk"));
    QCOMPARE(takeResultBox().value(0), QString("Success"));

    QCOMPARE(tabWidget()->count(), 2);
    // The new tab takes the file's base name "personal", distinct from the "Personal" tab it came
    // from.
    QCOMPARE(FormContentEditorTestAccess::tabName(*_pointerFixture->pointerWindow, 1), QString("personal"));
    QCOMPARE(toRecords(table(1)), records);
    // The next export proposes the directory of the last CSV file.
    tabWidget()->setCurrentIndex(0);
    QCOMPARE(exportAnswering(QString()), _pointerDirectory->filePath("Personal.csv"));
}

void TestCsvImportExport::exportCompletesTheName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expectedFileName");

    QTest::newRow("no extension") << "backup"
                                  << "backup.csv";
    QTest::newRow("capital extension kept") << "backup.CSV"
                                            << "backup.CSV";
    // ".csv" is appended unless the name already ends with it in any letter case, so "notes.txt"
    // becomes "notes.txt.csv".
    QTest::newRow("another extension") << "notes.txt"
                                       << "notes.txt.csv";
}

void TestCsvImportExport::exportCompletesTheName()
{
    QFETCH(QString, answer);
    QFETCH(QString, expectedFileName);

    addTab("Work", {{"Bank", "me", "secret"}});
    exportAnswering(_pointerDirectory->filePath(answer));
    QCOMPARE(takeResultBox().value(0), QString("Success"));
    // Exactly one file is in the directory: the export leaves nothing else behind.
    QCOMPARE(QDir(_pointerDirectory->path()).entryList(QDir::Files), QStringList{expectedFileName});
    // Every field is written quoted, the two missing ones as empty quotes, and each line ends in a
    // single line feed.
    QCOMPARE(fileContent(_pointerDirectory->filePath(expectedFileName)), QByteArray("\"Bank\",\"me\",\"secret\",\"\",\"\"\n"));
}

void TestCsvImportExport::exportAsksBeforeReplacingACompletedName()
{
    addTab("Work", {{"Bank", "me", "secret"}});
    const QString path = _pointerDirectory->filePath("backup.csv");
    QFile earlier(path);
    // An earlier file sits at the name that completing "backup" gives.
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier backup\n");
    earlier.close();

    ModalAnswerer answerer(QMessageBox::No);
    // The dialog returns "backup", which becomes backup.csv; that file exists, so the window asks
    // itself.
    exportAnswering(_pointerDirectory->filePath("backup"));
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.lastText(), QString("The file '%1' already exists.\nDo you want to replace it?").arg(path));
    // No is the default button, so a user who only presses Enter keeps the earlier file.
    QCOMPARE(answerer.lastDefaultButton(), QMessageBox::No);
    // The short wait lets any queued view change happen before checking that none did.
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QCOMPARE(fileContent(path), QByteArray("earlier backup\n"));

    answerer.setAnswer(QMessageBox::Yes);
    exportAnswering(_pointerDirectory->filePath("backup"));
    QCOMPARE(takeResultBox().value(0), QString("Success"));
    QCOMPARE(fileContent(path), QByteArray("\"Bank\",\"me\",\"secret\",\"\",\"\"\n"));

    // The dialog asked about the very name it returned: no second question.
    exportAnswering(path);
    QCOMPARE(takeResultBox().value(0), QString("Success"));
    // Still two: the third export asked nothing.
    QCOMPARE(answerer.answeredCount(), 2);
}

void TestCsvImportExport::exportWhoseDialogReturnsUnderTheLockIsDropped()
{
    // Only a vault opened with its password can be locked.
    const QString password = QStringLiteral("work pass 9");
    // An encrypted vault holding one "Work" tab, opened with its password so that the lock can
    // apply.
    const QByteArray image = VaultContent::encryptedImage({{"Work", {{"Bank", "me", "secret", "", ""}}}}, password);
    SimulatedVault vault;
    QVERIFY(VaultContent::writeStateFile(vault.stateFilePath(), image, image));
    QVERIFY(vault.start());
    DeviceRoadDriver road(*_pointerFixture);
    QVERIFY(road.openWithPassword(password));
    QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    FormContentEditor &window = *_pointerFixture->pointerWindow;
    // The count starts from zero, so the 600 ticks below reach the delay exactly.
    FormContentEditorTestAccess::restartInactivityCount(window);
    // The default delay of ten minutes runs out, counted by the timer's tick.
    const auto runOutInactivityDelay = [&window]()
    {
        for (int second = 0; second < 600; second++)
            FormContentEditorTestAccess::tickAutoLockTimer(window);
    };
    const auto unlock = [&]()
    {
        // Typing the password and pressing Return in the locked view is the unlock.
        QTest::keyClicks(road.find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword"), password);
        QTest::keyClick(road.find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword"), Qt::Key_Return);
    };
    const QString path = _pointerDirectory->filePath("backup.csv");

    // The delay runs out while the save dialog is open, and the dialog still returns a name.
    FileDialog::setNextAnswer(
        [&](const FileDialog::Request &)
        {
            // The delay runs out inside the dialog's call, so the window is already locked when
            // the name comes back.
            runOutInactivityDelay();
            return path;
        });
    _pointerFixture->find<QAction>("actionExportCSV")->trigger();
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    // The name returned under the lock wrote no file.
    QVERIFY(!QFile::exists(path));
    unlock();
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    // As if cancelled: the next proposal still knows no directory.
    QCOMPARE(exportAnswering(QString()), QString("/Work.csv"));

    // The delay runs out while the question about replacing the file is open, and its Yes
    // comes in the same turn.
    QFile earlier(path);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier backup\n");
    earlier.close();
    ModalAnswerer answerer(QMessageBox::No);
    // The callback locks the window and then presses Yes itself, in the same turn, on the replace
    // question.
    answerer.runOnNextModal(
        [&](QDialog *pointerDialog)
        {
            runOutInactivityDelay();
            qobject_cast<QMessageBox *>(pointerDialog)->button(QMessageBox::Yes)->click();
        });
    exportAnswering(_pointerDirectory->filePath("backup"));
    QCOMPARE(answerer.answeredCount(), 1);
    // Only the start of the question is checked; its wording is checked elsewhere.
    QVERIFY(answerer.lastText().startsWith("The file '"));
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    // The Yes given under the lock did not replace the earlier content.
    QCOMPARE(fileContent(path), QByteArray("earlier backup\n"));
    unlock();
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
}

void TestCsvImportExport::exportErrorIsShown()
{
    addTab("Work", {{"Bank", "me", "secret"}});
    const QString path = _pointerDirectory->filePath("missing/backup.csv");
    exportAnswering(path);
    QCOMPARE(takeResultBox(), (QStringList{"Error", QString("Could not export the CSV file '%1' (No such file or directory).").arg(path)}));
    // A failed export still sets the directory for the next proposal, even though that directory
    // does not exist.
    QCOMPARE(exportAnswering(QString()), _pointerDirectory->filePath("missing/Work.csv"));
}

void TestCsvImportExport::exportOntoANodeIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");

    // The dialog asked about the name it returned; a completed name gets no question.
    for (const QString kind : {"pipe", "device"})
    {
        // The answer names the link exactly.
        QTest::addRow("link to a %s", qPrintable(kind)) << kind << "link.csv";
        // The answer "link" is completed to link.csv.
        QTest::addRow("link to a %s, name completed", qPrintable(kind)) << kind << "link";
    }
}

// The tab's passwords in the clear never replace a device, a pipe or what a link leads to.
void TestCsvImportExport::exportOntoANodeIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);

    const QString nodePath = _pointerDirectory->filePath("node");
    QString reason;
    if (!FileNodes::make(kind, nodePath, reason))
        QSKIP(qPrintable(reason));
    const QString linkPath = _pointerDirectory->filePath("link.csv");
    QVERIFY(QFile::link(nodePath, linkPath));
    // Descriptions taken before the export are compared afterwards to show that neither the node
    // nor the link changed.
    const QString nodeBefore = FileNodes::describe(nodePath);
    const QString linkBefore = FileNodes::describe(linkPath);
    addTab("Work", {{"Bank", "me", "secret"}});

    // Yes is ready, but the refusal must come before any question, as the zero count below shows.
    ModalAnswerer answerer(QMessageBox::Yes);
    exportAnswering(_pointerDirectory->filePath(answer));
    QCOMPARE(
        takeResultBox(),
        (QStringList{"Error", QString("Could not export the CSV file '%1' (It is not a regular file but a directory, a device, a pipe or a socket: it was left "
                                      "as it is.).")
                                  .arg(linkPath)}));
    QCOMPARE(answerer.answeredCount(), 0);
    QCOMPARE(FileNodes::describe(nodePath), nodeBefore);
    QCOMPARE(FileNodes::describe(linkPath), linkBefore);
    // Exactly two entries, the node and the link: no other or temporary file was left.
    QCOMPARE(QDir(_pointerDirectory->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 2);
}

// A link to a regular file: the question names the link, and the file it leads to is
// written; the link stays.
void TestCsvImportExport::exportThroughALinkAsksThenWritesItsFile()
{
    const QString filePath = _pointerDirectory->filePath("backup.csv");
    const QString linkPath = _pointerDirectory->filePath("link.csv");
    QFile earlier(filePath);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier backup\n");
    earlier.close();
    // link.csv leads to the existing backup.csv.
    QVERIFY(QFile::link(filePath, linkPath));
    addTab("Work", {{"Bank", "me", "secret"}});

    ModalAnswerer answerer(QMessageBox::Yes);
    // "link" is completed to link.csv, which exists through the link, so the question is asked.
    exportAnswering(_pointerDirectory->filePath("link"));
    QCOMPARE(takeResultBox().value(0), QString("Success"));
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.lastText(), QString("The file '%1' already exists.\nDo you want to replace it?").arg(linkPath));
    // The link still leads to the same file after the write.
    QCOMPARE(QFileInfo(linkPath).symLinkTarget(), filePath);
    QCOMPARE(fileContent(filePath), QByteArray("\"Bank\",\"me\",\"secret\",\"\",\"\"\n"));
}

void TestCsvImportExport::cancelledExportDoesNothing()
{
    addTab("Work", {{"Bank", "me", "secret"}});
    exportAnswering(QString());
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    // A cancelled dialog sets no directory, so the proposal still has none.
    QCOMPARE(exportAnswering(QString()), QString("/Work.csv"));
}

// The test class is declared in this file, so the moc output included below is needed for its
// Q_OBJECT.
QTEST_MAIN(TestCsvImportExport)
#include "tst_CsvImportExport.moc"
