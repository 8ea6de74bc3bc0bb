#ifndef VIEW_CONTENT_WRITE_DEVICE_H
#define VIEW_CONTENT_WRITE_DEVICE_H

#include <QTimer>

#include "ViewContentBase.h"
#include "services/Device.h"

class Ui_ViewContentWriteDevice;

// Writes both memory images of the selected device block by block, one block per timer
// tick so that the window stays responsive, and reports the result code. The main
// memory is written first unless the window asks for the backup memory first.
class ViewContentWriteDevice : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentWriteDevice(QWidget *pointerParent);
    ~ViewContentWriteDevice() override;

    // The memory written completely before the other is touched, for the next transfer:
    // a write cut short leaves the other memory as it was.
    void setFirstMemory(Device::Memory firstMemory);

    void enterView() override;
    void leaveView() override;

signals:
    // 0 success, -1 LED blinking failed, -2 LED back to normal, -3 main memory selection,
    // -4 backup memory selection, -5 main memory block, -6 backup memory block, -7 the
    // settings could not record the second memory as the one being written (nothing of
    // it was written)
    // The codes name the memory whatever the order: -3 and -5 the main one, -4 and -6 the
    // backup one.
    void writeFinished(int returnValue);

private slots:
    void _slotDeviceAccessTimerTimeout();

private:
    Ui_ViewContentWriteDevice *ui;
    int _currentStep;
    QTimer _deviceAccessTimer;
    int _blockIndex;
    const unsigned char *_pointerBlockData;
    Device::Memory _firstMemory;

    // The memory written in step 1 or 2 of a transfer.
    Device::Memory _getStepMemory(int step) const;
    // Selects the memory of the step and starts at its first block.
    bool _startMemory(int step);
    void _writeNextBlock(int failureReturnValue);
    void _endTransfer(int returnValue);
};

#endif
