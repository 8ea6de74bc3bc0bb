/*
 * Collects the master password for the device that is already selected and hands it on through
 * insertionFinished. Each entry empties and masks the field and disables OK until something is
 * typed. OK and Return pop the views and then emit the typed text. Cancel closes the selected
 * device and emits failure with an empty string. On both paths the field is emptied before the
 * signal goes out.
 */
#include "ViewContentInsertReadingMasterPassword.h"

#include "FormContentEditor.h"
#include "PasswordLineEdit.h"
#include "services/Device.h"
#include "ui_ViewContentInsertReadingMasterPassword.h"

ViewContentInsertReadingMasterPassword::ViewContentInsertReadingMasterPassword(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentInsertReadingMasterPassword();
    ui->setupUi(this);

    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentInsertReadingMasterPassword::_slotPushButtonOkClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentInsertReadingMasterPassword::_slotPushButtonCancelClicked);
    connect(ui->pushButtonShow, &QPushButton::clicked, this, &ViewContentInsertReadingMasterPassword::_slotPushButtonShowClicked);
    connect(ui->lineEditPasswordField, &QLineEdit::textEdited, this, &ViewContentInsertReadingMasterPassword::_slotLineEditTextEdited);
    connect(ui->lineEditPasswordField, &QLineEdit::returnPressed, this, &ViewContentInsertReadingMasterPassword::_slotLineEditReturnPressed);
    connect(ui->lineEditPasswordField, &PasswordLineEdit::passwordCopied, this, &ViewContentInsertReadingMasterPassword::dataCopied);
}

ViewContentInsertReadingMasterPassword::~ViewContentInsertReadingMasterPassword()
{
    delete ui;
}

void ViewContentInsertReadingMasterPassword::enterView()
{
    ui->pushButtonShow->setText(tr("Show"));
    // QLineEdit emits textEdited only for user edits, not for setText(), so the slot that enables
    // OK does not run here; OK is disabled by hand to match the field just emptied.
    ui->pushButtonOk->setEnabled(false);
    _forgetPassword();
    // A field left shown on the last visit starts masked again, in step with the "Show" label set
    // above.
    ui->lineEditPasswordField->setEchoMode(QLineEdit::Password);
    ui->lineEditPasswordField->setFocus();
}

void ViewContentInsertReadingMasterPassword::_slotLineEditTextEdited(QString)
{
    ui->pushButtonOk->setEnabled(!ui->lineEditPasswordField->text().isEmpty());
}

void ViewContentInsertReadingMasterPassword::_slotLineEditReturnPressed()
{
    // Return follows the same rule as the button, so an empty field does nothing.
    if (ui->pushButtonOk->isEnabled())
        _slotPushButtonOkClicked(false);
}

void ViewContentInsertReadingMasterPassword::_slotPushButtonShowClicked(bool)
{
    ui->pushButtonShow->setText(ui->lineEditPasswordField->toggleShown() ? tr("Hide") : tr("Show"));
}

void ViewContentInsertReadingMasterPassword::_slotPushButtonOkClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    // The text is copied into a local before _forgetPassword empties the field, so the signal
    // still carries it.
    const QString password = ui->lineEditPasswordField->text();
    _forgetPassword();
    emit insertionFinished(true, password);
}

void ViewContentInsertReadingMasterPassword::_slotPushButtonCancelClicked(bool)
{
    // Only Cancel closes the selected device; OK leaves it open for whoever receives the password.
    Device::closeSelectedDevice();
    _forgetPassword();
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit insertionFinished(false, QString());
}

void ViewContentInsertReadingMasterPassword::_forgetPassword()
{
    // setText() rather than clear(): clear() can be undone, which would bring the last
    // password back at the next entry (Show, then Ctrl+Z).
    ui->lineEditPasswordField->setText(QString());
}
