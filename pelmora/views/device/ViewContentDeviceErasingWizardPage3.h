#ifndef VIEW_CONTENT_DEVICE_ERASING_WIZARD_PAGE_3_H
#define VIEW_CONTENT_DEVICE_ERASING_WIZARD_PAGE_3_H

#include "ViewContentBase.h"

class Ui_ViewContentDeviceErasingWizardPage3;

// Last page of the erasing wizard, shown by the main window after a verified erasure.
class ViewContentDeviceErasingWizardPage3 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceErasingWizardPage3(QWidget *pointerParent);
    ~ViewContentDeviceErasingWizardPage3() override;

    void enterView() override;

private slots:
    void _slotPushButtonExitClicked(bool isChecked);

private:
    Ui_ViewContentDeviceErasingWizardPage3 *ui;
};

#endif
