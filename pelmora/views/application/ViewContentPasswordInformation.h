#ifndef VIEW_CONTENT_PASSWORD_INFORMATION_H
#define VIEW_CONTENT_PASSWORD_INFORMATION_H

#include "PasswordTable.h"
#include "ViewContentBase.h"

class Ui_ViewContentPasswordInformation;

// The page on which a record is created or edited, with password generation.
class ViewContentPasswordInformation : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentPasswordInformation(QWidget *pointerParent);
    ~ViewContentPasswordInformation() override;

    // pointerPassword is null for a new record; it is only read, never written.
    void setPassword(PasswordTable::Password *pointerPassword, int passwordToReplaceIndex, int focusedFieldId);
    void enterView() override;

    // The clipboard was emptied: a copy of this visit no longer needs clearing.
    void forgetDataCopied();

signals:
    // The receiver owns the record from the emission on and must delete it.
    void passwordModified(PasswordTable::Password *pointerPassword, int passwordToReplaceIndex);
    void dataCopied();

private:
    Ui_ViewContentPasswordInformation *ui;
    PasswordTable::Password *_pointerPassword;
    PasswordTable::Password _password;
    int _passwordToReplaceIndex;
    int _focusedFieldId;
    bool _isDataCopied;

    void _removeControlCharactersFromNote();
    // Reports a copy of this visit (dataCopied), empties the form, then pops the view.
    void _closeView();
    void _forgetRecord();

private slots:
    void _slotPushButtonShowPasswordClicked();
    void _slotLineEditPasswordPasswordCopied();
    void _slotPushButtonCopyPasswordClicked(bool);
    void _slotPushButtonGeneratePasswordClicked(bool);
    void _slotPushButtonSaveClicked(bool);
    void _slotPushButtonCancelClicked(bool);
    void _slotLineEditsTextEdited(QString);
    void _slotTextEditNoteTextChanged();
    void _slotComboBoxPasswordGenerationModeCurrentIndexChanged(int index);
    void _slotCheckBoxAdvancedPasswordGenerationCheckStateChanged(Qt::CheckState);
    void _slotLabelHelpLinkActivated(QString referenceDocumentFileName);
};

#endif
