#ifndef VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_3_H
#define VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_3_H

#include <QString>

#include "ViewContentBase.h"

class Ui_ViewContentDeviceCopyWizardPage3;

// Third page of the copy wizard: the target vault's master password (empty keeps the
// source's), rated for strength. The page stays on screen after Next while the main
// window writes the target.
class ViewContentDeviceCopyWizardPage3 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceCopyWizardPage3(QWidget *pointerParent);
    ~ViewContentDeviceCopyWizardPage3() override;

    void enterView() override;
    // Previous, Cancel or the end of the wizard: the typed password goes, and the main
    // window forgets the copy.
    void leaveView() override;
    // Empties the field and its undo history.
    void forgetPassword();

signals:
    void passwordInserted(QString password);
    // The shown password was copied from its field.
    void dataCopied();
    void viewLeft();

private slots:
    void _slotLineEditPasswordTextEdited(QString referenceText);
    void _slotLineEditPasswordReturnPressed();
    void _slotPushButtonShowPasswordClicked(bool isChecked);
    void _slotPushButtonPreviousClicked(bool isChecked);
    void _slotPushButtonNextClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);

private:
    Ui_ViewContentDeviceCopyWizardPage3 *ui;

    void _updatePasswordStrength();
};

#endif
