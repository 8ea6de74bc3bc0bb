#ifndef VIEW_CONTENT_SHOW_DEVICE_INFORMATION_H
#define VIEW_CONTENT_SHOW_DEVICE_INFORMATION_H

#include "ViewContentBase.h"

class Ui_ViewContentShowDeviceInformation;

// Shows the selected device's name, serial number and versions. Everything is read on
// entry and the device is released there on every path: nothing stays open while the
// page is on screen.
class ViewContentShowDeviceInformation : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentShowDeviceInformation(QWidget *pointerParent);
    ~ViewContentShowDeviceInformation() override;

    void enterView() override;

private slots:
    void _slotPushButtonOkClicked(bool isChecked);

private:
    Ui_ViewContentShowDeviceInformation *ui;

    void _releaseDeviceWithError(const QString &text);
};

#endif
