// Device workflows of the main window that do not touch the password tabs: showing a
// device's information, configuring it, and erasing it.
#include "FormContentEditor.h"

#include <QDate>
#include <algorithm>
#include <cstring>

#include "services/Device.h"

// The pending operation is set before the device is opened, so that if several devices or none are
// connected, the selection view's result is dispatched back to the information view through
// _slotViewContentDeviceSelectionDeviceSelected.
void FormContentEditor::_slotActionShowDeviceInformation(bool)
{
    _pendingOperation = PENDING_OPERATION_SHOW_DEVICE_INFORMATION;
    if (_openConnectedDevice() == 0)
        _pushView(VIEW_ID_SHOW_DEVICE_INFORMATION);
}

void FormContentEditor::_slotActionChangeDeviceNameTriggered(bool)
{
    // Same road as the information view: a direct open pushes the configuration view now, and a
    // selection made later pushes it from the dispatch on this pending operation.
    _pendingOperation = PENDING_OPERATION_CONFIGURE_DEVICE;
    if (_openConnectedDevice() == 0)
        _pushView(VIEW_ID_CONFIGURE_DEVICE);
}

// The error code is ignored. Popping VIEW_IDS_COUNT views empties at least the whole wizard road,
// so the error box lands above the page the user started from.
void FormContentEditor::_slotViewContentConfigureDeviceConfigurationLoadingFailed(int)
{
    // The view has released the device already.
    popViews(VIEW_IDS_COUNT);
    showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Device access error"), tr("Could not retrieve the device backup disable flag."),
                   ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

void FormContentEditor::_slotActionEraseDeviceTriggered(bool)
{
    // Set before the wizard opens any device, so that a device chosen in the selection view is
    // routed to _prepareDeviceErasing.
    _pendingOperation = PENDING_OPERATION_ERASE_DEVICE;
    _pushView(VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1);
}

void FormContentEditor::_slotViewContentDeviceErasingWizardErasingConfirmed(bool isDeviceNameResetRequested)
{
    // Kept in a member because it is only read once the erased memories have been written and read
    // back, in _verifyErasedDeviceMemory.
    _isDeviceNameResetRequested = isDeviceNameResetRequested;
    // 1: the selection view continues the road; -1: already reported and released.
    if (_openConnectedDevice() == 0)
        _prepareDeviceErasing();
}

void FormContentEditor::_prepareDeviceErasing()
{
    Device *pointerDevice = Device::getSelectedDevice();
    // Both images are zeroed, and the write view sends them to the device. The read that follows
    // it reaches _verifyErasedDeviceMemory through the ERASE_DEVICE pending operation.
    std::memset(pointerDevice->getMemoryImage(Device::MEMORY_MAIN), 0, Device::MEMORY_SIZE);
    std::memset(pointerDevice->getMemoryImage(Device::MEMORY_BACKUP), 0, Device::MEMORY_SIZE);
    _pushWriteView();
}

void FormContentEditor::_verifyErasedDeviceMemory()
{
    Device *pointerDevice = Device::getSelectedDevice();
    // Each memory must read back as all zero bytes. The first one with any non-zero byte ends the
    // check with the write error, and the name is then left unwritten.
    for (Device::Memory memory : {Device::MEMORY_MAIN, Device::MEMORY_BACKUP})
    {
        const unsigned char *pointerImage = pointerDevice->getMemoryImage(memory);
        if (std::all_of(pointerImage, pointerImage + Device::MEMORY_SIZE, [](unsigned char byte) { return byte == 0; }))
            continue;
        return _failErasing(tr("Write error"),
                            tr("Data could not be successfully written. Please retry.\nConsider changing the device if this error is still occurring."));
    }

    if (_isDeviceNameResetRequested)
    {
        const QDate today = QDate::currentDate();
        // The date fields are zero-padded to two digits, so month 3 and day 5 are written as 03
        // and 05.
        const QString name = QString::asprintf("Corvane %d-%02d-%02d", today.year(), today.month(), today.day());
        if (pointerDevice->writeName(name) != 0)
            return _failErasing(tr("Error"), tr("Could not write the device name."));
    }

    // Both memories now read back identical, so no record of a cut memory is needed for this
    // device.
    _forgetIncompleteMemory();
    showView(VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3);
    Device::closeSelectedDevice();
}

// The shared failure path of erasing: it clears the view stack, shows the error and releases the
// device.
void FormContentEditor::_failErasing(const QString &title, const QString &text)
{
    // The confirmation page is left: the box stands above the page the wizard came from.
    popViews(VIEW_IDS_COUNT);
    showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, title, text, ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
    Device::closeSelectedDevice();
}
