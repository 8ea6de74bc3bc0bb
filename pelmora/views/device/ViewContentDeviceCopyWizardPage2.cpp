/*
 * Asks for the source vault's master password and hands it on through the passwordInserted signal.
 * Next is enabled only while the field holds text, and Return goes through the same check. The
 * field starts masked on each entry, and the Show/Hide button follows the state that toggleShown()
 * returns. The typed password is dropped both on entry and on leaving, and leaving also emits
 * viewLeft. Copies made from the field are forwarded as dataCopied.
 */
#include "ViewContentDeviceCopyWizardPage2.h"

#include "FormContentEditor.h"
#include "PasswordLineEdit.h"
#include "ui_ViewContentDeviceCopyWizardPage2.h"

ViewContentDeviceCopyWizardPage2::ViewContentDeviceCopyWizardPage2(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceCopyWizardPage2();
    ui->setupUi(this);
    _setMainWidgetSize(ui->widgetMain);

    // textChanged also fires for programmatic changes such as forgetPassword(), so Next follows
    // every change to the field and not only typing.
    connect(ui->lineEditPassword, &QLineEdit::textChanged, this, &ViewContentDeviceCopyWizardPage2::_slotLineEditPasswordTextChanged);
    connect(ui->lineEditPassword, &QLineEdit::returnPressed, this, &ViewContentDeviceCopyWizardPage2::_slotLineEditPasswordReturnPressed);
    // Signal-to-signal connection: the field's copy notice goes straight out as this page's
    // dataCopied.
    connect(ui->lineEditPassword, &PasswordLineEdit::passwordCopied, this, &ViewContentDeviceCopyWizardPage2::dataCopied);
    connect(ui->pushButtonShowPassword, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage2::_slotPushButtonShowPasswordClicked);
    connect(ui->pushButtonNext, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage2::_slotPushButtonNextClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage2::_slotPushButtonCancelClicked);
}

ViewContentDeviceCopyWizardPage2::~ViewContentDeviceCopyWizardPage2()
{
    delete ui;
}

void ViewContentDeviceCopyWizardPage2::enterView()
{
    forgetPassword();
    // Called directly so that Next is disabled on entry whether or not clearing the field emitted
    // textChanged.
    _slotLineEditPasswordTextChanged(QString());

    // Toggling from Normal leaves the field masked and the button reading "Show".
    ui->lineEditPassword->setEchoMode(QLineEdit::Normal);
    _slotPushButtonShowPasswordClicked(false);
    ui->lineEditPassword->setFocus(Qt::OtherFocusReason);
}

void ViewContentDeviceCopyWizardPage2::leaveView()
{
    // The field is emptied before viewLeft goes out, so nothing typed remains once the wizard has
    // been left.
    forgetPassword();
    emit viewLeft();
}

void ViewContentDeviceCopyWizardPage2::_slotLineEditPasswordTextChanged(QString)
{
    ui->pushButtonNext->setEnabled(!ui->lineEditPassword->text().isEmpty());
}

void ViewContentDeviceCopyWizardPage2::_slotLineEditPasswordReturnPressed()
{
    // Return follows the same rule as the button: an empty password is never submitted.
    if (ui->pushButtonNext->isEnabled())
        _slotPushButtonNextClicked(false);
}

void ViewContentDeviceCopyWizardPage2::_slotPushButtonShowPasswordClicked(bool)
{
    // The button's label follows the new state: a true result means the password is now visible,
    // so the label offers "Hide".
    ui->pushButtonShowPassword->setText(ui->lineEditPassword->toggleShown() ? tr("Hide") : tr("Show"));
}

void ViewContentDeviceCopyWizardPage2::_slotPushButtonNextClicked(bool)
{
    // The page stays: a failed read comes back here with the password still typed.
    emit passwordInserted(ui->lineEditPassword->text());
}

void ViewContentDeviceCopyWizardPage2::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}

void ViewContentDeviceCopyWizardPage2::forgetPassword()
{
    // setText() rather than clear(): clear() can be undone, which would bring the
    // password back with Ctrl+Z.
    ui->lineEditPassword->setText(QString());
}
