/*
 * Collects a new master password typed twice and emits it through insertionFinished once both
 * entries match. Every change to either field rates the first field's strength and recomputes the
 * match label and whether OK is enabled. Show toggles the first field and copies its echo mode to
 * the second, so both fields are always masked or shown together. Cancel empties both fields and
 * emits failure with an empty string; it does not close any device.
 */
#include "ViewContentInsertWritingMasterPassword.h"

#include "FormContentEditor.h"
#include "PasswordLineEdit.h"
#include "services/HelpLauncher.h"
#include "services/PasswordGenerator.h"
#include "ui_ViewContentInsertWritingMasterPassword.h"

ViewContentInsertWritingMasterPassword::ViewContentInsertWritingMasterPassword(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentInsertWritingMasterPassword();
    ui->setupUi(this);

    // textChanged, unlike textEdited, also fires for setText(), so emptying the fields in
    // _forgetPasswords refreshes the strength and match labels too.
    connect(ui->lineEditFirstPasswordField, &QLineEdit::textChanged, this, &ViewContentInsertWritingMasterPassword::_slotLineEditTextChanged);
    connect(ui->lineEditSecondPasswordField, &QLineEdit::textChanged, this, &ViewContentInsertWritingMasterPassword::_slotLineEditTextChanged);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentInsertWritingMasterPassword::_slotPushButtonOkClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentInsertWritingMasterPassword::_slotPushButtonCancelClicked);
    connect(ui->pushButtonShow, &QPushButton::clicked, this, &ViewContentInsertWritingMasterPassword::_slotPushButtonShowClicked);
    // The href of the activated link is passed on as the name of the help document to show.
    connect(ui->labelHelp, &QLabel::linkActivated, this, &ViewContentInsertWritingMasterPassword::_slotLabelHelpLinkActivated);
    connect(ui->lineEditFirstPasswordField, &PasswordLineEdit::passwordCopied, this, &ViewContentInsertWritingMasterPassword::dataCopied);
    connect(ui->lineEditSecondPasswordField, &PasswordLineEdit::passwordCopied, this, &ViewContentInsertWritingMasterPassword::dataCopied);
}

ViewContentInsertWritingMasterPassword::~ViewContentInsertWritingMasterPassword()
{
    delete ui;
}

void ViewContentInsertWritingMasterPassword::enterView()
{
    _forgetPasswords();
    // The slot ignores its argument and reads both fields, so this call refreshes the labels and
    // disables OK for the fields that are now empty.
    _slotLineEditTextChanged(QString());

    // Toggling from Normal leaves both fields masked and the button reading "Show".
    ui->lineEditFirstPasswordField->setEchoMode(QLineEdit::Normal);
    _slotPushButtonShowClicked(false);

    ui->pushButtonOk->setDefault(true);
    ui->pushButtonOk->setEnabled(false);
    ui->lineEditFirstPasswordField->setFocus();
}

void ViewContentInsertWritingMasterPassword::_slotLineEditTextChanged(QString)
{
    _updatePasswordStrength();

    const QString firstPassword = ui->lineEditFirstPasswordField->text();
    const QString secondPassword = ui->lineEditSecondPasswordField->text();
    // Example: "abc" and "abc" enables OK; "abc" and "abd" disables it. An empty pair also
    // disables it, so an empty password can never be confirmed.
    if (firstPassword.isEmpty() || secondPassword.isEmpty() || firstPassword != secondPassword)
    {
        ui->pushButtonOk->setEnabled(false);
        ui->labelPasswordsMatchingState->setText(tr("Passwords do not match."));
        return;
    }
    ui->pushButtonOk->setEnabled(true);
    ui->labelPasswordsMatchingState->setText(tr("Passwords are matching."));
}

void ViewContentInsertWritingMasterPassword::_updatePasswordStrength()
{
    QString strengthWord;
    // Only the first field is rated. The word the call writes into strengthWord is shown in bold,
    // and the call's return value is not used.
    PasswordGenerator::evaluateStrength(ui->lineEditFirstPasswordField->text(), &strengthWord);
    ui->labelPasswordStrength->setText(tr("Password strength: <b>%1</b>").arg(strengthWord));
}

void ViewContentInsertWritingMasterPassword::_slotPushButtonShowClicked(bool)
{
    const bool isShown = ui->lineEditFirstPasswordField->toggleShown();
    // The second field copies the first field's mode instead of toggling on its own, so the two
    // fields cannot drift apart.
    ui->lineEditSecondPasswordField->setEchoMode(ui->lineEditFirstPasswordField->echoMode());
    ui->pushButtonShow->setText(isShown ? tr("Hide") : tr("Show"));
}

void ViewContentInsertWritingMasterPassword::_slotLabelHelpLinkActivated(QString referenceDocumentFileName)
{
    HelpLauncher::showDocument(referenceDocumentFileName);
}

void ViewContentInsertWritingMasterPassword::_slotPushButtonOkClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    // Reading the first field is enough, because OK is only enabled while both fields hold the
    // same non-empty text.
    const QString password = ui->lineEditFirstPasswordField->text();
    _forgetPasswords();
    emit insertionFinished(true, password);
}

void ViewContentInsertWritingMasterPassword::_slotPushButtonCancelClicked(bool)
{
    _forgetPasswords();
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit insertionFinished(false, QString());
}

void ViewContentInsertWritingMasterPassword::_forgetPasswords()
{
    // setText() rather than clear(): clear() can be undone, which would bring the last
    // password back at the next entry (Show, then Ctrl+Z).
    ui->lineEditFirstPasswordField->setText(QString());
    ui->lineEditSecondPasswordField->setText(QString());
}
