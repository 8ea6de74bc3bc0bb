#ifndef VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_1_H
#define VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_1_H

#include "ViewContentBase.h"

class Ui_ViewContentDeviceCopyWizardPage1;

// First page of the copy wizard: what the wizard does, before anything is asked.
class ViewContentDeviceCopyWizardPage1 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceCopyWizardPage1(QWidget *pointerParent);
    ~ViewContentDeviceCopyWizardPage1() override;

    void enterView() override;

private slots:
    void _slotPushButtonNextClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);

private:
    Ui_ViewContentDeviceCopyWizardPage1 *ui;
};

#endif
