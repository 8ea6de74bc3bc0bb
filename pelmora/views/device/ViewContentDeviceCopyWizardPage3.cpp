/*
 * Asks for the target vault's master password and shows a strength rating as it is typed. Only the
 * user's edits trigger the rating, so forgetPassword() refreshes it itself after clearing the
 * field on entry and on leaving. Next and Return both emit passwordInserted with the field's text,
 * even when it is empty. Previous pops views with VIEW_IDS_COUNT. Cancel pops back to
 * VIEW_ID_CONTENT_EDITOR, so the two buttons go back by different amounts. The Show/Hide toggle
 * and the dataCopied forwarding work as they do on page 2.
 */
#include "ViewContentDeviceCopyWizardPage3.h"

#include "FormContentEditor.h"
#include "PasswordLineEdit.h"
#include "services/PasswordGenerator.h"
#include "ui_ViewContentDeviceCopyWizardPage3.h"

ViewContentDeviceCopyWizardPage3::ViewContentDeviceCopyWizardPage3(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceCopyWizardPage3();
    ui->setupUi(this);
    _setMainWidgetSize(ui->widgetMain);

    // Only the user's edits: the enter hook rates the emptied field itself.
    connect(ui->lineEditPassword, &QLineEdit::textEdited, this, &ViewContentDeviceCopyWizardPage3::_slotLineEditPasswordTextEdited);
    connect(ui->lineEditPassword, &QLineEdit::returnPressed, this, &ViewContentDeviceCopyWizardPage3::_slotLineEditPasswordReturnPressed);
    connect(ui->lineEditPassword, &PasswordLineEdit::passwordCopied, this, &ViewContentDeviceCopyWizardPage3::dataCopied);
    connect(ui->pushButtonShowPassword, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage3::_slotPushButtonShowPasswordClicked);
    connect(ui->pushButtonPrevious, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage3::_slotPushButtonPreviousClicked);
    connect(ui->pushButtonNext, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage3::_slotPushButtonNextClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage3::_slotPushButtonCancelClicked);
}

ViewContentDeviceCopyWizardPage3::~ViewContentDeviceCopyWizardPage3()
{
    delete ui;
}

void ViewContentDeviceCopyWizardPage3::enterView()
{
    forgetPassword();

    // Toggling from Normal leaves the field masked and the button reading "Show".
    ui->lineEditPassword->setEchoMode(QLineEdit::Normal);
    _slotPushButtonShowPasswordClicked(false);
    ui->lineEditPassword->setFocus(Qt::OtherFocusReason);
}

void ViewContentDeviceCopyWizardPage3::leaveView()
{
    // The password is dropped before viewLeft is emitted, so it is already gone when the listeners
    // react.
    forgetPassword();
    emit viewLeft();
}

void ViewContentDeviceCopyWizardPage3::_slotLineEditPasswordTextEdited(QString)
{
    _updatePasswordStrength();
}

void ViewContentDeviceCopyWizardPage3::_slotLineEditPasswordReturnPressed()
{
    // There is no guard here, unlike page 2: an empty field is a valid answer and is passed on as
    // it is.
    _slotPushButtonNextClicked(false);
}

void ViewContentDeviceCopyWizardPage3::_slotPushButtonShowPasswordClicked(bool)
{
    ui->pushButtonShowPassword->setText(ui->lineEditPassword->toggleShown() ? tr("Hide") : tr("Show"));
}

void ViewContentDeviceCopyWizardPage3::_slotPushButtonPreviousClicked(bool)
{
    // Previous uses the VIEW_IDS_COUNT pop, while Cancel names VIEW_ID_CONTENT_EDITOR.
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}

void ViewContentDeviceCopyWizardPage3::_slotPushButtonNextClicked(bool)
{
    // Empty asks for the source password. The page stays: a failed target step comes
    // back here and Next tries again.
    emit passwordInserted(ui->lineEditPassword->text());
}

void ViewContentDeviceCopyWizardPage3::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
}

void ViewContentDeviceCopyWizardPage3::_updatePasswordStrength()
{
    QString strengthWord;
    // Only the word that evaluateStrength writes through the pointer is used; its return value is
    // discarded.
    PasswordGenerator::evaluateStrength(ui->lineEditPassword->text(), &strengthWord);
    // The label is rich text because of the bold tags around the rating word.
    ui->labelPasswordStrength->setText(tr("Password strength: <b>%1</b>").arg(strengthWord));
}

void ViewContentDeviceCopyWizardPage3::forgetPassword()
{
    // setText() rather than clear(): clear() can be undone, which would bring the
    // password back with Ctrl+Z.
    ui->lineEditPassword->setText(QString());
    // setText() does not emit textEdited, so without this call the label would keep the rating of
    // the password just removed.
    _updatePasswordStrength();
}
