#ifndef VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_2_H
#define VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_2_H

#include <QString>

#include "ViewContentBase.h"

class Ui_ViewContentDeviceCopyWizardPage2;

// Second page of the copy wizard: the source vault's master password. The page stays on
// screen after Next while the main window reads the source.
class ViewContentDeviceCopyWizardPage2 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceCopyWizardPage2(QWidget *pointerParent);
    ~ViewContentDeviceCopyWizardPage2() override;

    void enterView() override;
    // The wizard is left: the typed password goes, and the main window forgets the copy.
    void leaveView() override;
    // Empties the field and its undo history.
    void forgetPassword();

signals:
    void passwordInserted(QString password);
    // The shown password was copied from its field.
    void dataCopied();
    void viewLeft();

private slots:
    void _slotLineEditPasswordTextChanged(QString referenceText);
    void _slotLineEditPasswordReturnPressed();
    void _slotPushButtonShowPasswordClicked(bool isChecked);
    void _slotPushButtonNextClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);

private:
    Ui_ViewContentDeviceCopyWizardPage2 *ui;
};

#endif
