#ifndef VIEW_CONTENT_DEVICE_ERASING_WIZARD_PAGE_1_H
#define VIEW_CONTENT_DEVICE_ERASING_WIZARD_PAGE_1_H

#include "ViewContentBase.h"

class Ui_ViewContentDeviceErasingWizardPage1;

// First page of the erasing wizard: what the wizard does, and the warning.
class ViewContentDeviceErasingWizardPage1 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceErasingWizardPage1(QWidget *pointerParent);
    ~ViewContentDeviceErasingWizardPage1() override;

    void enterView() override;

private slots:
    void _slotPushButtonNextClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);

private:
    Ui_ViewContentDeviceErasingWizardPage1 *ui;
};

#endif
