#ifndef VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_4_H
#define VIEW_CONTENT_DEVICE_COPY_WIZARD_PAGE_4_H

#include "ViewContentBase.h"

class Ui_ViewContentDeviceCopyWizardPage4;

// Last page of the copy wizard: the target was written and verified.
class ViewContentDeviceCopyWizardPage4 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceCopyWizardPage4(QWidget *pointerParent);
    ~ViewContentDeviceCopyWizardPage4() override;

    void enterView() override;

private slots:
    void _slotPushButtonExitClicked(bool isChecked);

private:
    Ui_ViewContentDeviceCopyWizardPage4 *ui;
};

#endif
