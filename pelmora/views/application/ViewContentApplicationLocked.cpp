/*
 * Lock screen view. setMasterPassword() stores the password to match. enterView() resets the field
 * and hides its text. Unlock is enabled only while the field holds text. A match wipes the stored
 * password and emits applicationUnlocked; a mismatch shows an error and selects the text for
 * retyping. Leaving the view or destroying it also wipes the stored password and the typed one.
 */
#include "ViewContentApplicationLocked.h"

#include <QMessageBox>
#include <QSvgRenderer>

#include "PasswordLineEdit.h"
#include "services/SecureMemory.h"
#include "ui_ViewContentApplicationLocked.h"

ViewContentApplicationLocked::ViewContentApplicationLocked(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentApplicationLocked();
    ui->setupUi(this);
    ui->svgWidgetIcon->load(QStringLiteral(":/Images/Logo_Padlock.svg"));
    ui->svgWidgetIcon->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);

    connect(ui->lineEditPassword, &QLineEdit::textChanged, this, &ViewContentApplicationLocked::_slotLineEditPasswordTextChanged);
    connect(ui->lineEditPassword, &QLineEdit::returnPressed, this, &ViewContentApplicationLocked::_slotLineEditPasswordReturnPressed);
    // Forwarded as is, so the window learns of a copy without knowing about the field.
    connect(ui->lineEditPassword, &PasswordLineEdit::passwordCopied, this, &ViewContentApplicationLocked::dataCopied);
    connect(ui->pushButtonShow, &QPushButton::clicked, this, &ViewContentApplicationLocked::_slotPushButtonShowPasswordClicked);
    connect(ui->pushButtonQuit, &QPushButton::clicked, this, &ViewContentApplicationLocked::quitRequested);
    connect(ui->pushButtonUnlock, &QPushButton::clicked, this, &ViewContentApplicationLocked::_slotPushButtonUnlockClicked);
}

ViewContentApplicationLocked::~ViewContentApplicationLocked()
{
    SecureMemory::wipe(_masterPassword);
    delete ui;
}

void ViewContentApplicationLocked::setMasterPassword(QString masterPassword)
{
    // The previous password is zeroed before it is replaced.
    SecureMemory::wipe(_masterPassword);
    _masterPassword = masterPassword;
}

void ViewContentApplicationLocked::enterView()
{
    _forgetTypedPassword();
    // The field is set to Normal echo first, so the toggle below flips it away from shown, and the
    // button text follows what the toggle returns.
    ui->lineEditPassword->setEchoMode(QLineEdit::Normal);
    _slotPushButtonShowPasswordClicked(false);
    ui->lineEditPassword->setFocus();
    ui->pushButtonUnlock->setDefault(true);
    // Stays disabled until textChanged reports a non-empty field.
    ui->pushButtonUnlock->setEnabled(false);
}

void ViewContentApplicationLocked::leaveView()
{
    _forgetTypedPassword();
    SecureMemory::wipe(_masterPassword);
}

void ViewContentApplicationLocked::_slotLineEditPasswordTextChanged(QString referenceText)
{
    ui->pushButtonUnlock->setEnabled(!referenceText.isEmpty());
}

void ViewContentApplicationLocked::_slotLineEditPasswordReturnPressed()
{
    // Return on an empty field does nothing, just as the disabled button would.
    if (!ui->lineEditPassword->text().isEmpty())
        _slotPushButtonUnlockClicked(false);
}

void ViewContentApplicationLocked::_slotPushButtonShowPasswordClicked(bool)
{
    ui->pushButtonShow->setText(ui->lineEditPassword->toggleShown() ? tr("Hide") : tr("Show"));
}

void ViewContentApplicationLocked::_slotPushButtonUnlockClicked(bool)
{
    // Exact comparison: case and surrounding spaces count.
    if (ui->lineEditPassword->text() != _masterPassword)
    {
        QMessageBox::critical(this, tr("Wrong master password"), tr("Wrong master password, please retry.\nYou can also quit the application."),
                              QMessageBox::Ok, QMessageBox::NoButton);
        // Selecting the text lets the next keystroke replace the wrong password.
        ui->lineEditPassword->selectAll();
        ui->lineEditPassword->setFocus();
        return;
    }

    // Wiped once it has matched, so a later lock needs setMasterPassword() again.
    SecureMemory::wipe(_masterPassword);
    emit applicationUnlocked();
}

void ViewContentApplicationLocked::_forgetTypedPassword()
{
    // setText() rather than clear(): clear() can be undone, which would bring the last
    // password back at the next lock (Show, then Ctrl+Z).
    ui->lineEditPassword->setText(QString());
}
