/*
 * Lets the user view, edit or create a single password record and returns the result as a newly
 * allocated record. setPassword supplies the record to show, the index it replaces and the field
 * to focus. enterView copies its fields into the editors, or uses the empty _password when no
 * record was given. Every edit compares the editors with that stored record, so Save is enabled
 * only for a named, changed record. Clipboard copies are only flagged during the visit; _closeView
 * reports them through dataCopied, empties the form and pops the view.
 */
#include "ViewContentPasswordInformation.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTextCursor>

#include "ClipboardOwnership.h"
#include "ControlCharacterValidator.h"
#include "FormContentEditor.h"
#include "PasswordLineEdit.h"
#include "services/HelpLauncher.h"
#include "services/PasswordGenerator.h"
#include "services/TextSanitizer.h"
#include "ui_ViewContentPasswordInformation.h"

namespace
{
    // Positions in comboBoxPasswordGenerationMode, in the order the constructor adds them.
    const int PASSWORD_GENERATION_MODE_AUTO = 0;
    const int PASSWORD_GENERATION_MODE_ADVANCED = 1;
    // In Auto mode these are passed as the length bounds, with all four character classes
    // requested.
    const int AUTO_PASSWORD_MINIMUM_LENGTH = 20;
    const int AUTO_PASSWORD_MAXIMUM_LENGTH = 30;
}

ViewContentPasswordInformation::ViewContentPasswordInformation(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
    , ui(new Ui_ViewContentPasswordInformation)
    , _pointerPassword(nullptr)
    , _passwordToReplaceIndex(-1)
    , _focusedFieldId(PasswordTable::Password::FIELD_ID_NAME)
    , _isDataCopied(false)
{
    ui->setupUi(this);

    ui->comboBoxPasswordGenerationMode->addItem(tr("Auto", "Password generation mode"));
    ui->comboBoxPasswordGenerationMode->addItem(tr("Advanced", "Password generation mode"));
    ui->comboBoxPasswordGenerationMode->setCurrentIndex(PASSWORD_GENERATION_MODE_AUTO);

    // These characters delimit fields and records in the vault image: a record holding
    // one would not read back as it was saved.
    ControlCharacterValidator *pointerValidator = new ControlCharacterValidator(this);
    // A single validator, parented to the page, is shared by the four line edits. The note is a
    // QTextEdit and takes no validator, so _removeControlCharactersFromNote cleans it instead.
    ui->lineEditName->setValidator(pointerValidator);
    ui->lineEditLogin->setValidator(pointerValidator);
    ui->lineEditPassword->setValidator(pointerValidator);
    ui->lineEditWebSite->setValidator(pointerValidator);

    connect(ui->pushButtonShowPassword, &QPushButton::clicked, this, &ViewContentPasswordInformation::_slotPushButtonShowPasswordClicked);
    connect(ui->pushButtonCopyPassword, &QPushButton::clicked, this, &ViewContentPasswordInformation::_slotPushButtonCopyPasswordClicked);
    connect(ui->lineEditPassword, &PasswordLineEdit::passwordCopied, this, &ViewContentPasswordInformation::_slotLineEditPasswordPasswordCopied);
    connect(ui->pushButtonGeneratePassword, &QPushButton::clicked, this, &ViewContentPasswordInformation::_slotPushButtonGeneratePasswordClicked);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &ViewContentPasswordInformation::_slotPushButtonSaveClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentPasswordInformation::_slotPushButtonCancelClicked);
    connect(ui->lineEditName, &QLineEdit::textEdited, this, &ViewContentPasswordInformation::_slotLineEditsTextEdited);
    connect(ui->lineEditLogin, &QLineEdit::textEdited, this, &ViewContentPasswordInformation::_slotLineEditsTextEdited);
    connect(ui->lineEditWebSite, &QLineEdit::textEdited, this, &ViewContentPasswordInformation::_slotLineEditsTextEdited);
    // The password uses textChanged rather than textEdited, so a generated password set through
    // setText also refreshes the count, the Show and Copy buttons and Save.
    connect(ui->lineEditPassword, &QLineEdit::textChanged, this, &ViewContentPasswordInformation::_slotLineEditsTextEdited);
    connect(ui->textEditNote, &QTextEdit::textChanged, this, &ViewContentPasswordInformation::_slotTextEditNoteTextChanged);
    connect(ui->comboBoxPasswordGenerationMode, &QComboBox::currentIndexChanged, this,
            &ViewContentPasswordInformation::_slotComboBoxPasswordGenerationModeCurrentIndexChanged);
    for (QCheckBox *pointerCheckBox : {ui->checkBoxLowercaseLetters, ui->checkBoxUppercaseLetters, ui->checkBoxDigits, ui->checkBoxSymbols})
    {
        // The lambda converts the int from stateChanged to Qt::CheckState. A change on any of the
        // four boxes re-evaluates whether Generate is allowed.
        connect(pointerCheckBox, &QCheckBox::stateChanged, this,
                [this](int state) { _slotCheckBoxAdvancedPasswordGenerationCheckStateChanged(static_cast<Qt::CheckState>(state)); });
    }
    connect(ui->labelHelp, &QLabel::linkActivated, this, &ViewContentPasswordInformation::_slotLabelHelpLinkActivated);
}

