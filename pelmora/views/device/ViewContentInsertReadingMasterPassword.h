#ifndef VIEW_CONTENT_INSERT_READING_MASTER_PASSWORD_H
#define VIEW_CONTENT_INSERT_READING_MASTER_PASSWORD_H

#include <QString>

#include "ViewContentBase.h"

class Ui_ViewContentInsertReadingMasterPassword;

// Asks once for the master password that decrypts the device already open and selected.
class ViewContentInsertReadingMasterPassword : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentInsertReadingMasterPassword(QWidget *pointerParent);
    ~ViewContentInsertReadingMasterPassword() override;

    void enterView() override;

signals:
    void insertionFinished(bool isValid, QString password = QString());
    // The shown password was copied from its field.
    void dataCopied();

private slots:
    void _slotPushButtonOkClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);
    void _slotPushButtonShowClicked(bool isChecked);
    void _slotLineEditTextEdited(QString text);
    void _slotLineEditReturnPressed();

private:
    Ui_ViewContentInsertReadingMasterPassword *ui;

    // Empties the field and its undo history: the password leaves the view with the signal.
    void _forgetPassword();
};

#endif
