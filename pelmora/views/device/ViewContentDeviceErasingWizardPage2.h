#ifndef VIEW_CONTENT_DEVICE_ERASING_WIZARD_PAGE_2_H
#define VIEW_CONTENT_DEVICE_ERASING_WIZARD_PAGE_2_H

#include "ViewContentBase.h"

class Ui_ViewContentDeviceErasingWizardPage2;

// Second page of the erasing wizard: the explicit confirmation and the name-reset
// choice. Next reports them and the page stays under the erasure's views, so that after
// a failure the user can retry with the same choices.
class ViewContentDeviceErasingWizardPage2 : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceErasingWizardPage2(QWidget *pointerParent);
    ~ViewContentDeviceErasingWizardPage2() override;

    void enterView() override;

signals:
    void erasingConfirmed(bool isDeviceNameResetRequested);

private slots:
    void _slotCheckBoxConfirmationCheckStateChanged(Qt::CheckState state);
    void _slotPushButtonNextClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);

private:
    Ui_ViewContentDeviceErasingWizardPage2 *ui;
};

#endif
