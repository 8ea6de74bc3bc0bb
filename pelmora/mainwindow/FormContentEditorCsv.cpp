#include "FormContentEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QMultiMap>
#include <QStringList>

#include "FileDialog.h"
#include "PasswordTable.h"
#include "ViewContentImportCSVFile.h"
#include "platform/RegularFile.h"
#include "services/CsvParser.h"
#include "services/TextSanitizer.h"
#include "ui_FormContentEditor.h"

// CSV import and export commands of the File menu.

namespace
{
    const QString CSV_FILE_EXTENSION = QStringLiteral(".csv");

    // Replacing pairs the file's records of one name with the tab's records of that name,
    // in order: the file's first "Google" replaces the tab's first "Google", the second the
    // second; the file's records beyond those the tab held are added after them. An imported
    // record thus never replaces another imported one, and none is lost. A numbered name
    // ("No name provided 1") names nothing in particular: such records are always added.
    void mergeImportedPasswords(QMultiMap<QString, PasswordTable::Password> &passwordsMap, const QList<PasswordTable::Password> &importedPasswords,
                                const QList<bool> &areNamesGenerated, bool areExistingPasswordsReplaced)
    {
        // Per name: how many records the tab held, and how many of the file's were paired.
        QHash<QString, qsizetype> tabCounts;
        for (auto iterator = passwordsMap.cbegin(); iterator != passwordsMap.cend(); ++iterator)
            tabCounts[iterator.key()]++;
        QHash<QString, qsizetype> pairedCounts;
        for (qsizetype index = 0; index < importedPasswords.size(); index++)
        {
            const PasswordTable::Password &password = importedPasswords.at(index);
            const QString &name = password.fields[PasswordTable::Password::FIELD_ID_NAME];
            if (areExistingPasswordsReplaced && !areNamesGenerated.at(index))
            {
                // The tab's records of a name come first in its range, the added ones after.
                const qsizetype rank = pairedCounts[name]++;
                if (rank < tabCounts.value(name))
                {
                    std::next(passwordsMap.lowerBound(name), rank).value() = password;
                    continue;
                }
            }
            passwordsMap.insert(passwordsMap.upperBound(name), name, password);
        }
    }
}

void FormContentEditor::_slotActionImportCSVTriggered(bool)
{
    QStringList tabNames;
    for (int tabIndex = 0; tabIndex < ui->tabWidget->count(); tabIndex++)
        tabNames.append(_getTabName(tabIndex));

    _getViewContent<ViewContentImportCSVFile>(VIEW_ID_IMPORT_CSV_FILE)->setParameters(_lastCsvFileDirectory, tabNames, ui->tabWidget->currentIndex());
    _pushView(VIEW_ID_IMPORT_CSV_FILE);
}

void FormContentEditor::_slotViewContentImportCSVFileFileSelected(QString completeFileName, QChar fieldsSeparatorCharacter, bool isColumsOrderFixed,
                                                                  QString newTabName, int selectedExistingTabIndex, bool areExistingPasswordsReplaced)
{
    _lastCsvFileDirectory = QFileInfo(completeFileName).path();

    // A pipe or a device would hold the window in its opening: refused before it.
    QFile file;
    QString openingErrorMessage;
    if (!RegularFile::openForReading(completeFileName, file, openingErrorMessage))
    {
        _showCsvErrorBox(ViewContentMessageBoxDialog::formatText(tr("Could not open the file '%1' in read mode (%2)."), completeFileName, openingErrorMessage));
        return;
    }
    file.close();

    const bool isNewTab = !newTabName.isEmpty();
    PasswordTable *pointerTable =
        isNewTab ? _createTab(TextSanitizer::removeReservedCharacters(newTabName)) : ui->tabWidget->getTable(selectedExistingTabIndex);
    if (pointerTable == nullptr)
        return;

    QList<PasswordTable::Password> passwords;
    QList<bool> areNamesGenerated;
    QString errorMessage;
    if (CsvParser::readFile(completeFileName, fieldsSeparatorCharacter, isColumsOrderFixed, passwords, errorMessage, &areNamesGenerated) != 0)
    {
        _showCsvErrorBox(ViewContentMessageBoxDialog::formatText(tr("Could not import the CSV file '%1' (%2)."), completeFileName, errorMessage));
        return;
    }

    QMultiMap<QString, PasswordTable::Password> passwordsMap;
    pointerTable->getPasswords(passwordsMap);
    mergeImportedPasswords(passwordsMap, passwords, areNamesGenerated, areExistingPasswordsReplaced);
    pointerTable->setPasswords(passwordsMap);
    pointerTable->refreshRows();

    ui->tabWidget->setCurrentTable(pointerTable);
    _setDataModified(true);
    _showCsvSuccessBox(tr("Success", "CSV file importation"), tr("CSV data were successfully imported."));
}

