#ifndef VIEW_CONTENT_WRITE_DEVICE_H
#define VIEW_CONTENT_WRITE_DEVICE_H

#include <QTimer>

#include "ViewContentBase.h"

class Ui_ViewContentWriteDevice;

// Writes both memory images of the selected device block by block, one block per timer
// tick so that the window stays responsive, and reports the result code.
class ViewContentWriteDevice : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentWriteDevice(QWidget *pointerParent);
    ~ViewContentWriteDevice() override;

    void enterView() override;
    void leaveView() override;

signals:
    // 0 success, -1 LED blinking failed, -2 LED back to normal, -3 main memory selection,
    // -4 backup memory selection, -5 main memory block, -6 backup memory block
    void writeFinished(int returnValue);

private slots:
    void _slotDeviceAccessTimerTimeout();

private:
    Ui_ViewContentWriteDevice *ui;
    int _currentStep;
    QTimer _deviceAccessTimer;
    int _blockIndex;
    const unsigned char *_pointerBlockData;

    void _writeNextBlock(int failureReturnValue);
    void _endTransfer(int returnValue);
};

#endif
