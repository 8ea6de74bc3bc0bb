/*
 * Runs the password-tabs page of the main editor: tabs are created, renamed, duplicated and
 * removed, records are added, edited and removed, cells are searched, and what the program put on
 * the clipboard is cleared. Operations that need an answer first record a _pendingOperation and
 * open an input or message box; the answer comes back later through a slot that switches on that
 * value. The handlers that change data end by calling _setDataModified(true). The tab bar holds
 * names with '&' doubled, so tab names are read and written only through _getTabName and
 * _setTabName.
 */
#include "FormContentEditor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "ClipboardOwnership.h"
#include "PasswordTable.h"
#include "ViewBase.h"
#include "ViewContentPasswordInformation.h"
#include "services/Device.h"
#include "services/TextSanitizer.h"
#include "ui_FormContentEditor.h"

// Tabs, records, search and clipboard of the password-tabs page.

// ---------------------------------------------------------------------------------------
// Tables of the tabs
// ---------------------------------------------------------------------------------------

PasswordTable *FormContentEditor::_createTab(const QString &name)
{
    // The new tab's table is taken from its page straight away, so callers can fill it or make it
    // current.
    PasswordTable *pointerTable = _addPasswordTableTab(name)->getTable();
    // The name takes room, whether or not records follow (an import may fail after this).
    _updateAvailableMemory();
    return pointerTable;
}

// Unlike _createTab, this does not update the available memory, which lets the memory-image parse
// add tabs in bulk through it.
PasswordTablePage *FormContentEditor::_addPasswordTableTab(const QString &name)
{
    PasswordTablePage *pointerPage = ui->tabWidget->createPage();
    // The page's table is wired up only when the page reports it built, in
    // _slotPasswordTablePageTableBuilt.
    connect(pointerPage, &PasswordTablePage::tableBuilt, this, &FormContentEditor::_slotPasswordTablePageTableBuilt);
    // The tab is added without text so that the name goes through _setTabName and gets its '&'
    // escaped.
    const int tabIndex = ui->tabWidget->addTab(pointerPage, QString());
    _setTabName(tabIndex, name);
    return pointerPage;
}

// Every action of the table joins _unlockedOnlyActions, which the lock disables and the unlock
// enables again, so no table entry acts under the lock screen.
void FormContentEditor::_slotPasswordTablePageTableBuilt(PasswordTable *pointerTable)
{
    connect(pointerTable, &QTableWidget::itemSelectionChanged, this, &FormContentEditor::_updateControlsState);
    // The table's second action is its Edit entry, which has no handler of its own.
    connect(pointerTable->actions().at(1), &QAction::triggered, this, &FormContentEditor::_slotPushButtonEditPasswordClicked);
    connect(pointerTable, &PasswordTable::dataCopied, this, &FormContentEditor::_slotDataCopied);
    connect(pointerTable, &PasswordTable::dataModified, this, &FormContentEditor::_slotPasswordTableDataModified);
    for (QAction *pointerAction : pointerTable->actions())
        _unlockedOnlyActions.addAction(pointerAction);
}

QString FormContentEditor::_getTabName(int tabIndex) const
{
    // QTabWidget reads a single '&' as a shortcut marker, so the stored text holds it doubled: a
    // stored "A&&B" comes back as "A&B".
    return ui->tabWidget->tabText(tabIndex).replace(QLatin1String("&&"), QLatin1String("&"));
}