void FormContentEditor::_slotActionExportCSVTriggered(bool)
{
    PasswordTable *pointerTable = _getCurrentPasswordTable();
    if (pointerTable == nullptr)
        return;

    const QString proposedFileName = _lastCsvFileDirectory + "/" + _getTabName(ui->tabWidget->currentIndex()) + CSV_FILE_EXTENSION;
    QString fileName = FileDialog::getSaveFileName(this, tr("Export a CSV file"), proposedFileName, CsvParser::getFileDialogFilter());
    if (fileName.isEmpty() || _isExportDropped())
        return;

    // The dialog asked about the name it returned, not about the one completed here.
    const bool isExtensionAppended = !fileName.endsWith(CSV_FILE_EXTENSION, Qt::CaseInsensitive);
    if (isExtensionAppended)
        fileName += CSV_FILE_EXTENSION;
    _lastCsvFileDirectory = QFileInfo(fileName).path();
    // Before any question: a device, a pipe or a directory is never offered for replacing.
    QString errorMessage;
    if (!RegularFile::isRegularOrAbsent(fileName, errorMessage))
    {
        _showCsvErrorBox(ViewContentMessageBoxDialog::formatText(tr("Could not export the CSV file '%1' (%2)."), fileName, errorMessage));
        return;
    }
    if (isExtensionAppended && QFileInfo::exists(fileName) && (!_isCsvFileOverwriteConfirmed(fileName) || _isExportDropped()))
        return;

    if (CsvParser::writeFile(fileName, pointerTable, errorMessage) != 0)
    {
        _showCsvErrorBox(ViewContentMessageBoxDialog::formatText(tr("Could not export the CSV file '%1' (%2)."), fileName, errorMessage));
        return;
    }
    _showCsvSuccessBox(tr("Success", "CSV file exportation"), tr("The current tab passwords were successfully exported to a CSV file."));
}

// A dialog holds the window while the inactivity timer keeps running: when the lock
// fell meanwhile, the export is dropped as if cancelled, so that nobody writes the tab
// in the clear from behind the lock screen. Only that timer can lock under a modal
// dialog (the lock action's menu and shortcut are blocked by it).
bool FormContentEditor::_isExportDropped() const
{
    return _isApplicationAutoLockingEnabled && !_isApplicationUnlocked;
}

bool FormContentEditor::_isCsvFileOverwriteConfirmed(const QString &fileName)
{
    QMessageBox questionBox(QMessageBox::Warning, tr("Export a CSV file"), tr("The file '%1' already exists.\nDo you want to replace it?").arg(fileName),
                            QMessageBox::Yes | QMessageBox::No, this);
    // The name is outside data: shown as it is, never as markup.
    questionBox.setTextFormat(Qt::PlainText);
    questionBox.setDefaultButton(QMessageBox::No);
    return questionBox.exec() == QMessageBox::Yes;
}

void FormContentEditor::_showCsvErrorBox(const QString &text)
{
    showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Error"), text, ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

void FormContentEditor::_showCsvSuccessBox(const QString &title, const QString &text)
{
    showMessageBox(ViewContentMessageBoxDialog::ICON_INFORMATION, title, text, ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}
