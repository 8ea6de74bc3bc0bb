#include "ViewContentReadDevice.h"

#include "FormContentEditor.h"
#include "services/Device.h"
#include "services/TextSanitizer.h"
#include "ui_ViewContentReadDevice.h"

namespace
{
    // The step value after the last one: a tick that comes late does nothing.
    const int STEP_FINISHED = 4;
}

ViewContentReadDevice::ViewContentReadDevice(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
    , _currentStep(0)
{
    ui = new Ui_ViewContentReadDevice();
    ui->setupUi(this);
    ui->progressBar->setMaximum(2);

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
    _deviceAccessTimer.start(0);
}

void ViewContentReadDevice::leaveView()
{
    _deviceAccessTimer.stop();
}

void ViewContentReadDevice::_slotDeviceAccessTimerTimeout()
{
    Device *pointerDevice = Device::getSelectedDevice();

    switch (_currentStep)
    {
        case 0:
            if (pointerDevice->setLedMode(Device::LED_MODE_MEMORY_ACCESS) != 0)
                return _endTransfer(-1);
            _currentStep = 1;
            return;

        case 1:
            if (pointerDevice->readMemory(Device::MEMORY_MAIN) != 0)
                return _endTransfer(-2);
            ui->progressBar->setValue(1);
            _currentStep = 2;
            return;

        case 2:
            if (pointerDevice->readMemory(Device::MEMORY_BACKUP) != 0)
                return _endTransfer(-3);
            ui->progressBar->setValue(2);
            _currentStep = 3;
            return;

        case 3:
            if (pointerDevice->setLedMode(Device::LED_MODE_NORMAL) != 0)
                return _endTransfer(-4);
            return _endTransfer(0);

        default:
            return;
    }
}

void ViewContentReadDevice::_endTransfer(int returnValue)
{
    _deviceAccessTimer.stop();
    _currentStep = STEP_FINISHED;
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit readFinished(returnValue);
}
