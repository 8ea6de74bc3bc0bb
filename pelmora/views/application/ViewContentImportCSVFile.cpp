/*
 * Gathers the settings for a CSV import and passes them on in one signal without reading the file.
 * setParameters is called before the view is pushed: it stores the start folder and fills the
 * existing-tab list. enterView then resets the form so that nothing can be set until a file is
 * picked. Picking a file unlocks the settings and destination groups, then replays a click on the
 * checked radio button so that the OK state matches the current destination. OK and Cancel both
 * pop the view through pointerFormContentEditor, and OK then emits fileSelected.
 */
#include "ViewContentImportCSVFile.h"

#include <QFileInfo>

#include "FileDialog.h"
#include "FormContentEditor.h"
#include "services/CsvParser.h"
#include "services/HelpLauncher.h"
#include "ui_ViewContentImportCSVFile.h"

namespace
{
    // Indexed by the position of comboBoxFieldsSeparator.
    const QString FIELDS_SEPARATORS = QStringLiteral(",;\t ");
    // Position of the fixed-columns entry in comboBoxFileFormat, which the constructor adds first.
    // Any other position means the header is detected.
    const int FILE_FORMAT_INDEX_FIXED_COLUMNS_ORDER = 0;
}

ViewContentImportCSVFile::ViewContentImportCSVFile(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentImportCSVFile();
    ui->setupUi(this);
    _setMainWidgetSize(ui->widgetMain);

    // The order of these four items must match FIELDS_SEPARATORS, because _getFieldsSeparator maps
    // the current index straight to a character: index 2, Tab, gives '\t'.
    ui->comboBoxFieldsSeparator->addItem(tr("Comma (,)"));
    ui->comboBoxFieldsSeparator->addItem(tr("Semicolon (;)"));
    ui->comboBoxFieldsSeparator->addItem(tr("Tab"));
    ui->comboBoxFieldsSeparator->addItem(tr("Space"));
    ui->comboBoxFileFormat->addItem(tr("Corvane format (fixed columns order without a header)"));
    ui->comboBoxFileFormat->addItem(tr("Auto detect the header"));

    connect(ui->pushButtonSelectFile, &QPushButton::clicked, this, &ViewContentImportCSVFile::_slotPushButtonSelectFileClicked);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentImportCSVFile::_slotPushButtonOkClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentImportCSVFile::_slotPushButtonCancelClicked);
    connect(ui->radioButtonCreateNewTab, &QRadioButton::clicked, this, &ViewContentImportCSVFile::_slotRadioButtonCreateNewTabClicked);
    connect(ui->radioButtonImportToExistingTab, &QRadioButton::clicked, this, &ViewContentImportCSVFile::_slotRadioButtonImportToExistingTabClicked);
    connect(ui->lineEditCreateTabName, &QLineEdit::textEdited, this, &ViewContentImportCSVFile::_slotLineEditCreateTabNameEdited);
    connect(ui->labelHelp, &QLabel::linkActivated, this, &ViewContentImportCSVFile::_slotLabelHelpLinkActivated);
}

ViewContentImportCSVFile::~ViewContentImportCSVFile()
{
    delete ui;
}

void ViewContentImportCSVFile::setParameters(const QString &startDirectory, const QStringList &tabNames, int currentTabIndex)
{
    _startDirectory = startDirectory;

    ui->comboBoxSelectExistingTab->clear();
    // With no tab, the existing-tab choice is disabled and only a new tab can be chosen.
    // currentTabIndex is applied only when the list has been filled.
    const bool isTabPresent = !tabNames.isEmpty();
    if (isTabPresent)
    {
        ui->comboBoxSelectExistingTab->addItems(tabNames);
        ui->comboBoxSelectExistingTab->setCurrentIndex(currentTabIndex);
    }
    ui->radioButtonImportToExistingTab->setEnabled(isTabPresent);
    ui->widgetImportToExistingTab->setEnabled(isTabPresent);
}

