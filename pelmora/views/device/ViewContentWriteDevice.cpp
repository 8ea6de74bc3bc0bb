/*
 * Writes both memory images of the selected device as a small state machine driven by a
 * zero-interval timer. Step 0 sets the LED and selects the first memory. Step 1 writes one block
 * per tick; when the first memory is complete, it records the second memory in
 * IncompleteMemoryRecord and selects it. Step 2 writes the second memory's blocks and restores the
 * LED. Every ending, success or failure, goes through _endTransfer, which stops the timer, pops
 * the views and emits the code.
 */
#include "ViewContentWriteDevice.h"

#include "FormContentEditor.h"
#include "services/Device.h"
#include "services/IncompleteMemoryRecord.h"
#include "services/TextSanitizer.h"
#include "ui_ViewContentWriteDevice.h"

namespace
{
    // The step value after the last one: a tick that comes late does nothing.
    const int STEP_FINISHED = 3;

    int getSelectionFailureCode(Device::Memory memory)
    {
        // The code depends on the memory, not the step: with backup written first, a failed
        // selection in step 0 gives -4.
        return memory == Device::MEMORY_MAIN ? -3 : -4;
    }

    int getBlockFailureCode(Device::Memory memory)
    {
        return memory == Device::MEMORY_MAIN ? -5 : -6;
    }
}

ViewContentWriteDevice::ViewContentWriteDevice(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
    , _currentStep(0)
    , _blockIndex(0)
    , _pointerBlockData(nullptr)
    , _firstMemory(Device::MEMORY_MAIN)
{
    ui = new Ui_ViewContentWriteDevice();
    ui->setupUi(this);
    // The bar counts the blocks of both memories; it reaches its maximum only after the last block
    // of the second memory.
    ui->progressBar->setMaximum(2 * Device::MEMORY_BLOCKS_COUNT);

    _deviceAccessTimer.setInterval(0);
    connect(&_deviceAccessTimer, &QTimer::timeout, this, &ViewContentWriteDevice::_slotDeviceAccessTimerTimeout);
}

ViewContentWriteDevice::~ViewContentWriteDevice()
{
    delete ui;
}

void ViewContentWriteDevice::setFirstMemory(Device::Memory firstMemory)
{
    _firstMemory = firstMemory;
}

void ViewContentWriteDevice::enterView()
{
    ui->progressBar->setValue(0);
    ui->labelDeviceName->setText(tr("Device name: %1").arg(TextSanitizer::toDisplayText(Device::getSelectedDevice()->getName())));
    // _blockIndex and the image pointer are not reset here; _startMemory resets them when step 0
    // selects the first memory.
    _currentStep = 0;
    _deviceAccessTimer.start(0);
}

void ViewContentWriteDevice::leaveView()
{
    _deviceAccessTimer.stop();
}

void ViewContentWriteDevice::_slotDeviceAccessTimerTimeout()
{
    Device *pointerDevice = Device::getSelectedDevice();

    switch (_currentStep)
    {
        case 0:
            if (pointerDevice->setLedMode(Device::LED_MODE_MEMORY_ACCESS) != 0)
                return _endTransfer(-1);
            if (!_startMemory(1))
                return _endTransfer(getSelectionFailureCode(_getStepMemory(1)));
            return;

        case 1:
            if (_blockIndex < Device::MEMORY_BLOCKS_COUNT)
                return _writeNextBlock(getBlockFailureCode(_getStepMemory(1)));
            // The first memory is whole: the record now names the second, before it is touched.
            if (!IncompleteMemoryRecord::note(pointerDevice->getUsbSerialNumber(), _getStepMemory(2)))
                return _endTransfer(-7);
            if (!_startMemory(2))
                return _endTransfer(getSelectionFailureCode(_getStepMemory(2)));
            return;

        case 2:
            if (_blockIndex < Device::MEMORY_BLOCKS_COUNT)
                return _writeNextBlock(getBlockFailureCode(_getStepMemory(2)));
            if (pointerDevice->setLedMode(Device::LED_MODE_NORMAL) != 0)
                return _endTransfer(-2);
            return _endTransfer(0);

        default:
            return;
    }
}

Device::Memory ViewContentWriteDevice::_getStepMemory(int step) const
{
    if (step == 1)
        return _firstMemory;
    // Step 2 always uses the memory step 1 did not: with _firstMemory set to MEMORY_BACKUP, step 1
    // writes backup and step 2 writes main.
    return _firstMemory == Device::MEMORY_MAIN ? Device::MEMORY_BACKUP : Device::MEMORY_MAIN;
}

bool ViewContentWriteDevice::_startMemory(int step)
{
    Device *pointerDevice = Device::getSelectedDevice();
    const Device::Memory memory = _getStepMemory(step);
    if (pointerDevice->selectMemory(memory) != 0)
        return false;
    _blockIndex = 0;
    // writeBlock reads from this image, one block at a time, in step with _blockIndex.
    _pointerBlockData = pointerDevice->getMemoryImage(memory);
    // The step only advances once selection has succeeded; on failure the caller ends the transfer
    // with the memory's selection code.
    _currentStep = step;
    return true;
}

void ViewContentWriteDevice::_writeNextBlock(int failureReturnValue)
{
    if (Device::getSelectedDevice()->writeBlock(_blockIndex, _pointerBlockData) != 0)
        return _endTransfer(failureReturnValue);
    _blockIndex++;
    // Example: after n blocks, the pointer sits n * MEMORY_BLOCK_SIZE bytes past the start of the
    // image.
    _pointerBlockData += Device::MEMORY_BLOCK_SIZE;
    // The bar is incremented rather than computed, so the second memory's blocks continue on from
    // the first memory's count.
    ui->progressBar->setValue(ui->progressBar->value() + 1);
}

void ViewContentWriteDevice::_endTransfer(int returnValue)
{
    _deviceAccessTimer.stop();
    _currentStep = STEP_FINISHED;
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit writeFinished(returnValue);
}
