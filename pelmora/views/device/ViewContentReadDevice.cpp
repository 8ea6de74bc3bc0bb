#include "ViewContentReadDevice.h"

#include "FormContentEditor.h"
#include "services/Device.h"
#include "services/TextSanitizer.h"
#include "ui_ViewContentReadDevice.h"

namespace
{
    // The step value after the last one: a tick that comes late does nothing.
    const int STEP_FINISHED = 4;
    // The result code of a failure at each step.
    const int STEP_FAILURE_RETURN_VALUES[STEP_FINISHED] = {-1, -2, -3, -4};
    // How long one tick may wait for the bytes of a memory: the event loop runs again
    // well within the 50 ms that keep a window answering.
    const int MEMORY_READ_TICK_MILLISECONDS = 10;
    // Progress units: one for every 256 bytes received, as the write view counts blocks.
    const int PROGRESS_UNIT_BYTES = Device::MEMORY_BLOCK_SIZE;
    const int PROGRESS_UNITS_PER_MEMORY = Device::MEMORY_SIZE / PROGRESS_UNIT_BYTES;
}

ViewContentReadDevice::ViewContentReadDevice(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
    , _currentStep(0)
    , _isMemoryArriving(false)
{
    ui = new Ui_ViewContentReadDevice();
    ui->setupUi(this);
    ui->progressBar->setMaximum(2 * PROGRESS_UNITS_PER_MEMORY);

    _deviceAccessTimer.setInterval(0);
    connect(&_deviceAccessTimer, &QTimer::timeout, this, &ViewContentReadDevice::_slotDeviceAccessTimerTimeout);
}

ViewContentReadDevice::~ViewContentReadDevice()
{
    delete ui;
}

void ViewContentReadDevice::enterView()
{
    ui->progressBar->setValue(0);
    ui->labelDeviceName->setText(tr("Device name: %1").arg(TextSanitizer::toDisplayText(Device::getSelectedDevice()->getName())));
    _currentStep = 0;
    _isMemoryArriving = false;
    _pointerDevice = Device::getSelectedDevice();
    _deviceAccessTimer.start(0);
}

void ViewContentReadDevice::leaveView()
{
    _deviceAccessTimer.stop();
}

void ViewContentReadDevice::_slotDeviceAccessTimerTimeout()
{
    if (_currentStep < 0 || _currentStep >= STEP_FINISHED)
        return;
    // The event loop runs between the ticks of one memory: whatever happened meanwhile,
    // a device that is no longer the selected one ends the transfer untouched.
    Device *pointerDevice = _pointerDevice.data();
    if (pointerDevice == nullptr || pointerDevice != Device::getSelectedDevice())
        return _endTransfer(STEP_FAILURE_RETURN_VALUES[_currentStep]);

    switch (_currentStep)
    {
        case 0:
            if (pointerDevice->setLedMode(Device::LED_MODE_MEMORY_ACCESS) != 0)
                return _endTransfer(-1);
            _currentStep = 1;
            return;

        case 1:
            return _readMemoryStep(Device::MEMORY_MAIN, -2);

        case 2:
            return _readMemoryStep(Device::MEMORY_BACKUP, -3);

        case 3:
            if (pointerDevice->setLedMode(Device::LED_MODE_NORMAL) != 0)
                return _endTransfer(-4);
            return _endTransfer(0);
    }
}

void ViewContentReadDevice::_readMemoryStep(int memory, int failureReturnValue)
{
    Device *pointerDevice = _pointerDevice.data();
    if (!_isMemoryArriving)
    {
        if (pointerDevice->beginMemoryRead(static_cast<Device::Memory>(memory)) != 0)
            return _endTransfer(failureReturnValue);
        _isMemoryArriving = true;
    }

    const int returnValue = pointerDevice->continueMemoryRead(MEMORY_READ_TICK_MILLISECONDS);
    ui->progressBar->setValue(memory * PROGRESS_UNITS_PER_MEMORY + pointerDevice->getMemoryReadBytesCount() / PROGRESS_UNIT_BYTES);
    if (returnValue > 0)
        return;
    _isMemoryArriving = false;
    if (returnValue < 0)
        return _endTransfer(failureReturnValue);
    _currentStep++;
}

void ViewContentReadDevice::_endTransfer(int returnValue)
{
    _deviceAccessTimer.stop();
    _currentStep = STEP_FINISHED;
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit readFinished(returnValue);
}
