#ifndef VIEW_CONTENT_READ_DEVICE_H
#define VIEW_CONTENT_READ_DEVICE_H

#include <QPointer>
#include <QTimer>

#include "ViewContentBase.h"

class Device;
class Ui_ViewContentReadDevice;

// Reads both memories of the selected device in steps run by timer ticks, taking at
// each tick what has arrived of a memory, so that the window keeps answering during
// the whole transfer, and reports the result code.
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
    // The memory of the current step has been asked for and is arriving.
    bool _isMemoryArriving;
    QTimer _deviceAccessTimer;
    // The device the transfer was started on: a tick never touches another, nor one deleted.
    QPointer<Device> _pointerDevice;

    void _readMemoryStep(int memory, int failureReturnValue);
    void _endTransfer(int returnValue);
};

#endif
