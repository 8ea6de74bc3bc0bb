#ifndef VIEW_CONTENT_READ_DEVICE_H
#define VIEW_CONTENT_READ_DEVICE_H

#include <QTimer>

#include "ViewContentBase.h"

class Ui_ViewContentReadDevice;

// Reads both memories of the selected device, one step per timer tick so that the
// window stays responsive, and reports the result code.
class ViewContentReadDevice : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentReadDevice(QWidget *pointerParent);
    ~ViewContentReadDevice() override;

    void enterView() override;
    void leaveView() override;

signals:
    // 0 success, -1 LED blinking failed, -2 main memory, -3 backup memory, -4 LED back to normal
    void readFinished(int returnValue);

private slots:
    void _slotDeviceAccessTimerTimeout();

private:
    Ui_ViewContentReadDevice *ui;
    int _currentStep;
    QTimer _deviceAccessTimer;

    void _endTransfer(int returnValue);
};

#endif