ViewContentPasswordInformation::~ViewContentPasswordInformation()
{
    delete ui;
}

void ViewContentPasswordInformation::setPassword(PasswordTable::Password *pointerPassword, int passwordToReplaceIndex, int focusedFieldId)
{
    _pointerPassword = pointerPassword;
    _passwordToReplaceIndex = passwordToReplaceIndex;
    _focusedFieldId = focusedFieldId;
}

void ViewContentPasswordInformation::enterView()
{
    // Without a record from setPassword, the empty _password becomes the reference the editors are
    // compared with, so any entry with a name counts as a change.
    if (_pointerPassword == nullptr)
    {
        _password.clear();
        _pointerPassword = &_password;
        // A new record always starts with focus on the name field.
        _focusedFieldId = PasswordTable::Password::FIELD_ID_NAME;
    }

    // Masked before it is filled: filling a field that a previous visit left shown would
    // announce the password in the clear to assistive technology.
    ui->lineEditPassword->setEchoMode(QLineEdit::Password);
    ui->pushButtonShowPassword->setText(tr("Show"));
    // Filling the editors fires the password and note change slots while the fields are only
    // partly set. The call at the end of enterView settles the Save state on the complete form.
    ui->lineEditName->setText(_pointerPassword->fields[PasswordTable::Password::FIELD_ID_NAME]);
    ui->lineEditLogin->setText(_pointerPassword->fields[PasswordTable::Password::FIELD_ID_LOGIN]);
    ui->lineEditPassword->setText(_pointerPassword->fields[PasswordTable::Password::FIELD_ID_PASSWORD]);
    ui->lineEditWebSite->setText(_pointerPassword->fields[PasswordTable::Password::FIELD_ID_URL]);
    ui->textEditNote->setPlainText(_pointerPassword->fields[PasswordTable::Password::FIELD_ID_NOTE]);

    // The mode is applied by hand so the advanced widget's visibility is set even when the index
    // is unchanged, since currentIndexChanged would not fire then.
    _slotComboBoxPasswordGenerationModeCurrentIndexChanged(ui->comboBoxPasswordGenerationMode->currentIndex());

    // FIELD_ID_NAME and any id not listed fall to the default, which focuses the name.
    switch (_focusedFieldId)
    {
        case PasswordTable::Password::FIELD_ID_LOGIN:
            ui->lineEditLogin->setFocus();
            break;
        case PasswordTable::Password::FIELD_ID_PASSWORD:
            ui->lineEditPassword->setFocus();
            break;
        case PasswordTable::Password::FIELD_ID_URL:
            ui->lineEditWebSite->setFocus();
            break;
        case PasswordTable::Password::FIELD_ID_NOTE:
            ui->textEditNote->setFocus();
            break;
        default:
            ui->lineEditName->setFocus();
            break;
    }

    // Each visit starts with no copy to report.
    _isDataCopied = false;

    _slotLineEditsTextEdited(QString());
}

void ViewContentPasswordInformation::forgetDataCopied()
{
    _isDataCopied = false;
}

