#ifndef VIEW_CONTENT_APPLICATION_LOCKED_H
#define VIEW_CONTENT_APPLICATION_LOCKED_H

#include <QString>

#include "ViewContentBase.h"

class Ui_ViewContentApplicationLocked;

// The lock screen: hides the window's content until the master password of the shown
// data is typed, or the program is quit. The main window pushes it and, once it reports
// applicationUnlocked, takes it off: while it is in force nothing else may remove it.
class ViewContentApplicationLocked : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentApplicationLocked(QWidget *pointerParent);
    ~ViewContentApplicationLocked() override;

    // The password that unlocks; kept until the next unlock or until the view is left.
    void setMasterPassword(QString masterPassword);

    void enterView() override;
    void leaveView() override;

signals:
    // The right password was typed; the view is still on screen.
    void applicationUnlocked();
    // The typed password, once shown, was copied from the field.
    void dataCopied();
    // Quit was pressed: the window ends the program unless a device transfer runs.
    void quitRequested();

private:
    Ui_ViewContentApplicationLocked *ui;
    QString _masterPassword;

    // Empties the field and its undo history.
    void _forgetTypedPassword();

private slots:
    void _slotLineEditPasswordTextChanged(QString referenceText);
    void _slotLineEditPasswordReturnPressed();
    void _slotPushButtonShowPasswordClicked(bool isChecked);
    void _slotPushButtonUnlockClicked(bool isChecked);
};

#endif