void ViewContentImportCSVFile::enterView()
{
    // Clearing the stored name keeps a file from a previous visit from being reported. OK stays
    // disabled until a new file is chosen.
    _completeFileName.clear();
    ui->labelSelectedFile->setText(tr("No file selected."));
    ui->lineEditCreateTabName->setText(QString());
    ui->radioButtonCreateNewTab->setChecked(true);
    ui->pushButtonOk->setEnabled(false);
    ui->groupBoxFileSettings->setEnabled(false);
    ui->groupBoxDestinationTab->setEnabled(false);
    ui->checkBoxReplaceExistingPasswords->setChecked(false);
    ui->pushButtonSelectFile->setFocus();
}

void ViewContentImportCSVFile::_slotPushButtonSelectFileClicked(bool)
{
    const QString completeFileName = FileDialog::getOpenFileName(this, tr("Import a CSV file"), _startDirectory, CsvParser::getFileDialogFilter());
    // An empty result leaves the previous selection and the whole form state unchanged.
    if (completeFileName.isEmpty())
        return;

    _completeFileName = completeFileName;
    const QFileInfo fileInfo(completeFileName);
    ui->labelSelectedFile->setText(fileInfo.fileName());
    // The base name is proposed as the tab name: for accounts.backup.csv, baseName gives accounts.
    ui->lineEditCreateTabName->setText(fileInfo.baseName());
    ui->groupBoxFileSettings->setEnabled(true);
    ui->groupBoxDestinationTab->setEnabled(true);

    // click() runs the matching slot, which recomputes pushButtonOk. For a new tab, the freshly
    // proposed name decides it.
    if (ui->radioButtonCreateNewTab->isChecked())
        ui->radioButtonCreateNewTab->click();
    else
        ui->radioButtonImportToExistingTab->click();
}

void ViewContentImportCSVFile::_slotRadioButtonCreateNewTabClicked()
{
    ui->widgetCreateNewTab->setEnabled(true);
    ui->widgetImportToExistingTab->setEnabled(false);
    // Only a new tab makes OK depend on the tab name, so that name is checked again here.
    _slotLineEditCreateTabNameEdited();
}

void ViewContentImportCSVFile::_slotRadioButtonImportToExistingTabClicked()
{
    ui->widgetCreateNewTab->setEnabled(false);
    ui->widgetImportToExistingTab->setEnabled(true);
    // An existing tab needs no name, so OK is always allowed in this mode. This radio button is
    // disabled when setParameters received no tab.
    ui->pushButtonOk->setEnabled(true);
}

void ViewContentImportCSVFile::_slotLineEditCreateTabNameEdited()
{
    // A name made only of blanks counts as empty: "  " trims to "", so OK stays disabled.
    ui->pushButtonOk->setEnabled(!ui->lineEditCreateTabName->text().trimmed().isEmpty());
}

void ViewContentImportCSVFile::_slotPushButtonOkClicked(bool)
{
    const bool isNewTabCreated = ui->radioButtonCreateNewTab->isChecked();
    const QString newTabName = isNewTabCreated ? ui->lineEditCreateTabName->text() : QString();
    const int selectedExistingTabIndex = isNewTabCreated ? -1 : ui->comboBoxSelectExistingTab->currentIndex();
    // The check box is greyed out for a new tab: what it still shows counts for nothing there.
    const bool areExistingPasswordsReplaced = !isNewTabCreated && ui->checkBoxReplaceExistingPasswords->isChecked();
    // Any index other than the fixed-order one selects header detection, including -1 for an empty
    // combo.
    const bool isColumsOrderFixed = ui->comboBoxFileFormat->currentIndex() == FILE_FORMAT_INDEX_FIXED_COLUMNS_ORDER;

    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit fileSelected(_completeFileName, _getFieldsSeparator(), isColumsOrderFixed, newTabName, selectedExistingTabIndex, areExistingPasswordsReplaced);
}

void ViewContentImportCSVFile::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}

void ViewContentImportCSVFile::_slotLabelHelpLinkActivated(QString referenceDocumentFileName)
{
    HelpLauncher::showDocument(referenceDocumentFileName);
}

QChar ViewContentImportCSVFile::_getFieldsSeparator() const
{
    const int index = ui->comboBoxFieldsSeparator->currentIndex();
    // The guard covers an empty combo, where the index is -1, by falling back to the first
    // character, a comma.
    if (index < 0 || index >= FIELDS_SEPARATORS.size())
        return FIELDS_SEPARATORS.at(0);
    return FIELDS_SEPARATORS.at(index);
}