void ViewContentPasswordInformation::_removeControlCharactersFromNote()
{
    // Comparing the text before and after removal lets the usual case skip both the rewrite and
    // the cursor move.
    const QString text = ui->textEditNote->toPlainText();
    const QString sanitizedText = TextSanitizer::removeReservedCharacters(text);
    if (sanitizedText == text)
        return;

    // Rare (a paste holding such characters): rewrite the text and keep the cursor
    // where it was relative to the characters that stay.
    QTextCursor cursor = ui->textEditNote->textCursor();
    // Cleaning only the part before the cursor gives the cursor's new position. For example, with
    // the cursor at 5 and two of the five characters before it removed, it lands at 3.
    const qsizetype sanitizedPosition = TextSanitizer::removeReservedCharacters(text.left(cursor.position())).size();
    // The blocker keeps setPlainText from re-entering _slotTextEditNoteTextChanged. The caller
    // refreshes the Save state right after.
    const QSignalBlocker blocker(ui->textEditNote);
    ui->textEditNote->setPlainText(sanitizedText);
    // The cursor is taken again after the rewrite, so it refers to the new text before being moved
    // to the computed position.
    cursor = ui->textEditNote->textCursor();
    cursor.setPosition(static_cast<int>(sanitizedPosition));
    ui->textEditNote->setTextCursor(cursor);
}

void ViewContentPasswordInformation::_closeView()
{
    // Reported once: after a Clear in the main window this copy no longer counts for
    // the clearing at exit.
    if (_isDataCopied)
    {
        _isDataCopied = false;
        emit dataCopied();
    }
    // The form is emptied after dataCopied is emitted and before the pop, so the editors are blank
    // by the time the view leaves.
    _forgetRecord();
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}

void ViewContentPasswordInformation::_forgetRecord()
{
    // The page stays in the window between visits: it keeps neither the record's texts
    // (setText also drops the undo history) nor a pointer into a table that may change.
    _password.clear();
    // Pointing at the cleared _password instead of null keeps _slotLineEditsTextEdited working,
    // since it dereferences this pointer while the editors below are emptied.
    _pointerPassword = &_password;
    ui->lineEditName->setText(QString());
    ui->lineEditLogin->setText(QString());
    ui->lineEditPassword->setText(QString());
    ui->lineEditWebSite->setText(QString());
    ui->textEditNote->setPlainText(QString());
}

void ViewContentPasswordInformation::_slotPushButtonShowPasswordClicked()
{
    ui->pushButtonShowPassword->setText(ui->lineEditPassword->toggleShown() ? tr("Hide") : tr("Show"));
}

void ViewContentPasswordInformation::_slotLineEditPasswordPasswordCopied()
{
    // Like the Copy button: reported when the editor closes.
    _isDataCopied = true;
}

void ViewContentPasswordInformation::_slotPushButtonCopyPasswordClicked(bool)
{
    QGuiApplication::clipboard()->setText(ui->lineEditPassword->text(), QClipboard::Clipboard);
    // Ownership is recorded right after the text is placed. The flag set next makes _closeView
    // report the copy.
    ClipboardOwnership::notePlaced(QClipboard::Clipboard);
    _isDataCopied = true;
}

void ViewContentPasswordInformation::_slotPushButtonGeneratePasswordClicked(bool)
{
    QString password;
    if (ui->comboBoxPasswordGenerationMode->currentIndex() == PASSWORD_GENERATION_MODE_AUTO)
    {
        password = PasswordGenerator::generate(AUTO_PASSWORD_MINIMUM_LENGTH, AUTO_PASSWORD_MAXIMUM_LENGTH, true, true, true, true);
    }
    else
    {
        // In Advanced mode the spin box value is passed as both bounds, so 16 in the spin box
        // gives a minimum and maximum of 16.
        const int length = ui->spinBoxCharactersCount->value();
        password = PasswordGenerator::generate(length, length, ui->checkBoxLowercaseLetters->isChecked(), ui->checkBoxUppercaseLetters->isChecked(),
                                               ui->checkBoxDigits->isChecked(), ui->checkBoxSymbols->isChecked());
    }
    // setText fires textChanged, which updates the character count, Show, Copy and Save.
    ui->lineEditPassword->setText(password);
}

