/*
 * Drives the real main window's content editor through its buttons, shortcuts, table actions and
 * in-window dialog views. It checks tabs, records, search, the unsaved-data title, the
 * available-memory label and the clipboard. Before each slot, init builds a fresh
 * MainWindowFixture on the content editor view with an empty clipboard, and cleanup deletes it, so
 * no state passes between slots. Slots that check the clipboard after exit delete the fixture
 * themselves and null the pointer, which makes cleanup's delete do nothing. Records are put into
 * tables directly while every operation under check goes through the window, and the helpers only
 * click enabled buttons, checking the current view before and after each answer.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "FileDialog.h"
#include "FormContentEditorTestAccess.h"
#include "KeyboardInput.h"
#include "MainWindowFixture.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "ShownText.h"
#include "TabMenuEntries.h"
#include "TestRecords.h"
#include "ViewBase.h"
#include "ViewContentLineInputDialog.h"
#include "ViewContentMessageBoxDialog.h"
#include "ViewContentPasswordInformation.h"

using Password = PasswordTable::Password;
using Cell = QPair<int, int>;

// QTest data columns store their values in QVariant, so QList<Password> needs Password registered.
// QPair<int, int> and lists of it need no such declaration.
Q_DECLARE_METATYPE(PasswordTable::Password)

namespace
{
    // Names are read from the table's passwords list rather than from its cells, so comparisons
    // check the stored order that insertion, editing and duplication keep.
    QStringList namesOf(const PasswordTable *pointerTable)
    {
        QStringList names;
        for (const Password &record : pointerTable->passwords)
            names.append(record.fields[Password::FIELD_ID_NAME]);
        return names;
    }

    // QVERIFY fails the slot, naming the button, if the button is missing or disabled, so nothing
    // is clicked that a user could not click. A failure returns only from this helper: it is
    // recorded, but the calling slot goes on.
    void click(QAbstractButton *pointerButton)
    {
        QVERIFY(pointerButton != nullptr);
        QVERIFY2(pointerButton->isEnabled(), qPrintable(pointerButton->objectName()));
        QTest::mouseClick(pointerButton, Qt::LeftButton);
    }

    const QString UNSAVED_TITLE = "Pelmora [unsaved data]";
}

// Page 0 of the real main window: tabs, records, search and clipboard, driven through
// its buttons, shortcuts and in-window boxes.
class TestFormContentEditorTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void searchInOneTab_data();
    void searchInOneTab();
    void searchInAllTabs();
    void searchInAllTabsWithOneTabWraps();
    void searchWithoutMatchTellsAndKeepsTheSelection_data();
    void searchWithoutMatchTellsAndKeepsTheSelection();
    void searchKeysAndControls();

    void removePasswordAsksFirst();
    void removeTabAsksFirst();
    void removeTabClickedTwiceRemovesOneTab();
    void differentQuestionsOfOneTurnAreAskedInTurn_data();
    void differentQuestionsOfOneTurnAreAskedInTurn();
    void questionAndErrorOfOneTurnAreBothShown_data();
    void questionAndErrorOfOneTurnAreBothShown();
    void removingTheOnlyTabDisablesTheRecordButtons();
    void newTabBecomesCurrent();
    void duplicateTabCopiesRecordsIntoANewLastTab();
    void renameMarksUnsavedEvenWithTheSameName_data();
    void renameMarksUnsavedEvenWithTheSameName();
    void tabNameLosesReservedCharacters();
    void tabNamesWithAmpersandsShowAsTyped_data();
    void tabNamesWithAmpersandsShowAsTyped();
    void questionsShowNamesAsTyped_data();
    void questionsShowNamesAsTyped();
    void movingATabMarksUnsavedAndRebuildsTheMenus();
    void availableMemoryFollowsEveryChangeOfTheData();

    void newRecordIsInsertedInSortedPlace();
    void editedRecordMovesToItsNewPlace();
    void editFocusesTheCurrentColumn();

    void editorCopyCountsWhenTheEditorCloses();
    void closedEditorKeepsNoRecordText_data();
    void closedEditorKeepsNoRecordText();
    void clearLeavesWhatAnotherProgramPutThere();
    void tableCopyEnablesClear();
    void shownPasswordCopiedFromItsFieldCounts_data();
    void shownPasswordCopiedFromItsFieldCounts();
    void clipboardAtExit_data();
    void clipboardAtExit();

private:
    template <typename T> T *find(const QString &objectName) const { return _pointerFixture->find<T>(objectName); }
    PasswordTabWidget *tabWidget() const;
    QString tabName(int tabIndex) const;
    PasswordTable *table(int tabIndex) const;
    ViewContentPasswordInformation *editor() const;
    QWidget *editorWidget(const QString &objectName) const;
    QWidget *messageBoxWidget(const QString &objectName) const;
    QWidget *lineInputWidget(const QString &objectName) const;
    QString windowTitle() const;

    PasswordTable *createTab(const QString &name);
    void addRecords(PasswordTable *pointerTable, const QList<Password> &records);
    void markSaved();
    void answerLineInput(const QString &text);
    void answerMessageBox(const QString &buttonName);
    void search(const QString &text, bool isAllTabs, const QString &buttonName);
    Cell currentCell(PasswordTable *pointerTable) const;
    void openEditorForNewRecord();
    void importCsvIntoNewTab(const QString &path, const QString &tabName);
    QString expectedAvailableMemoryText() const;

    // Owned here. It is set in init and deleted in cleanup, or earlier by slots that check the
    // clipboard after exit; those slots reset it to nullptr so that cleanup's delete does nothing.
    MainWindowFixture *_pointerFixture = nullptr;
};

void TestFormContentEditorTabs::init()
{
    // The clipboard is emptied first, so clipboard checks never see text left by an earlier slot.
    QGuiApplication::clipboard()->clear();
    _pointerFixture = new MainWindowFixture();
    // The view is chosen before the window is shown, so the window opens directly on the content
    // editor page.
    _pointerFixture->pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    // Keyboard shortcuts and focus checks need an active window. If activation fails, init fails
    // and the coming slot does not run.
    QVERIFY(_pointerFixture->showAndActivate());
}

void TestFormContentEditorTabs::cleanup()
{
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

PasswordTabWidget *TestFormContentEditorTabs::tabWidget() const
{
    return find<PasswordTabWidget>("tabWidget");
}

QString TestFormContentEditorTabs::tabName(int tabIndex) const
{
    // The name is read through the test access class rather than from the tab bar's text. The
    // ampersand cases compare that text only after passing it through shownMnemonicText.
    return FormContentEditorTestAccess::tabName(*_pointerFixture->pointerWindow, tabIndex);
}

PasswordTable *TestFormContentEditorTabs::table(int tabIndex) const
{
    return tabWidget()->getTable(tabIndex);
}

ViewContentPasswordInformation *TestFormContentEditorTabs::editor() const
{
    // findChild returns the first match, so this lookup assumes that the window holds one such
    // view.
    return _pointerFixture->pointerWindow->findChild<ViewContentPasswordInformation *>();
}

QWidget *TestFormContentEditorTabs::editorWidget(const QString &objectName) const
{
    return editor()->findChild<QWidget *>(objectName);
}

QWidget *TestFormContentEditorTabs::messageBoxWidget(const QString &objectName) const
{
    // The lookup is scoped to the message box view, so shared names such as pushButtonOk, also
    // used by the line input and import views, resolve to this box's button.
    return _pointerFixture->pointerWindow->findChild<ViewContentMessageBoxDialog *>()->findChild<QWidget *>(objectName);
}

QWidget *TestFormContentEditorTabs::lineInputWidget(const QString &objectName) const
{
    return _pointerFixture->pointerWindow->findChild<ViewContentLineInputDialog *>()->findChild<QWidget *>(objectName);
}

QString TestFormContentEditorTabs::windowTitle() const
{
    return _pointerFixture->pointerWindow->windowTitle();
}

PasswordTable *TestFormContentEditorTabs::createTab(const QString &name)
{
    // A tab is added as a user adds one: New tab, then the name box. The table returned is the
    // current one, which newTabBecomesCurrent shows is the new tab.
    click(find<QPushButton>("pushButtonNewTab"));
    answerLineInput(name);
    return tabWidget()->getCurrentTable();
}

// Records put straight into a table, as loading a vault does; the window's controls
// follow at the next state update.
void TestFormContentEditorTabs::addRecords(PasswordTable *pointerTable, const QList<Password> &records)
{
    for (const Password &record : records)
        pointerTable->insertPassword(record);
    // Until this call the buttons keep the state they had before the insertions, so checks on
    // Edit, Remove and search would read stale enablement.
    FormContentEditorTestAccess::updateWidgetsState(*_pointerFixture->pointerWindow);
}

// As after a successful save, so that a later change shows in the title.
void TestFormContentEditorTabs::markSaved()
{
    // The modified flag is cleared directly, because no device write takes place here. The title
    // check confirms that the window reacted to the change.
    FormContentEditorTestAccess::setDataModified(*_pointerFixture->pointerWindow, false);
    QCOMPARE(windowTitle(), QString("Pelmora"));
}

void TestFormContentEditorTabs::answerLineInput(const QString &text)
{
    // Each call handles one box: it is valid only while the line input view is current, and after
    // Ok the window must be back on the content editor.
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
    typeText(qobject_cast<QLineEdit *>(lineInputWidget("lineEdit")), text);
    click(qobject_cast<QPushButton *>(lineInputWidget("pushButtonOk")));
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
}

void TestFormContentEditorTabs::answerMessageBox(const QString &buttonName)
{
    // The box is pushed from a 0 ms single shot.
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    click(qobject_cast<QPushButton *>(messageBoxWidget(buttonName)));
    // A second queued box is pushed later from its own single shot, so right after the click the
    // content editor is current. Slots wait for the next box with QTRY_COMPARE.
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
}

void TestFormContentEditorTabs::search(const QString &text, bool isAllTabs, const QString &buttonName)
{
    QLineEdit *pointerSearch = find<QLineEdit>("lineEditSearch");
    // Typing happens only when the text differs, so repeated calls step through matches from the
    // current cell without touching the field.
    if (pointerSearch->text() != text)
        typeText(pointerSearch, text);
    find<QCheckBox>("checkBoxSearchInAllTabs")->setChecked(isAllTabs);
    click(find<QPushButton>(buttonName));
}

Cell TestFormContentEditorTabs::currentCell(PasswordTable *pointerTable) const
{
    return Cell(pointerTable->currentRow(), pointerTable->currentColumn());
}

void TestFormContentEditorTabs::openEditorForNewRecord()
{
    click(find<QPushButton>("pushButtonNewPassword"));
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
}

// File > Import CSV file..., in fixed column order, into a new tab.
void TestFormContentEditorTabs::importCsvIntoNewTab(const QString &path, const QString &tabName)
{
    find<QAction>("actionImportCSV")->trigger();
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
    QWidget *pointerView = find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
    // The answer is set before the Select file click that uses it.
    FileDialog::setNextAnswer(path);
    click(pointerView->findChild<QPushButton *>("pushButtonSelectFile"));
    // Index 0 is chosen in both combo boxes, so every import reads its file with the same
    // separator and format settings.
    pointerView->findChild<QComboBox *>("comboBoxFieldsSeparator")->setCurrentIndex(0);
    pointerView->findChild<QComboBox *>("comboBoxFileFormat")->setCurrentIndex(0);
    typeText(pointerView->findChild<QLineEdit *>("lineEditCreateTabName"), tabName);
    click(pointerView->findChild<QPushButton *>("pushButtonOk"));
}

// The free memory that the tabs leave, counted here from the plain image's layout: each
// name and field is its UTF-8 and an end byte, and the image has one end byte.
QString TestFormContentEditorTabs::expectedAvailableMemoryText() const
{
    // A worked example: with no tabs the count stays at 1, and (130948 - 1) * 100 / 130947 gives
    // 100. One tab named "A" with no records adds 2 bytes, and 130945 * 100 / 130947 gives 99
    // after integer division.
    const int capacity = 130948;
    int usedBytesCount = 1;
    for (int tabIndex = 0; tabIndex < tabWidget()->count(); tabIndex++)
    {
        usedBytesCount += tabName(tabIndex).toUtf8().size() + 1;
        for (const Password &record : tabWidget()->getPage(tabIndex)->getPasswords())
        {
            // Every field counts, the password and empty fields included, each adding at least its
            // end byte.
            for (const QString &field : record.fields)
                usedBytesCount += field.toUtf8().size() + 1;
        }
    }
    // qMax holds the figure at 0 once the data pass the capacity. Dividing by capacity - 1 makes
    // the empty image, which uses 1 byte, read exactly 100%.
    return QString("Available memory: %1%").arg(qMax(0, capacity - usedBytesCount) * 100 / (capacity - 1));
}

void TestFormContentEditorTabs::searchInOneTab_data()
{
    QTest::addColumn<QList<Password>>("records");
    QTest::addColumn<Cell>("selectedCell");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QList<Cell>>("foundCells");

    // The passwords hold the text too: they must never be found.
    const QList<Password> threeNames = {makePassword({"abc", "", "abc"}), makePassword({"xAbcx", "", "abc"}), makePassword({"ABC", "", "abc"})};
    const Cell none(-1, -1);
    // Each row lists the cells found by successive clicks from the selected cell. Matches ignore
    // case and may sit inside a word, as "xAbcx" and "ABC" show, and the search wraps from the
    // last match back to the first.
    QTest::newRow("forward from (0, 0)") << threeNames << Cell(0, 0) << "pushButtonNextSearchResult" << QList<Cell>{{1, 0}, {2, 0}, {0, 0}, {1, 0}};
    QTest::newRow("backward from (0, 0)") << threeNames << Cell(0, 0) << "pushButtonPreviousSearchResult" << QList<Cell>{{2, 0}, {1, 0}, {0, 0}};
    // No cell is set by the slot in this row, yet the first match found is row 1, and (0, 0) is
    // reached only by wrapping.
    QTest::newRow("nothing selected: (0, 0) comes last")
        << QList<Password>{makePassword({"abc"}), makePassword({"abc"})} << none << "pushButtonNextSearchResult" << QList<Cell>{{1, 0}, {0, 0}};
    // Columns are searched left to right within a row before the next row is searched. From (0, 0)
    // the search visits login 1, web site 3 and note 4 of row 0, skipping password column 2. It
    // then passes row 1, whose only match is its password, and wraps to (0, 1).
    QTest::newRow("every column but the password, row by row")
        << QList<Password>{makePassword({"a", "abc login", "abc", "abc.example.com", "abc note"}), makePassword({"b", "", "abc", "", ""})} << Cell(0, 0)
        << "pushButtonNextSearchResult" << QList<Cell>{{0, 1}, {0, 3}, {0, 4}, {0, 1}};
    // Backward runs right to left and upward. From (1, 0) it reaches (0, 1), then (0, 0), skipping
    // the password at (0, 2), and then wraps to row 1's note at (1, 4).
    QTest::newRow("backward over columns") << QList<Password>{makePassword({"abc", "abc", "abc"}), makePassword({"b", "", "abc", "", "abc"})} << Cell(1, 0)
                                           << "pushButtonPreviousSearchResult" << QList<Cell>{{0, 1}, {0, 0}, {1, 4}};
}

void TestFormContentEditorTabs::searchInOneTab()
{
    QFETCH(QList<Password>, records);
    QFETCH(Cell, selectedCell);
    QFETCH(QString, buttonName);
    QFETCH(QList<Cell>, foundCells);

    // The searched tab is made second, at index 1, and the other tab gets a matching record. A
    // one-tab search that strayed would therefore change the current index checked below.
    createTab("Other");
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, records);
    // Records of other tabs stay out of a one-tab search.
    addRecords(table(0), {makePassword({"abc in another tab"})});
    if (selectedCell.first >= 0)
        pointerTable->setCurrentCell(selectedCell.first, selectedCell.second);

    for (const Cell &foundCell : foundCells)
    {
        search("abc", false, buttonName);
        QCOMPARE(tabWidget()->currentIndex(), 1);
        QCOMPARE(currentCell(pointerTable), foundCell);
        // Each match must leave exactly one selected range, starting on the found row.
        QCOMPARE(pointerTable->selectedRanges().size(), 1);
        QCOMPARE(pointerTable->selectedRanges().first().topRow(), foundCell.first);
    }
}

void TestFormContentEditorTabs::searchInAllTabs()
{
    PasswordTable *pointerFirst = createTab("First");
    addRecords(pointerFirst, {makePassword({"a"})});
    addRecords(pointerFirst, {makePassword({"b"})});
    // "c-key" lands on row 2 because records are kept in name order after "a" and "b".
    addRecords(pointerFirst, {makePassword({"c-key"})});
    createTab("Empty");
    PasswordTable *pointerMiddle = createTab("Middle");
    addRecords(pointerMiddle, {makePassword({"no match", "", "key"})});
    PasswordTable *pointerLast = createTab("Last");
    addRecords(pointerLast, {makePassword({"key-last"})});
    addRecords(pointerLast, {makePassword({"zz"})});
    // The search starts on the last row of the last tab, where "zz" does not match, so the next
    // match must come from another tab. The uppercase "KEY" still finds lowercase text.
    pointerLast->setCurrentCell(1, 0);

    // From the end of the last tab the search goes on in the first tab...
    search("KEY", true, "pushButtonNextSearchResult");
    QCOMPARE(tabWidget()->currentIndex(), 0);
    QCOMPARE(currentCell(pointerFirst), Cell(2, 0));
    // ...and comes back to the start tab, searched again from its top.
    search("KEY", true, "pushButtonNextSearchResult");
    QCOMPARE(tabWidget()->currentIndex(), 3);
    QCOMPARE(currentCell(pointerLast), Cell(0, 0));
    // Backward from there: the tabs before it, the empty one and the password-only match skipped.
    search("KEY", true, "pushButtonPreviousSearchResult");
    QCOMPARE(tabWidget()->currentIndex(), 0);
    QCOMPARE(currentCell(pointerFirst), Cell(2, 0));
    search("KEY", true, "pushButtonPreviousSearchResult");
    QCOMPARE(tabWidget()->currentIndex(), 3);
    QCOMPARE(currentCell(pointerLast), Cell(0, 0));
    // After a search across tabs, the keyboard focus moves to the table where the match was found.
    QVERIFY(pointerLast->hasFocus());
}

void TestFormContentEditorTabs::searchInAllTabsWithOneTabWraps()
{
    PasswordTable *pointerTable = createTab("Only");
    addRecords(pointerTable, {makePassword({"abc"})});
    addRecords(pointerTable, {makePassword({"xAbcx"})});
    addRecords(pointerTable, {makePassword({"ABC"})});
    pointerTable->setCurrentCell(0, 0);

    // With a single tab, a search across all tabs wraps within it, just as a one-tab search does.
    for (const Cell &foundCell : {Cell(1, 0), Cell(2, 0), Cell(0, 0)})
    {
        search("abc", true, "pushButtonNextSearchResult");
        QCOMPARE(currentCell(pointerTable), foundCell);
    }
}

void TestFormContentEditorTabs::searchWithoutMatchTellsAndKeepsTheSelection_data()
{
    QTest::addColumn<bool>("isAllTabs");
    QTest::newRow("one tab") << false;
    QTest::newRow("all tabs") << true;
}

void TestFormContentEditorTabs::searchWithoutMatchTellsAndKeepsTheSelection()
{
    QFETCH(bool, isAllTabs);

    addRecords(createTab("First"), {makePassword({"secret holder", "", "needle"})});
    PasswordTable *pointerTable = createTab("Second");
    addRecords(pointerTable, {makePassword({"a", "", "needle"})});
    addRecords(pointerTable, {makePassword({"b"})});
    // Cell (1, 3) is the empty web-site cell of "b". "needle" appears only in passwords, so no
    // search may find it.
    pointerTable->setCurrentCell(1, 3);
    // The data is marked saved here, so that a title still in its saved form shows the failed
    // search changed no data.
    markSaved();

    search("needle", isAllTabs, "pushButtonNextSearchResult");
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QCOMPARE(shownLabelText(qobject_cast<QLabel *>(messageBoxWidget("labelText"))), QString("No matching text was found."));
    QVERIFY(messageBoxWidget("pushButtonOk")->isVisible());
    // The box offers Ok only, not Yes.
    QVERIFY(!messageBoxWidget("pushButtonYes")->isVisible());
    answerMessageBox("pushButtonOk");

    // The window is still on the second tab and cell (1, 3), even after a search across all tabs
    // that passed over the first tab's password match.
    QCOMPARE(tabWidget()->currentIndex(), 1);
    QCOMPARE(currentCell(pointerTable), Cell(1, 3));
    QCOMPARE(windowTitle(), QString("Pelmora"));
}

void TestFormContentEditorTabs::searchKeysAndControls()
{
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, {makePassword({"abc"})});
    addRecords(pointerTable, {makePassword({"abd"})});
    addRecords(pointerTable, {makePassword({"xyz"})});
    pointerTable->setCurrentCell(0, 0);
    QLineEdit *pointerSearch = find<QLineEdit>("lineEditSearch");
    QPushButton *pointerNext = find<QPushButton>("pushButtonNextSearchResult");
    QPushButton *pointerPrevious = find<QPushButton>("pushButtonPreviousSearchResult");
    QCheckBox *pointerAllTabs = find<QCheckBox>("checkBoxSearchInAllTabs");

    // Ctrl+F selects the search text and focuses the field on page 0.
    pointerTable->setFocus();
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(pointerSearch->hasFocus());
    QTest::keyClicks(pointerSearch, "ab");
    // Two typed letters enable Next, Previous and the all-tabs box together.
    QVERIFY(pointerNext->isEnabled() && pointerPrevious->isEnabled() && pointerAllTabs->isEnabled());

    // Return steps from match to match and keeps the focus in the field.
    QTest::keyClick(pointerSearch, Qt::Key_Return);
    // "ab" matches "abc" and "abd" but not "xyz". From (0, 0), Return goes to (1, 0) and then
    // wraps back to (0, 0).
    QCOMPARE(currentCell(pointerTable), Cell(1, 0));
    QVERIFY(pointerSearch->hasFocus());
    QTest::keyClick(pointerSearch, Qt::Key_Return);
    QCOMPARE(currentCell(pointerTable), Cell(0, 0));

    // F3 and Shift+F3 are the Next and Previous buttons.
    // (A button shortcut clicks with a short animation.)
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_F3);
    QTRY_COMPARE(currentCell(pointerTable), Cell(1, 0));
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_F3, Qt::ShiftModifier);
    QTRY_COMPARE(currentCell(pointerTable), Cell(0, 0));

    pointerSearch->selectAll();
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F on a field whose whole text is already selected keeps that whole text selected.
    QCOMPARE(pointerSearch->selectedText(), QString("ab"));

    // An emptied field disables the buttons; the check box keeps its state.
    pointerAllTabs->setChecked(true);
    typeText(pointerSearch, QString());
    QVERIFY(!pointerNext->isEnabled() && !pointerPrevious->isEnabled() && !pointerAllTabs->isEnabled());
    QVERIFY(pointerAllTabs->isChecked());
    // Return on an empty field neither moves the current cell nor raises a box.
    QTest::keyClick(pointerSearch, Qt::Key_Return);
    QCOMPARE(currentCell(pointerTable), Cell(0, 0));
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);

    // Ctrl+F does nothing on another page.
    openEditorForNewRecord();
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_F, Qt::ControlModifier);
    // The editor page is current here, so the shortcut leaves the search field without focus.
    QVERIFY(!pointerSearch->hasFocus());
}

void TestFormContentEditorTabs::removePasswordAsksFirst()
{
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, {makePassword({"<b>Bank</b>"})});
    addRecords(pointerTable, {makePassword({"Mail"})});
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));
    // Start from saved data, so that the mark comes from the removal.
    markSaved();
    // Column 1 is current, yet the question names the record, so the name comes from the row
    // rather than from the selected cell. Row 0 is "<b>Bank</b>" because it sorts before "Mail".
    pointerTable->setCurrentCell(0, 1);

    click(find<QPushButton>("pushButtonRemovePassword"));
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    // Names are shown as typed, never as markup.
    QCOMPARE(shownLabelText(qobject_cast<QLabel *>(messageBoxWidget("labelText"))), QString("Do you really want to remove the password called '<b>Bank</b>'?"));
    // No holds the focus when the box appears.
    QVERIFY(messageBoxWidget("pushButtonNo")->hasFocus());
    answerMessageBox("pushButtonNo");
    QCOMPARE(namesOf(pointerTable), QStringList({"<b>Bank</b>", "Mail"}));
    // After No, the title keeps its saved form.
    QCOMPARE(windowTitle(), QString("Pelmora"));

    click(find<QPushButton>("pushButtonRemovePassword"));
    answerMessageBox("pushButtonYes");
    QCOMPARE(namesOf(pointerTable), QStringList{"Mail"});
    // rowCount checks that the visible rows follow the passwords list.
    QCOMPARE(pointerTable->rowCount(), 1);
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));
}

// Both clicks land before the 0 ms push of the question: one question, one removal.
void TestFormContentEditorTabs::removeTabClickedTwiceRemovesOneTab()
{
    createTab("Mail");
    createTab("Bank");

    click(find<QPushButton>("pushButtonRemoveTab"));
    click(find<QPushButton>("pushButtonRemoveTab"));
    answerMessageBox("pushButtonYes");
    // The wait lets any second queued question or removal run. The checks below show that none
    // did.
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QCOMPARE(tabWidget()->count(), 1);
    // "Bank", made last and therefore current, is the tab that was removed.
    QCOMPARE(tabName(0), QString("Mail"));
}

// Two questions asked in one turn, for two operations: each is shown in its turn and its
// answer acts on its own operation.
void TestFormContentEditorTabs::differentQuestionsOfOneTurnAreAskedInTurn_data()
{
    QTest::addColumn<QString>("recordAnswer");
    QTest::addColumn<QString>("tabAnswer");
    QTest::addColumn<QStringList>("expectedTabNames");
    // The records of the last tab left.
    QTest::addColumn<QStringList>("expectedRecordNames");

    // expectedRecordNames lists the records of the last remaining tab. That tab is "Web" unless
    // the tab question was answered Yes, in which case "Old" is left with its record.
    QTest::newRow("record removed, tab kept") << "pushButtonYes"
                                              << "pushButtonNo" << QStringList{"Old", "Web"} << QStringList{"Mail"};
    QTest::newRow("both kept") << "pushButtonNo"
                               << "pushButtonNo" << QStringList{"Old", "Web"} << QStringList{"Bank", "Mail"};
    QTest::newRow("tab removed") << "pushButtonNo"
                                 << "pushButtonYes" << QStringList{"Old"} << QStringList{"Old record"};
}

void TestFormContentEditorTabs::differentQuestionsOfOneTurnAreAskedInTurn()
{
    QFETCH(QString, recordAnswer);
    QFETCH(QString, tabAnswer);
    QFETCH(QStringList, expectedTabNames);
    QFETCH(QStringList, expectedRecordNames);

    addRecords(createTab("Old"), {makePassword({"Old record"})});
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, {makePassword({"Bank"}), makePassword({"Mail"})});
    // Row 0, "Bank", is current, so the record question names it. Both clicks happen before the
    // first box appears.
    pointerTable->setCurrentCell(0, 1);

    click(find<QPushButton>("pushButtonRemovePassword"));
    click(find<QPushButton>("pushButtonRemoveTab"));
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QCOMPARE(shownLabelText(qobject_cast<QLabel *>(messageBoxWidget("labelText"))), QString("Do you really want to remove the password called 'Bank'?"));
    answerMessageBox(recordAnswer);

    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QCOMPARE(shownLabelText(qobject_cast<QLabel *>(messageBoxWidget("labelText"))),
             QString("Do you really want to remove the tab called 'Web' and all its content?"));
    answerMessageBox(tabAnswer);
    // The wait gives a queued removal time to run before the checks.
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);

    QStringList tabNames;
    for (int tabIndex = 0; tabIndex < tabWidget()->count(); tabIndex++)
        tabNames.append(tabName(tabIndex));
    QCOMPARE(tabNames, expectedTabNames);
    QCOMPARE(namesOf(table(tabWidget()->count() - 1)), expectedRecordNames);
}

// A question and an error of one turn, in either order: both are shown, the Yes acts once.
void TestFormContentEditorTabs::questionAndErrorOfOneTurnAreBothShown_data()
{
    QTest::addColumn<bool>("isQuestionFirst");
    QTest::newRow("question, then error") << true;
    QTest::newRow("error, then question") << false;
}

void TestFormContentEditorTabs::questionAndErrorOfOneTurnAreBothShown()
{
    QFETCH(bool, isQuestionFirst);

    createTab("Mail");
    createTab("Bank");
    // The error is raised directly through the window's showMessageBox, with Ok as its only and
    // default button.
    const auto showError = [this]()
    {
        _pointerFixture->pointerWindow->showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, "Error", "Could not open the connected device.",
                                                       ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
    };
    if (!isQuestionFirst)
        showError();
    click(find<QPushButton>("pushButtonRemoveTab"));
    if (isQuestionFirst)
        showError();

    // There are two boxes in all, shown in call order. Each is recognised by its text and answered
    // with its own button, so the tab question's Yes must act exactly once.
    for (int boxIndex = 0; boxIndex < 2; boxIndex++)
    {
        QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        const bool isQuestion =
            shownLabelText(qobject_cast<QLabel *>(messageBoxWidget("labelText"))) == "Do you really want to remove the tab called 'Bank' and all its content?";
        // (boxIndex == 0) == isQuestionFirst is true exactly where the question is expected: the
        // first box when it was asked first, the second box otherwise.
        QCOMPARE(isQuestion, (boxIndex == 0) == isQuestionFirst);
        answerMessageBox(isQuestion ? "pushButtonYes" : "pushButtonOk");
    }
    QTest::qWait(50);
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QCOMPARE(tabWidget()->count(), 1);
    QCOMPARE(tabName(0), QString("Mail"));
}

void TestFormContentEditorTabs::removeTabAsksFirst()
{
    addRecords(createTab("Mail"), {makePassword({"one"})});
    // The '&' in the name must reach the question's text unchanged.
    addRecords(createTab("Bank & co"), {makePassword({"two"})});
    markSaved();

    click(find<QPushButton>("pushButtonRemoveTab"));
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QCOMPARE(shownLabelText(qobject_cast<QLabel *>(messageBoxWidget("labelText"))),
             QString("Do you really want to remove the tab called 'Bank & co' and all its content?"));
    answerMessageBox("pushButtonNo");
    QCOMPARE(tabWidget()->count(), 2);
    QCOMPARE(windowTitle(), QString("Pelmora"));

    // QPointer becomes null when the table object is destroyed, so the check below shows the
    // removed tab's table is deleted, not only hidden.
    QPointer<PasswordTable> pointerRemovedTable = table(1);
    click(find<QPushButton>("pushButtonRemoveTab"));
    answerMessageBox("pushButtonYes");
    QCOMPARE(tabWidget()->count(), 1);
    QCOMPARE(tabName(0), QString("Mail"));
    QVERIFY(pointerRemovedTable.isNull());
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));
    // The remaining table's submenus no longer offer the removed tab.
    QCOMPARE(shownMenuActions(table(0)->actions().at(2)->menu()).size(), 1);
}

void TestFormContentEditorTabs::removingTheOnlyTabDisablesTheRecordButtons()
{
    PasswordTable *pointerTable = createTab("Only");
    addRecords(pointerTable, {makePassword({"one"})});
    pointerTable->setCurrentCell(0, 0);

    click(find<QPushButton>("pushButtonRemoveTab"));
    answerMessageBox("pushButtonYes");

    // With no tab left, every record and tab button and the search are disabled, and only New tab
    // stays enabled.
    QCOMPARE(tabWidget()->count(), 0);
    for (const char *name : {"pushButtonNewPassword", "pushButtonEditPassword", "pushButtonRemovePassword", "pushButtonRenameTab", "pushButtonDuplicateTab",
                             "pushButtonRemoveTab"})
        QVERIFY2(!find<QPushButton>(name)->isEnabled(), name);
    QVERIFY(!find<QWidget>("widgetSearch")->isEnabled());
    QVERIFY(find<QPushButton>("pushButtonNewTab")->isEnabled());
}

void TestFormContentEditorTabs::newTabBecomesCurrent()
{
    click(find<QPushButton>("pushButtonNewTab"));
    // The name box opens prefilled with "New tab", with all of it selected, so typing replaces it.
    QCOMPARE(qobject_cast<QLineEdit *>(lineInputWidget("lineEdit"))->text(), QString("New tab"));
    QCOMPARE(qobject_cast<QLineEdit *>(lineInputWidget("lineEdit"))->selectedText(), QString("New tab"));
    // Cancel adds no tab and leaves the title in its saved form.
    click(qobject_cast<QPushButton *>(lineInputWidget("pushButtonCancel")));
    QCOMPARE(tabWidget()->count(), 0);
    QCOMPARE(windowTitle(), QString("Pelmora"));

    createTab("First");
    createTab("  Second  ");
    QCOMPARE(tabWidget()->count(), 2);
    QCOMPARE(tabWidget()->currentIndex(), 1);
    // Names are free text, kept as typed.
    QCOMPARE(tabName(1), QString("  Second  "));
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));
    QVERIFY(find<QPushButton>("pushButtonNewPassword")->isEnabled());
}

void TestFormContentEditorTabs::duplicateTabCopiesRecordsIntoANewLastTab()
{
    PasswordTable *pointerMail = createTab("Mail");
    addRecords(pointerMail, {makePassword({"b", "", "pw-b"})});
    addRecords(pointerMail, {makePassword({"a", "", "pw-a"})});
    addRecords(pointerMail, {makePassword({"B"})});
    createTab("Bank");
    // The slot goes back to "Mail" so that Duplicate acts on it. The copy goes last, after "Bank",
    // not next to its source.
    tabWidget()->setCurrentIndex(0);
    markSaved();

    click(find<QPushButton>("pushButtonDuplicateTab"));
    QLineEdit *pointerName = qobject_cast<QLineEdit *>(lineInputWidget("lineEdit"));
    QCOMPARE(pointerName->text(), QString("Mail - Copy"));
    click(qobject_cast<QPushButton *>(lineInputWidget("pushButtonOk")));

    QCOMPARE(tabWidget()->count(), 3);
    QCOMPARE(tabWidget()->currentIndex(), 2);
    QCOMPARE(tabName(2), QString("Mail - Copy"));
    PasswordTable *pointerCopy = table(2);
    QCOMPARE(namesOf(pointerCopy), namesOf(pointerMail));
    QCOMPARE(pointerCopy->rowCount(), 3);
    // Row 0 holds "a" with its password, which shows that the fields are copied and the name order
    // is kept.
    QCOMPARE(pointerCopy->passwords.at(0).fields[Password::FIELD_ID_PASSWORD], QString("pw-a"));
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));

    // A copy, not a share.
    pointerCopy->removePassword(0);
    QCOMPARE(pointerMail->passwords.size(), 3);
}

void TestFormContentEditorTabs::renameMarksUnsavedEvenWithTheSameName_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("isCancelled");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("new name") << "Banking" << false << "Banking" << UNSAVED_TITLE;
    // Confirming the same name still marks the data unsaved, while Cancel leaves the saved title.
    QTest::newRow("same name") << "Mail" << false << "Mail" << UNSAVED_TITLE;
    QTest::newRow("cancelled") << "Banking" << true << "Mail"
                               << "Pelmora";
}

void TestFormContentEditorTabs::renameMarksUnsavedEvenWithTheSameName()
{
    QFETCH(QString, newName);
    QFETCH(bool, isCancelled);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedTitle);

    createTab("Other");
    createTab("Mail");
    markSaved();

    click(find<QPushButton>("pushButtonRenameTab"));
    QLineEdit *pointerName = qobject_cast<QLineEdit *>(lineInputWidget("lineEdit"));
    QCOMPARE(pointerName->text(), QString("Mail"));
    typeText(pointerName, newName);
    // The text is typed before either button is clicked, so a cancelled rename must also discard
    // the typed name.
    click(qobject_cast<QPushButton *>(lineInputWidget(isCancelled ? "pushButtonCancel" : "pushButtonOk")));

    QCOMPARE(tabName(1), expectedName);
    QCOMPARE(windowTitle(), expectedTitle);
    // The other table's menus name the tab as it is now.
    const QList<QAction *> duplicateTargets = shownMenuActions(table(0)->actions().at(2)->menu());
    // The duplicate submenu of the other tab's table lists both tabs, and entry 1 is the renamed
    // one.
    QCOMPARE(duplicateTargets.size(), 2);
    QCOMPARE(duplicateTargets.at(1)->text(), expectedName);
}

void TestFormContentEditorTabs::tabNameLosesReservedCharacters()
{
    click(find<QPushButton>("pushButtonNewTab"));
    QLineEdit *pointerName = qobject_cast<QLineEdit *>(lineInputWidget("lineEdit"));
    // Control characters U+0003, U+0004 and U+0000 are pasted between and after letters. The field
    // drops them as they arrive, leaving "Mail".
    QGuiApplication::clipboard()->setText(QString("Ma") + QChar(0x0003) + "il" + QChar(0x0004) + QChar(0x0000));
    // Ctrl+A then Ctrl+V replaces the whole prefilled name with the clipboard text.
    QTest::keyClick(pointerName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pointerName, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pointerName->text(), QString("Mail"));
    click(qobject_cast<QPushButton *>(lineInputWidget("pushButtonOk")));
    QCOMPARE(tabName(0), QString("Mail"));

    // Nothing but such characters leaves nothing to accept.
    click(find<QPushButton>("pushButtonRenameTab"));
    // The rename box reuses the same line edit, so the pointer taken earlier still applies.
    QGuiApplication::clipboard()->setText(QString(QChar(0x0003)));
    QTest::keyClick(pointerName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pointerName, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(pointerName->text().isEmpty());
    // An empty name leaves Ok disabled, so only Cancel can close the box.
    QVERIFY(!lineInputWidget("pushButtonOk")->isEnabled());
    click(qobject_cast<QPushButton *>(lineInputWidget("pushButtonCancel")));
    QCOMPARE(tabName(0), QString("Mail"));
}

void TestFormContentEditorTabs::tabNamesWithAmpersandsShowAsTyped_data()
{
    QTest::addColumn<QString>("name");
    // The rows place '&' between spaces, before a letter, doubled, last, and inside an HTML
    // entity.
    QTest::newRow("between spaces") << "Bank & co";
    QTest::newRow("before a letter") << "A&B";
    QTest::newRow("doubled") << "A&&B";
    QTest::newRow("last") << "R&";
    QTest::newRow("entity") << "AT&amp;T";
}

void TestFormContentEditorTabs::tabNamesWithAmpersandsShowAsTyped()
{
    QFETCH(QString, name);

    createTab("Mail");
    createTab(name);
    const QTabBar *pointerTabBar = tabWidget()->getTabBar();
    QCOMPARE(tabName(1), name);
    // Read through shownMnemonicText, the tab text must give back the typed name in every row,
    // "A&&B" and "AT&amp;T" included.
    QCOMPARE(shownMnemonicText(pointerTabBar->tabText(1)), name);
    // No mnemonic: Alt+B does not pick "A&B".
    QVERIFY(QKeySequence::mnemonic(pointerTabBar->tabText(1)).isEmpty());
    tabWidget()->setCurrentIndex(0);
    // Alt+B is pressed while tab 0 is current, and tab 0 must stay current.
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(tabWidget()->currentIndex(), 0);
    // The table menus get the name itself and escape it once.
    QCOMPARE(shownMnemonicText(shownMenuActions(table(0)->actions().at(2)->menu()).at(1)->text()), name);
    // The submenu of action 3 lists only the other tab, so the name is entry 0 there. The submenu
    // of action 2 lists every tab, so the name is entry 1.
    QCOMPARE(shownMnemonicText(shownMenuActions(table(0)->actions().at(3)->menu()).at(0)->text()), name);

    tabWidget()->setCurrentIndex(1);
    click(find<QPushButton>("pushButtonRenameTab"));
    QLineEdit *pointerName = qobject_cast<QLineEdit *>(lineInputWidget("lineEdit"));
    QCOMPARE(pointerName->text(), name);
    // Appending " & Sons" adds an ampersand between spaces to every row's name.
    const QString newName = name + " & Sons";
    answerLineInput(newName);
    QCOMPARE(tabName(1), newName);
    QCOMPARE(shownMnemonicText(pointerTabBar->tabText(1)), newName);
    QCOMPARE(shownMnemonicText(shownMenuActions(table(0)->actions().at(2)->menu()).at(1)->text()), newName);

    click(find<QPushButton>("pushButtonDuplicateTab"));
    // Duplicate suggests the current name followed by " - Copy".
    QCOMPARE(pointerName->text(), newName + " - Copy");
    click(qobject_cast<QPushButton *>(lineInputWidget("pushButtonOk")));
    QCOMPARE(tabName(2), newName + " - Copy");
    QCOMPARE(shownMnemonicText(pointerTabBar->tabText(2)), newName + " - Copy");
}

void TestFormContentEditorTabs::questionsShowNamesAsTyped_data()
{
    QTest::addColumn<QString>("name");
    // Each row holds something that markup handling would alter: tags, an entity, or runs of
    // spaces.
    QTest::newRow("markup and ampersand") << "<b>x</b> & co";
    QTest::newRow("entity alone") << "AT&amp;T";
    QTest::newRow("runs of spaces") << "  two  spaces ";
}

void TestFormContentEditorTabs::questionsShowNamesAsTyped()
{
    QFETCH(QString, name);

    PasswordTable *pointerTable = createTab(name);
    addRecords(pointerTable, {makePassword({name})});
    pointerTable->setCurrentCell(0, 0);
    // The label is taken once, because the message box view stays in the window and the same
    // QLabel shows both questions.
    QLabel *pointerText = qobject_cast<QLabel *>(messageBoxWidget("labelText"));

    click(find<QPushButton>("pushButtonRemovePassword"));
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QCOMPARE(shownLabelText(pointerText), "Do you really want to remove the password called '" + name + "'?");
    answerMessageBox("pushButtonNo");

    click(find<QPushButton>("pushButtonRemoveTab"));
    QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QCOMPARE(shownLabelText(pointerText), "Do you really want to remove the tab called '" + name + "' and all its content?");
    answerMessageBox("pushButtonNo");
    QCOMPARE(tabWidget()->count(), 1);
    // Both questions were answered No, so the tab and its record remain.
    QCOMPARE(pointerTable->passwords.size(), 1);
}

void TestFormContentEditorTabs::movingATabMarksUnsavedAndRebuildsTheMenus()
{
    createTab("A");
    createTab("B");
    createTab("C");
    tabWidget()->setCurrentIndex(0);
    markSaved();

    // Moving the tab on the bar, as a drag would, takes "A" from index 0 to 2 and leaves the order
    // B, C, A.
    tabWidget()->getTabBar()->moveTab(0, 2);

    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));
    QCOMPARE(tabName(2), QString("A"));
    // table(1) is now the table of "C". Its duplicate submenu lists every tab in the new order,
    // and each entry's data holds the current index, so "A" carries 2.
    QMenu *pointerDuplicateMenu = table(1)->actions().at(2)->menu();
    QStringList targets;
    const QList<QAction *> duplicateEntries = shownMenuActions(pointerDuplicateMenu);
    for (const QAction *pointerAction : duplicateEntries)
        targets.append(pointerAction->text());
    QCOMPARE(targets, QStringList({"B", "C", "A"}));
    QCOMPARE(duplicateEntries.at(2)->data().toInt(), 2);
}

void TestFormContentEditorTabs::availableMemoryFollowsEveryChangeOfTheData()
{
    // Each step adds or takes 2 % of the capacity, so that a figure left behind shows.
    const QString longText(2700, QLatin1Char('x'));
    QLabel *pointerLabel = find<QLabel>("labelUsedMemoryBytes");
    FormContentEditorTestAccess::startWithEmptyData(*_pointerFixture->pointerWindow);
    QCOMPARE(pointerLabel->text(), QString("Available memory: 100%"));
    QStringList shownTexts = {pointerLabel->text()};
    // Each step must show the figure computed afresh and also differ from the last shown one, so a
    // label that was not refreshed after a change fails.
    const auto verifyFollowed = [&](const char *pointerStep)
    {
        const QString text = pointerLabel->text();
        QVERIFY2(text == expectedAvailableMemoryText() && text != shownTexts.last(), qPrintable(QString("%1: %2").arg(pointerStep, text)));
        shownTexts.append(text);
    };

    createTab("First");
    createTab(longText);
    // After both tabs the count is 1 + 6 + 2701 = 2708, and (130948 - 2708) * 100 / 130947 gives
    // 97. Renaming the long tab to "Web" brings the count down to 11, which gives 99.
    verifyFollowed("tab added");
    click(find<QPushButton>("pushButtonRenameTab"));
    answerLineInput("Web");
    verifyFollowed("tab renamed");
    openEditorForNewRecord();
    typeText(qobject_cast<QLineEdit *>(editorWidget("lineEditName")), "record");
    typeText(qobject_cast<QLineEdit *>(editorWidget("lineEditLogin")), longText);
    click(qobject_cast<QPushButton *>(editorWidget("pushButtonSave")));
    verifyFollowed("record added");
    click(find<QPushButton>("pushButtonDuplicateTab"));
    answerLineInput("Copy");
    verifyFollowed("tab duplicated");

    // A change of tab or of selection changes no data; a row duplicated does.
    tabWidget()->getTabBar()->setCurrentIndex(1);
    QCOMPARE(pointerLabel->text(), shownTexts.last());
    table(1)->setCurrentCell(0, 0);
    // Entry 0 of the duplicate submenu of table(1) targets the first tab, copying the current row
    // there.
    QVERIFY(chooseTabMenuEntry(table(1)->actions().at(2)->menu(), 0));
    verifyFollowed("row duplicated into another tab");
    // Remove tab acts on the current tab, "Web", and takes its record with it.
    click(find<QPushButton>("pushButtonRemoveTab"));
    answerMessageBox("pushButtonYes");
    verifyFollowed("tab removed with its record");
    tabWidget()->getCurrentTable()->setCurrentCell(0, 0);
    click(find<QPushButton>("pushButtonRemovePassword"));
    answerMessageBox("pushButtonYes");
    verifyFollowed("record removed");

    // An import that fails keeps the new tab it asked for, and its name takes room.
    importCsvIntoNewTab(QStringLiteral(TEST_DATA_DIR) + "/three_bytes.csv", longText);
    // Each import ends in a box answered with Ok, and the tab count still grows.
    answerMessageBox("pushButtonOk");
    QCOMPARE(tabWidget()->count(), 3);
    verifyFollowed("import refused after its new tab");
    importCsvIntoNewTab(QStringLiteral(TEST_DATA_DIR) + "/line_feed.csv", longText);
    answerMessageBox("pushButtonOk");
    QCOMPARE(tabWidget()->count(), 4);
    verifyFollowed("import");
}

void TestFormContentEditorTabs::newRecordIsInsertedInSortedPlace()
{
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, {makePassword({"Alpha"})});
    addRecords(pointerTable, {makePassword({"gamma"})});
    markSaved();

    openEditorForNewRecord();
    // The editor's title label lives on its parent ViewBase frame.
    ViewBase *pointerFrame = qobject_cast<ViewBase *>(editor()->parentWidget());
    QCOMPARE(pointerFrame->findChild<QLabel *>("labelTitle")->text(), QString("New password"));
    typeText(qobject_cast<QLineEdit *>(editorWidget("lineEditName")), "  beta ");
    typeText(qobject_cast<QLineEdit *>(editorWidget("lineEditPassword")), "pw");
    click(qobject_cast<QPushButton *>(editorWidget("pushButtonSave")));

    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    // The name typed with spaces around it is stored trimmed as "beta" and placed between "Alpha"
    // and "gamma". Tab names, by contrast, keep their spaces.
    QCOMPARE(namesOf(pointerTable), QStringList({"Alpha", "beta", "gamma"}));
    QCOMPARE(pointerTable->passwords.at(1).fields[Password::FIELD_ID_PASSWORD], QString("pw"));
    // The new record becomes current at row 1, column 0, and the table gets the focus back.
    QCOMPARE(currentCell(pointerTable), Cell(1, 0));
    QVERIFY(pointerTable->hasFocus());
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));

    // Cancel changes nothing.
    markSaved();
    openEditorForNewRecord();
    typeText(qobject_cast<QLineEdit *>(editorWidget("lineEditName")), "delta");
    click(qobject_cast<QPushButton *>(editorWidget("pushButtonCancel")));
    QCOMPARE(pointerTable->passwords.size(), 3);
    QCOMPARE(windowTitle(), QString("Pelmora"));
}

void TestFormContentEditorTabs::editedRecordMovesToItsNewPlace()
{
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, {makePassword({"Beta"})});
    addRecords(pointerTable, {makePassword({"Mu"})});
    addRecords(pointerTable, {makePassword({"Zeta", "zeta-login", "zeta-pw"})});
    pointerTable->setCurrentCell(2, 0);
    markSaved();

    click(find<QPushButton>("pushButtonEditPassword"));
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
    QCOMPARE(qobject_cast<ViewBase *>(editor()->parentWidget())->findChild<QLabel *>("labelTitle")->text(), QString("Edit password"));
    QLineEdit *pointerName = qobject_cast<QLineEdit *>(editorWidget("lineEditName"));
    QCOMPARE(pointerName->text(), QString("Zeta"));
    // Save starts disabled until a field changes.
    QVERIFY(!editorWidget("pushButtonSave")->isEnabled());
    typeText(pointerName, "Alpha");
    click(qobject_cast<QPushButton *>(editorWidget("pushButtonSave")));

    // Renamed to "Alpha", the record moves from row 2 to row 0 with its login and password, and
    // the rows that were above it shift down.
    QCOMPARE(namesOf(pointerTable), QStringList({"Alpha", "Beta", "Mu"}));
    QCOMPARE(pointerTable->rowCount(), 3);
    QCOMPARE(pointerTable->passwords.at(0).fields[Password::FIELD_ID_LOGIN], QString("zeta-login"));
    QCOMPARE(pointerTable->passwords.at(0).fields[Password::FIELD_ID_PASSWORD], QString("zeta-pw"));
    QCOMPARE(currentCell(pointerTable), Cell(0, 0));
    QCOMPARE(windowTitle(), QString(UNSAVED_TITLE));
}

void TestFormContentEditorTabs::editFocusesTheCurrentColumn()
{
    PasswordTable *pointerTable = createTab("Web");
    addRecords(pointerTable, {makePassword({"Mail", "me", "pw", "mail.example.com"})});

    // Each pair holds a table column and the editor field that must get the focus. Column 2 opens
    // on the password field.
    const QList<QPair<int, QString>> columns = {{3, "lineEditWebSite"}, {2, "lineEditPassword"}, {0, "lineEditName"}};
    for (const auto &column : columns)
    {
        pointerTable->setCurrentCell(0, column.first);
        // The table's own Edit entry opens the editor like the button.
        pointerTable->actions().at(1)->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        QCOMPARE(QApplication::focusWidget(), editorWidget(column.second));
        click(qobject_cast<QPushButton *>(editorWidget("pushButtonCancel")));
        // Opened once: one Cancel is back on the tabs.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }
}

void TestFormContentEditorTabs::editorCopyCountsWhenTheEditorCloses()
{
    addRecords(createTab("Web"), {makePassword({"Mail", "me", "secret"})});
    table(0)->setCurrentCell(0, 0);
    QPushButton *pointerClear = find<QPushButton>("pushButtonClearClipboard");

    click(find<QPushButton>("pushButtonEditPassword"));
    click(qobject_cast<QPushButton *>(editorWidget("pushButtonCopyPassword")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("secret"));
    // While the editor is open, its copy does not enable Clear; closing the editor does.
    QVERIFY(!pointerClear->isEnabled());
    click(qobject_cast<QPushButton *>(editorWidget("pushButtonCancel")));
    QVERIFY(pointerClear->isEnabled());

    // Ctrl+K clears like the button, on any page.
    openEditorForNewRecord();
    QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_K, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    QVERIFY(!pointerClear->isEnabled());
}

void TestFormContentEditorTabs::closedEditorKeepsNoRecordText_data()
{
    QTest::addColumn<QString>("closeButton");
    QTest::newRow("save") << "pushButtonSave";
    QTest::newRow("cancel") << "pushButtonCancel";
}

// The editor page stays in the window between visits: once closed it holds no text of
// the record, not even in a field's undo history.
void TestFormContentEditorTabs::closedEditorKeepsNoRecordText()
{
    QFETCH(QString, closeButton);

    addRecords(createTab("Web"), {makePassword({"Mail", "me", "secret", "mail.example.com", "pin 1234"})});
    table(0)->setCurrentCell(0, 2);
    click(find<QPushButton>("pushButtonEditPassword"));
    QLineEdit *pointerPassword = qobject_cast<QLineEdit *>(editorWidget("lineEditPassword"));
    typeText(pointerPassword, "new secret");
    click(qobject_cast<QPushButton *>(editorWidget(closeButton)));
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);

    for (const char *name : {"lineEditName", "lineEditLogin", "lineEditPassword", "lineEditWebSite"})
    {
        const QLineEdit *pointerLineEdit = qobject_cast<QLineEdit *>(editorWidget(name));
        QVERIFY2(pointerLineEdit->text().isEmpty(), name);
        // No undo step is left, so the record text was removed rather than only overwritten.
        QVERIFY2(!pointerLineEdit->isUndoAvailable(), name);
    }
    const QTextEdit *pointerNote = qobject_cast<QTextEdit *>(editorWidget("textEditNote"));
    QVERIFY(pointerNote->toPlainText().isEmpty());
    QVERIFY(!pointerNote->document()->isUndoAvailable());
    // Save keeps the typed password, while Cancel keeps the old one.
    QCOMPARE(table(0)->passwords.at(0).fields[Password::FIELD_ID_PASSWORD], QString(closeButton == "pushButtonSave" ? "new secret" : "secret"));

    // The next visit shows its record in full again.
    click(find<QPushButton>("pushButtonEditPassword"));
    QCOMPARE(pointerPassword->text(), table(0)->passwords.at(0).fields[Password::FIELD_ID_PASSWORD]);
    QCOMPARE(pointerNote->toPlainText(), QString("pin 1234"));
    // On reopening, Save starts disabled again, since nothing has changed yet.
    QVERIFY(!editorWidget("pushButtonSave")->isEnabled());
}

// A copy made since in another program is the user's: Clear leaves it, and the program's
// copy no longer counts (the offscreen platform has one clipboard per process, so the
// other program's copy is made here).
void TestFormContentEditorTabs::clearLeavesWhatAnotherProgramPutThere()
{
    addRecords(createTab("Web"), {makePassword({"Mail", "me", "secret"})});
    table(0)->setCurrentCell(0, 2);
    // Action 0 of the table copies the current cell, which here is the password.
    table(0)->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("secret"));

    QGuiApplication::clipboard()->setText("copied elsewhere");
    click(find<QPushButton>("pushButtonClearClipboard"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("copied elsewhere"));
    QVERIFY(!find<QPushButton>("pushButtonClearClipboard")->isEnabled());
    QGuiApplication::clipboard()->clear();
}

void TestFormContentEditorTabs::shownPasswordCopiedFromItsFieldCounts_data()
{
    QTest::addColumn<int>("viewId");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("showButtonName");
    QTest::addColumn<bool>("isContextMenuUsed");
    QTest::newRow("editor, keyboard") << int(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION) << "lineEditPassword"
                                      << "pushButtonShowPassword" << false;
    QTest::newRow("editor, context menu") << int(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION) << "lineEditPassword"
                                          << "pushButtonShowPassword" << true;
    QTest::newRow("reading master password, keyboard") << int(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD) << "lineEditPasswordField"
                                                       << "pushButtonShow" << false;
    QTest::newRow("reading master password, context menu") << int(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD) << "lineEditPasswordField"
                                                           << "pushButtonShow" << true;
    QTest::newRow("writing master password, first field") << int(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD) << "lineEditFirstPasswordField"
                                                          << "pushButtonShow" << false;
    QTest::newRow("writing master password, second field") << int(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD) << "lineEditSecondPasswordField"
                                                           << "pushButtonShow" << true;
    QTest::newRow("copy source password") << int(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2) << "lineEditPassword"
                                          << "pushButtonShowPassword" << false;
    QTest::newRow("copy target password") << int(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3) << "lineEditPassword"
                                          << "pushButtonShowPassword" << true;
    QTest::newRow("lock screen, keyboard") << int(FormContentEditor::VIEW_ID_APPLICATION_LOCKED) << "lineEditPassword"
                                           << "pushButtonShow" << false;
    QTest::newRow("lock screen, context menu") << int(FormContentEditor::VIEW_ID_APPLICATION_LOCKED) << "lineEditPassword"
                                               << "pushButtonShow" << true;
}

// Once shown, a password can be copied from its field with the keyboard or the field's
// own menu: such a copy is cleared like the program's others.
void TestFormContentEditorTabs::shownPasswordCopiedFromItsFieldCounts()
{
    QFETCH(int, viewId);
    QFETCH(QString, fieldName);
    QFETCH(QString, showButtonName);
    QFETCH(bool, isContextMenuUsed);

    // Text is set first, so an empty clipboard at the end can only come from the window's exit
    // wiping the copied secret.
    QGuiApplication::clipboard()->setText("from another program");
    // A tab must exist for New password to be enabled.
    createTab("Web");
    const bool isEditor = viewId == FormContentEditor::VIEW_ID_PASSWORD_INFORMATION;
    if (isEditor)
        openEditorForNewRecord();
    else
        _pointerFixture->pointerWindow->showView(static_cast<FormContentEditor::ViewId>(viewId));
    QWidget *pointerPage = _pointerFixture->find<QStackedWidget>("stackedWidget")->currentWidget();
    QLineEdit *pointerField = pointerPage->findChild<QLineEdit *>(fieldName);
    typeText(pointerField, "typed secret");
    click(pointerPage->findChild<QPushButton *>(showButtonName));
    // The whole field is selected, so the copy takes the entire typed secret.
    pointerField->selectAll();

    if (isContextMenuUsed)
    {
        // The field's context menu runs its own event loop inside sendEvent. The click on Copy is
        // therefore scheduled beforehand, and the timer finds the popup once it is open.
        QTimer::singleShot(50,
                           []
                           {
                               QWidget *pointerMenu = QApplication::activePopupWidget();
                               if (pointerMenu == nullptr)
                                   return;
                               // The standard menu's Copy entry: the one whose shortcut is the copy key.
                               const QString copyKey = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
                               for (QAction *pointerAction : pointerMenu->actions())
                               {
                                   // The standard QLineEdit menu writes each shortcut after a tab
                                   // in the entry text, so Copy is found without depending on its
                                   // translated label.
                                   if (pointerAction->text().endsWith(QLatin1Char('\t') + copyKey))
                                       pointerAction->trigger();
                               }
                               // Closing the menu ends its loop, so the sendEvent call below
                               // returns.
                               pointerMenu->close();
                           });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), pointerField->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(pointerField, &event);
    }
    else
    {
        // Ctrl+C copies the selected text of the shown field.
        QTest::keyClick(pointerField, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("typed secret"));

    // The editor reports its copies when it closes; the password views at once.
    if (isEditor)
        click(qobject_cast<QPushButton *>(editorWidget("pushButtonCancel")));
    QVERIFY(find<QPushButton>("pushButtonClearClipboard")->isEnabled());

    // Deleting the fixture closes the window, and the clipboard must then be empty. The delete
    // that cleanup then performs on nullptr does nothing.
    delete _pointerFixture;
    _pointerFixture = nullptr;
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
}

void TestFormContentEditorTabs::tableCopyEnablesClear()
{
    addRecords(createTab("Web"), {makePassword({"Mail", "me@example.com"})});
    table(0)->setCurrentCell(0, 1);
    // Clear starts disabled and turns on only once the table copies a cell, here the login at
    // column 1.
    QVERIFY(!find<QPushButton>("pushButtonClearClipboard")->isEnabled());
    table(0)->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("me@example.com"));
    QVERIFY(find<QPushButton>("pushButtonClearClipboard")->isEnabled());
}

void TestFormContentEditorTabs::clipboardAtExit_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<bool>("isEmptyAfterExit");
    // The copy column names steps that clipboardAtExit reads through ==, startsWith and endsWith.
    // isEmptyAfterExit says whether the window's exit must wipe the clipboard.
    QTest::newRow("nothing copied") << "none" << false;
    QTest::newRow("table copy") << "table" << true;
    QTest::newRow("editor copy, editor closed") << "editor closed" << true;
    // Quitting from the lock screen above the editor never closes it.
    QTest::newRow("editor copy, editor still open") << "editor open" << true;
    QTest::newRow("copied, then cleared, then another program") << "cleared" << false;
    QTest::newRow("editor copy, editor closed, cleared, then another program") << "editor cleared" << false;
    // Clearing while the editor is open also forgets its copy, which would otherwise be
    // reported when the editor closes and wipe the other program's text at exit.
    QTest::newRow("editor copy, cleared in the editor, another program, editor closed") << "editor cleared while open" << false;
}

void TestFormContentEditorTabs::clipboardAtExit()
{
    QFETCH(QString, copy);
    QFETCH(bool, isEmptyAfterExit);

    QGuiApplication::clipboard()->setText("from another program");
    addRecords(createTab("Web"), {makePassword({"Mail", "me", "secret"})});
    table(0)->setCurrentCell(0, 2);
    if (copy == "table" || copy == "cleared")
        table(0)->actions().at(0)->trigger();
    if (copy.startsWith("editor"))
    {
        click(find<QPushButton>("pushButtonEditPassword"));
        click(qobject_cast<QPushButton *>(editorWidget("pushButtonCopyPassword")));
        if (copy == "editor cleared while open")
        {
            QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_K, Qt::ControlModifier);
            // Another program copies after the Ctrl+K clear, so closing the editor must not count
            // its earlier copy.
            QGuiApplication::clipboard()->setText("from another program");
        }
        // Only "editor open" leaves the editor on screen at exit.
        if (copy != "editor open")
            click(qobject_cast<QPushButton *>(editorWidget("pushButtonCancel")));
        if (copy == "editor cleared while open")
            QVERIFY(!find<QPushButton>("pushButtonClearClipboard")->isEnabled());
    }
    // endsWith("cleared") matches "cleared" and "editor cleared", but not "editor cleared while
    // open", which was already cleared inside the editor.
    if (copy.endsWith("cleared"))
    {
        click(find<QPushButton>("pushButtonClearClipboard"));
        QGuiApplication::clipboard()->setText("from another program");
    }

    delete _pointerFixture;
    _pointerFixture = nullptr;

    // The result is compared as a bool. An empty clipboard means the window's copy was wiped at
    // exit; otherwise the other program's text must remain.
    QCOMPARE(QGuiApplication::clipboard()->text().isEmpty(), isEmptyAfterExit);
}

QTEST_MAIN(TestFormContentEditorTabs)
#include "tst_FormContentEditorTabs.moc"
