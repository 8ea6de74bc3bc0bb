/*
 * Asks for one line of text inside the main window. setup fills in the label and the text, and
 * enterView focuses the line and selects its text. OK stays disabled while the line is empty, and
 * Return acts as OK only when OK is enabled. Each button calls popViews on the form's editor
 * before emitting insertionFinished, with the typed text or an empty string.
 */
#include "ViewContentLineInputDialog.h"

#include "ControlCharacterValidator.h"
#include "FormContentEditor.h"
#include "ui_ViewContentLineInputDialog.h"

ViewContentLineInputDialog::ViewContentLineInputDialog(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentLineInputDialog();
    ui->setupUi(this);
    // The only text asked here is a tab name, which ends at U+0003 in the vault image.
    ui->lineEdit->setValidator(new ControlCharacterValidator(this));

    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentLineInputDialog::_slotPushButtonOkClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentLineInputDialog::_slotPushButtonCancelClicked);
    connect(ui->lineEdit, &QLineEdit::textEdited, this, &ViewContentLineInputDialog::_slotLineEditTextEdited);
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &ViewContentLineInputDialog::_slotLineEditReturnPressed);
}

ViewContentLineInputDialog::~ViewContentLineInputDialog()
{
    delete ui;
}

void ViewContentLineInputDialog::setup(const QString &labelText, const QString &initialText)
{
    ui->labelText->setText(labelText);
    ui->lineEdit->setText(initialText);
}

void ViewContentLineInputDialog::enterView()
{
    // Selecting the text lets the first keystroke replace a prefilled name; an empty line has
    // nothing to select.
    if (!ui->lineEdit->text().isEmpty())
        ui->lineEdit->selectAll();
    ui->lineEdit->setFocus();
    // textEdited fires only on user edits, not on setText, so the button state is set here by hand
    // for the text that setup gave.
    _slotLineEditTextEdited(ui->lineEdit->text());
}

void ViewContentLineInputDialog::_slotLineEditTextEdited(const QString &referenceText)
{
    // Any character counts, spaces alone included.
    if (referenceText.isEmpty())
    {
        ui->pushButtonOk->setEnabled(false);
        return;
    }
    ui->pushButtonOk->setEnabled(true);
    ui->pushButtonOk->setDefault(true);
}

void ViewContentLineInputDialog::_slotLineEditReturnPressed()
{
    // Return on an empty line does nothing, just as the disabled button would.
    if (ui->pushButtonOk->isEnabled())
        _slotPushButtonOkClicked();
}

void ViewContentLineInputDialog::_slotPushButtonOkClicked()
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit insertionFinished(true, ui->lineEdit->text());
}

void ViewContentLineInputDialog::_slotPushButtonCancelClicked()
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit insertionFinished(false, "");
}