void ViewContentPasswordInformation::_slotPushButtonSaveClicked(bool)
{
    // The record given to setPassword is not modified: the edited values go out in a new record.
    PasswordTable::Password *pointerPassword = new PasswordTable::Password();
    // Only the name is trimmed, matching the trimmed name that _slotLineEditsTextEdited compares.
    // The other fields keep their spaces.
    pointerPassword->fields[PasswordTable::Password::FIELD_ID_NAME] = ui->lineEditName->text().trimmed();
    pointerPassword->fields[PasswordTable::Password::FIELD_ID_LOGIN] = ui->lineEditLogin->text();
    pointerPassword->fields[PasswordTable::Password::FIELD_ID_PASSWORD] = ui->lineEditPassword->text();
    pointerPassword->fields[PasswordTable::Password::FIELD_ID_URL] = ui->lineEditWebSite->text();
    pointerPassword->fields[PasswordTable::Password::FIELD_ID_NOTE] = ui->textEditNote->toPlainText();

    // Emitted before _closeView, so the receiver gets the record while this page is still on the
    // stack. _closeView then empties the form.
    emit passwordModified(pointerPassword, _passwordToReplaceIndex);
    _closeView();
}

void ViewContentPasswordInformation::_slotPushButtonCancelClicked(bool)
{
    _closeView();
}

// Called directly with an empty string as well as from the edit signals; the argument is never
// used.
void ViewContentPasswordInformation::_slotLineEditsTextEdited(QString)
{
    const qsizetype passwordLength = ui->lineEditPassword->text().size();
    if (passwordLength > 0)
        ui->labelPasswordCharactersCount->setText(tr("Characters count: %1").arg(passwordLength));
    else
        ui->labelPasswordCharactersCount->clear();
    // Show and Copy have nothing to act on when the password is empty, so both follow its length.
    ui->pushButtonShowPassword->setEnabled(passwordLength > 0);
    ui->pushButtonCopyPassword->setEnabled(passwordLength > 0);

    const QString name = ui->lineEditName->text().trimmed();
    // A record needs a name: a name made only of blanks keeps Save disabled, whatever else
    // changed.
    if (name.isEmpty())
    {
        ui->pushButtonSave->setEnabled(false);
        return;
    }
    const QString *pointerStoredFields = _pointerPassword->fields;
    // Save is enabled only when at least one field differs from the stored record, so undoing an
    // edit back to the stored text disables it again. The name is compared trimmed, so adding only
    // spaces around it does not count as a change.
    const bool isModified = name != pointerStoredFields[PasswordTable::Password::FIELD_ID_NAME] ||
                            ui->lineEditLogin->text() != pointerStoredFields[PasswordTable::Password::FIELD_ID_LOGIN] ||
                            ui->lineEditPassword->text() != pointerStoredFields[PasswordTable::Password::FIELD_ID_PASSWORD] ||
                            ui->lineEditWebSite->text() != pointerStoredFields[PasswordTable::Password::FIELD_ID_URL] ||
                            ui->textEditNote->toPlainText() != pointerStoredFields[PasswordTable::Password::FIELD_ID_NOTE];
    ui->pushButtonSave->setEnabled(isModified);
}

void ViewContentPasswordInformation::_slotTextEditNoteTextChanged()
{
    // Cleaning comes first so the Save comparison sees the note as it will be saved.
    _removeControlCharactersFromNote();
    _slotLineEditsTextEdited(QString());
}

void ViewContentPasswordInformation::_slotComboBoxPasswordGenerationModeCurrentIndexChanged(int index)
{
    // Hidden in Auto mode, where the check boxes and the length are not read.
    ui->widgetAdvancedPasswordGeneration->setVisible(index == PASSWORD_GENERATION_MODE_ADVANCED);
}

void ViewContentPasswordInformation::_slotCheckBoxAdvancedPasswordGenerationCheckStateChanged(Qt::CheckState)
{
    const bool isAnyClassRequested = ui->checkBoxLowercaseLetters->isChecked() || ui->checkBoxUppercaseLetters->isChecked() ||
                                     ui->checkBoxDigits->isChecked() || ui->checkBoxSymbols->isChecked();
    // With no class ticked there is nothing to draw characters from, so Generate is disabled.
    ui->pushButtonGeneratePassword->setEnabled(isAnyClassRequested);
}

void ViewContentPasswordInformation::_slotLabelHelpLinkActivated(QString referenceDocumentFileName)
{
    HelpLauncher::showDocument(referenceDocumentFileName);
}
