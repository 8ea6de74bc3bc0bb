#ifndef VIEW_CONTENT_INSERT_WRITING_MASTER_PASSWORD_H
#define VIEW_CONTENT_INSERT_WRITING_MASTER_PASSWORD_H

#include <QString>

#include "ViewContentBase.h"

class Ui_ViewContentInsertWritingMasterPassword;

// Asks twice for a new master password, rates its strength and tells whether both
// entries match.
class ViewContentInsertWritingMasterPassword : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentInsertWritingMasterPassword(QWidget *pointerParent);
    ~ViewContentInsertWritingMasterPassword() override;

    void enterView() override;

signals:
    void insertionFinished(bool isValid, QString password = QString());
    // A shown password was copied from one of the fields.
    void dataCopied();

private slots:
    void _slotLineEditTextChanged(QString text);
    void _slotPushButtonOkClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);
    void _slotPushButtonShowClicked(bool isChecked);
    void _slotLabelHelpLinkActivated(QString referenceDocumentFileName);

private:
    Ui_ViewContentInsertWritingMasterPassword *ui;

    void _updatePasswordStrength();
    // Empties both fields and their undo histories: the password leaves the view with the signal.
    void _forgetPasswords();
};

#endif