void FormContentEditor::_setTabName(int tabIndex, const QString &name)
{
    // Example: "Tom & Jerry" is stored as "Tom && Jerry" and shows as "Tom & Jerry" with no
    // underlined shortcut.
    ui->tabWidget->setTabText(tabIndex, QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
}

PasswordTable *FormContentEditor::_getCurrentPasswordTable()
{
    return ui->tabWidget->getCurrentTable();
}

// The current table when its current row holds a record, and that row.
PasswordTable *FormContentEditor::_getCurrentRecordTable(int &row)
{
    PasswordTable *pointerTable = _getCurrentPasswordTable();
    if (pointerTable == nullptr)
        return nullptr;
    row = pointerTable->currentRow();
    // A current row of -1 or one past the records returns null, so callers may index
    // passwords[row] without a further check.
    if ((row < 0) || (row >= pointerTable->passwords.size()))
        return nullptr;
    return pointerTable;
}

ViewContentPasswordInformation *FormContentEditor::_getPasswordInformationView()
{
    return _getViewContent<ViewContentPasswordInformation>(VIEW_ID_PASSWORD_INFORMATION);
}

void FormContentEditor::_slotPushButtonNewPasswordClicked()
{
    _pointerViews[VIEW_ID_PASSWORD_INFORMATION]->setTitle(tr("New password"));
    // No record and row -1 open the view on a new record, with the focus on the name field.
    _getPasswordInformationView()->setPassword(nullptr, -1, PasswordTable::Password::FIELD_ID_NAME);
    _pushView(VIEW_ID_PASSWORD_INFORMATION);
}

void FormContentEditor::_slotPushButtonEditPasswordClicked()
{
    int row = -1;
    PasswordTable *pointerTable = _getCurrentRecordTable(row);
    if (pointerTable == nullptr)
        return;

    _pointerViews[VIEW_ID_PASSWORD_INFORMATION]->setTitle(tr("Edit password"));
    // The view gets a pointer into the table's own list, plus the row and the current column where
    // editing starts.
    _getPasswordInformationView()->setPassword(&pointerTable->passwords[row], row, pointerTable->currentColumn());
    _pushView(VIEW_ID_PASSWORD_INFORMATION);
}

// The view hands over a record on the heap, and this slot deletes it on every path; with no
// current table the edit is dropped.
void FormContentEditor::_slotViewContentPasswordInformationPasswordModified(PasswordTable::Password *pointerPassword, int passwordToReplaceIndex)
{
    PasswordTable *pointerTable = _getCurrentPasswordTable();
    if (pointerTable == nullptr)
    {
        delete pointerPassword;
        return;
    }

    // An edit removes the old record before inserting the new one; a negative index means a new
    // record with nothing to replace.
    if (passwordToReplaceIndex >= 0)
        pointerTable->removePassword(passwordToReplaceIndex);
    // insertPassword returns the row where the record lands, and the cursor follows it there.
    const int row = pointerTable->insertPassword(*pointerPassword);
    delete pointerPassword;

    pointerTable->setCurrentCell(row, PasswordTable::Password::FIELD_ID_NAME);
    pointerTable->setFocus();
    _setDataModified(true);
}

void FormContentEditor::_slotPushButtonRemovePasswordClicked()
{
    int row = -1;
    PasswordTable *pointerTable = _getCurrentRecordTable(row);
    if (pointerTable == nullptr)
        return;

    const QString name = pointerTable->passwords[row].fields[PasswordTable::Password::FIELD_ID_NAME];
    // The yes/no answer arrives later; this value tells the answer handler what to remove.
    _pendingOperation = PENDING_OPERATION_REMOVE_PASSWORD;
    showMessageBox(ViewContentMessageBoxDialog::ICON_QUESTION, tr("Remove password"),
                   ViewContentMessageBoxDialog::formatText(tr("Do you really want to remove the password called '%1'?"), name),
                   ViewContentMessageBoxDialog::BUTTON_YES | ViewContentMessageBoxDialog::BUTTON_NO, ViewContentMessageBoxDialog::BUTTON_NO);
}

void FormContentEditor::_removeCurrentPassword()
{
    PasswordTable *pointerTable = _getCurrentPasswordTable();
    if (pointerTable == nullptr)
        return;
    // The row is read again when the answer arrives, so it is whatever row is current at that
    // moment.
    pointerTable->removePassword(pointerTable->currentRow());
    _setDataModified(true);
}

void FormContentEditor::_slotPushButtonNewTabClicked()
{
    _pendingOperation = PENDING_OPERATION_CREATE_TAB;
    // The dialog's result comes back in _slotViewContentLineInputDialogInsertionFinished, which
    // acts on this pending value.
    _showLineInputDialog(tr("Insert tab name"), tr("Enter the tab name:"), tr("New tab"));
}

void FormContentEditor::_slotPushButtonRenameTabClicked()
{
    _pendingOperation = PENDING_OPERATION_RENAME_TAB;
    _showLineInputDialog(tr("Insert new name"), tr("New tab name:"), _getTabName(ui->tabWidget->currentIndex()));
}

void FormContentEditor::_slotPushButtonDuplicateTabClicked()
{
    _pendingOperation = PENDING_OPERATION_DUPLICATE_TAB;
    _showLineInputDialog(tr("Insert tab name"), tr("New tab name:"), _getTabName(ui->tabWidget->currentIndex()) + tr(" - Copy"));
}

void FormContentEditor::_slotViewContentLineInputDialogInsertionFinished(bool isOperationSuccessful, QString text)
{
    // A cancelled dialog changes nothing and leaves the pending operation as it was.
    if (!isOperationSuccessful)
        return;
    // A tab name ends at U+0003 in the vault image; the input box already refuses these characters.
    const QString tabName = TextSanitizer::removeReservedCharacters(text);
    // A name made only of reserved characters ends up empty and is ignored, as an empty entry is.
    if (tabName.isEmpty())
        return;

    switch (_pendingOperation)
    {
        case PENDING_OPERATION_CREATE_TAB:
            ui->tabWidget->setCurrentTable(_createTab(tabName));
            break;
        case PENDING_OPERATION_RENAME_TAB:
            _renameCurrentTab(tabName);
            break;
        case PENDING_OPERATION_DUPLICATE_TAB:
            _duplicateCurrentTab(tabName);
            break;
        default:
            // Any other pending operation is not answered by this dialog: it returns without
            // marking the data modified.
            return;
    }
    _setDataModified(true);
}

void FormContentEditor::_renameCurrentTab(const QString &tabName)
{
    _setTabName(ui->tabWidget->currentIndex(), tabName);
}

void FormContentEditor::_duplicateCurrentTab(const QString &tabName)
{
    // The source is taken before _createTab runs, while the current tab is still the one being
    // copied.
    const PasswordTable *pointerSourceTable = _getCurrentPasswordTable();
    PasswordTable *pointerNewTable = _createTab(tabName);
    if (pointerSourceTable != nullptr)
    {
        // The whole record list is copied, then refreshRows redraws the new table from it.
        pointerNewTable->passwords = pointerSourceTable->passwords;
        pointerNewTable->refreshRows();
    }
    ui->tabWidget->setCurrentTable(pointerNewTable);
}

void FormContentEditor::_slotPushButtonRemoveTabClicked()
{
    _pendingOperation = PENDING_OPERATION_REMOVE_TAB;
    showMessageBox(ViewContentMessageBoxDialog::ICON_QUESTION, tr("Remove tab"),
                   ViewContentMessageBoxDialog::formatText(tr("Do you really want to remove the tab called '%1' and all its content?"),
                                                           _getTabName(ui->tabWidget->currentIndex())),
                   ViewContentMessageBoxDialog::BUTTON_YES | ViewContentMessageBoxDialog::BUTTON_NO, ViewContentMessageBoxDialog::BUTTON_NO);
}

void FormContentEditor::_removeCurrentTab()
{
    const int currentTabIndex = ui->tabWidget->currentIndex();
    // With no tab at all the index is -1, and nothing is removed.
    if (currentTabIndex < 0)
        return;
    ui->tabWidget->removeTab(currentTabIndex);
    _setDataModified(true);
}

void FormContentEditor::_slotTabWidgetCurrentChanged(int)
{
    _updateControlsState();
}

void FormContentEditor::_slotTabWidgetTabMoved(int, int)
{
    _setDataModified(true);
}

void FormContentEditor::_slotPasswordTableDataModified()
{
    _setDataModified(true);
}

void FormContentEditor::_slotDataCopied()
{
    // The flag and the button stay set until _clearProgramClipboard resets both.
    _isClipboardUsed = true;
    ui->pushButtonClearClipboard->setEnabled(true);
}

void FormContentEditor::_slotPushButtonClearClipboardClicked()
{
    _clearProgramClipboard();
}

void FormContentEditor::_clearProgramClipboard()
{
    // A copy made since in another program is the user's, not ours to wipe. A field's
    // selection is pasted as easily as a copy.
    ClipboardOwnership::clearProgramContent(QClipboard::Clipboard);
    // The primary selection is cleared as well as the clipboard.
    ClipboardOwnership::clearProgramContent(QClipboard::Selection);
    _isClipboardUsed = false;
    // A copy made in the open editor is gone too; reported later, it would count again.
    _getPasswordInformationView()->forgetDataCopied();
    ui->pushButtonClearClipboard->setEnabled(false);
}

void FormContentEditor::_slotLineEditSearchTextEdited(QString referenceText)
{
    // The search buttons and the all-tabs box work only while the field holds text; _searchText
    // also returns at once on empty text.
    const bool isSearchPossible = !referenceText.isEmpty();
    ui->pushButtonPreviousSearchResult->setEnabled(isSearchPossible);
    ui->pushButtonNextSearchResult->setEnabled(isSearchPossible);
    ui->checkBoxSearchInAllTabs->setEnabled(isSearchPossible);
}

void FormContentEditor::_slotLineEditSearchTextReturnPressed()
{
    _searchText(true);
    ui->lineEditSearch->setFocus();
}

void FormContentEditor::_slotPushButtonPreviousSearchResultClicked()
{
    _searchText(false);
}

void FormContentEditor::_slotPushButtonNextSearchResultClicked()
{
    _searchText(true);
}

void FormContentEditor::_slotShortcutFindActivated()
{
    if (_getCurrentViewId() != VIEW_ID_CONTENT_EDITOR)
        return;
    ui->lineEditSearch->selectAll();
    ui->lineEditSearch->setFocus();
}

// The search starts after (row, column), exclusive. A column of -1, or of FIELD_IDS_COUNT when
// going backward, stands before the first or after the last cell, so the first step lands on that
// cell. On a match, row and column receive the cell.
bool FormContentEditor::_findTextInTable(const QString &text, const QList<PasswordTable::Password> &passwords, int &row, int &column, bool isForward,
                                         bool isWrapping)
{
    const int rowsCount = passwords.size();
    const int columnsCount = PasswordTable::Password::FIELD_IDS_COUNT;
    // An empty table never matches and leaves row and column as they were.
    if ((rowsCount == 0) || (columnsCount == 0))
        return false;

    // Visiting every cell once from the start brings the cursor back onto the start
    // cell, which is thus examined last.
    const int cellsCount = rowsCount * columnsCount;
    int cursorRow = row;
    int cursorColumn = column;
    for (int visitedCellsCount = 0; visitedCellsCount < cellsCount; visitedCellsCount++)
    {
        if (isForward)
        {
            cursorColumn++;
            if (cursorColumn >= columnsCount)
            {
                cursorColumn = 0;
                cursorRow++;
            }
            if (cursorRow >= rowsCount)
            {
                // Without wrapping, stepping past the last cell, or before the first going
                // backward, ends the search with no match.
                if (!isWrapping)
                    return false;
                cursorRow = 0;
            }
        }
        else
        {
            cursorColumn--;
            if (cursorColumn < 0)
            {
                cursorColumn = columnsCount - 1;
                cursorRow--;
            }
            if (cursorRow < 0)
            {
                if (!isWrapping)
                    return false;
                cursorRow = rowsCount - 1;
            }
        }

        // Passwords are never searched: a match would reveal them by selection.
        if (cursorColumn == PasswordTable::Password::FIELD_ID_PASSWORD)
            continue;
        // Matching ignores case: "mail" finds "Email".
        if (passwords.at(cursorRow).fields[cursorColumn].contains(text, Qt::CaseInsensitive))
        {
            row = cursorRow;
            column = cursorColumn;
            return true;
        }
    }
    return false;
}

void FormContentEditor::_searchText(bool isForward)
{
    const QString text = ui->lineEditSearch->text();
    if (text.isEmpty())
        return;
    PasswordTable *pointerTable = _getCurrentPasswordTable();
    if (pointerTable == nullptr)
        return;

    // With nothing selected, the search starts from cell (0, 0), which is therefore examined last
    // in a one-tab search.
    int row = 0;
    int column = 0;
    const QList<QTableWidgetSelectionRange> selectedRanges = pointerTable->selectedRanges();
    if (!selectedRanges.isEmpty())
    {
        // With several selections, only the first range's top-left cell is used as the start.
        row = selectedRanges.first().topRow();
        column = selectedRanges.first().leftColumn();
    }

    if (!ui->checkBoxSearchInAllTabs->isChecked())
    {
        if (_findTextInTable(text, pointerTable->passwords, row, column, isForward, true))
        {
            pointerTable->setCurrentCell(row, column);
            pointerTable->setFocus();
            return;
        }
        _showNoMatchingTextFoundMessage();
        return;
    }

    // The current tab after the start, every other tab whole, then the current tab whole
    // again, so that a match before the start is found last.
    const int tabsCount = ui->tabWidget->count();
    int tabIndex = ui->tabWidget->currentIndex();
    // The search makes tabsCount + 1 passes. The current tab is never empty of tabs here, since a
    // current table exists, so the modulo below never divides by zero.
    for (int passesCount = 0; passesCount <= tabsCount; passesCount++)
    {
        const QList<PasswordTable::Password> &passwords = ui->tabWidget->getPage(tabIndex)->getPasswords();
        if (_findTextInTable(text, passwords, row, column, isForward, false))
        {
            ui->tabWidget->setCurrentIndex(tabIndex);
            pointerTable = ui->tabWidget->getTable(tabIndex);
            pointerTable->setCurrentCell(row, column);
            pointerTable->setFocus();
            return;
        }

        // Adding tabsCount before the modulo keeps the backward step non-negative: from tab 0 of 3
        // it goes to tab 2.
        tabIndex = isForward ? (tabIndex + 1) % tabsCount : (tabIndex + tabsCount - 1) % tabsCount;
        const int rowsCount = ui->tabWidget->getPage(tabIndex)->getPasswords().size();
        if (rowsCount > 0)
        {
            // The next tab starts before its first cell going forward, or after its last going
            // backward. On an empty tab the values are left unchanged, since the search finds no
            // rows there anyway, and the next non-empty tab sets them anew.
            row = isForward ? 0 : rowsCount - 1;
            column = isForward ? -1 : PasswordTable::Password::FIELD_IDS_COUNT;
        }
    }
    _showNoMatchingTextFoundMessage();
}

void FormContentEditor::_showNoMatchingTextFoundMessage()
{
    showMessageBox(ViewContentMessageBoxDialog::ICON_INFORMATION, tr("Text search"), tr("No matching text was found."), ViewContentMessageBoxDialog::BUTTON_OK,
                   ViewContentMessageBoxDialog::BUTTON_OK);
}
