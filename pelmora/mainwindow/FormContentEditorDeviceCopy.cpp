// Copying one vault onto another: the source is read and decrypted, its plain image kept,
// then encrypted for the target, written into both target memories and read back.
#include "FormContentEditor.h"

#include <QMessageBox>
#include <cstring>

#include "ViewContentDeviceCopyWizardPage2.h"
#include "ViewContentDeviceCopyWizardPage3.h"
#include "services/Cryptography.h"
#include "services/Device.h"
#include "services/SecureMemory.h"
#include "services/TextSanitizer.h"

void FormContentEditor::_slotActionCopyDeviceTriggered(bool)
{
    _pushView(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1);
}

namespace
{
    // The window keeps strings of its own, which no line edit shares, so that forgetting
    // them can zero their characters in place.
    void keepCopyPassword(QString &keptPassword, const QString &password)
    {
        SecureMemory::wipeInPlace(keptPassword);
        keptPassword = SecureMemory::ownedCopy(password);
    }
}

void FormContentEditor::_slotViewContentDeviceCopyWizardSourceDevicePasswordInserted(QString password)
{
    keepCopyPassword(_copySourceDevicePassword, password);
    _pendingOperation = PENDING_OPERATION_COPY_DEVICE_READ_SOURCE;
    if (_openConnectedDevice() == 0)
        _pushView(VIEW_ID_READ_DEVICE);
}

void FormContentEditor::_loadCopySourceDeviceMemory()
{
    const bool areMemoriesDifferent = _areSelectedDeviceMemoriesDifferent();
    unsigned char *pointerSourceImage = _chooseReadMemoryImage();
    if (pointerSourceImage == nullptr)
    {
        if (!_isReadMemoryChoiceAwaitingUnlock)
            Device::closeSelectedDevice();
        return;
    }

    // The device's image holds the plain data afterwards: deleting the device zeroes it.
    const int returnValue = _decryptMemoryImage(_copySourceDevicePassword, pointerSourceImage);
    if (returnValue < 0)
        _showDeviceErrorBox(tr("Failed to decrypt data, aborting."));
    else if (returnValue > 0)
        _showUndecryptedMemoryError(_copySourceDevicePassword, pointerSourceImage, areMemoriesDifferent);
    else
    {
        _noteDecryptedMemory(pointerSourceImage, areMemoriesDifferent);
        std::memcpy(_copyPlainMemoryImage, pointerSourceImage, Device::MEMORY_SIZE);
        _copySourceDeviceName = Device::getSelectedDevice()->getName();
        _pushView(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
    }
    Device::closeSelectedDevice();
}

void FormContentEditor::_slotViewContentDeviceCopyWizardTargetDevicePasswordInserted(QString password)
{
    keepCopyPassword(_copyTargetDevicePassword, password.isEmpty() ? _copySourceDevicePassword : password);
    _pendingOperation = PENDING_OPERATION_COPY_DEVICE_WRITE_TARGET;
    if (_openConnectedDevice() == 0)
        _prepareCopyTargetDeviceWriting();
}

void FormContentEditor::_prepareCopyTargetDeviceWriting()
{
    Device *pointerDevice = Device::getSelectedDevice();
    bool isBackupDisabled = false;
    if (pointerDevice->readBackupDisableFlag(isBackupDisabled) != 0)
    {
        showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Device access error"), tr("Could not retrieve the device backup disable flag."),
                       ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
        Device::closeSelectedDevice();
        return;
    }
    if (isBackupDisabled)
    {
        showMessageBox(ViewContentMessageBoxDialog::ICON_INFORMATION, tr("Device backup disabled"),
                       tr("The selected target device can't be used as backup.\nThis feature can be configured through the device configuration menu of the "
                          "application.\n\nPlease insert another target device or enable the backup feature on the current target device."),
                       ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
        Device::closeSelectedDevice();
        return;
    }
    if (!_isCopyTargetDeviceWritingConfirmed(pointerDevice->getName()))
    {
        Device::closeSelectedDevice();
        return;
    }

    std::memcpy(_copyWrittenMemoryImage, _copyPlainMemoryImage, Device::MEMORY_SIZE);
    if (Cryptography::encrypt(_copyTargetDevicePassword, Cryptography::WRITTEN_FORMAT_VERSION, _copyWrittenMemoryImage) != 0)
    {
        // A failed encryption may leave plain data in the buffer meant for encrypted data.
        SecureMemory::wipe(_copyWrittenMemoryImage, sizeof(_copyWrittenMemoryImage));
        _showDeviceErrorBox(tr("Failed to encrypt data, aborting."));
        Device::closeSelectedDevice();
        return;
    }

    std::memcpy(pointerDevice->getMemoryImage(Device::MEMORY_MAIN), _copyWrittenMemoryImage, Device::MEMORY_SIZE);
    std::memcpy(pointerDevice->getMemoryImage(Device::MEMORY_BACKUP), _copyWrittenMemoryImage, Device::MEMORY_SIZE);
    _pushWriteView();
}

bool FormContentEditor::_isCopyTargetDeviceWritingConfirmed(const QString &targetDeviceName)
{
    const QString passwordsWord = _copySourceDevicePassword == _copyTargetDevicePassword ? tr("identical", "master password for device copy wizard")
                                                                                         : tr("different", "master password for device copy wizard");
    // The names come from the vaults: each is made a rich text that shows it as typed,
    // without the characters that would act on the display, and the one-pass
    // substitution leaves a "%1" inside a name alone.
    const QString text =
        tr("Please confirm the device duplication settings.<br /><br />Source device name: <b>%1</b><br />Target device name: <b>%2</b><br />Source "
           "and target devices master password are <b>%3</b>.<br /><br />Do you want to continue?")
            .arg(ViewContentMessageBoxDialog::formatText(QStringLiteral("%1"), TextSanitizer::toDisplayText(_copySourceDeviceName)),
                 ViewContentMessageBoxDialog::formatText(QStringLiteral("%1"), TextSanitizer::toDisplayText(targetDeviceName)), passwordsWord);

    QMessageBox messageBox(QMessageBox::Question, tr("Confirmation"), text, QMessageBox::Yes | QMessageBox::No, this);
    messageBox.setTextFormat(Qt::RichText);
    messageBox.setDefaultButton(QMessageBox::No);
    return messageBox.exec() == QMessageBox::Yes;
}

void FormContentEditor::_verifyCopyTargetDeviceMemory()
{
    // On a difference the kept image and passwords stay, so that Next on the target page tries again.
    if (!_isWrittenMemoryReadBack(_copyWrittenMemoryImage, _copyWrittenMemoryImage))
        return;

    _forgetCopySecrets();
    // The typed passwords are no longer needed either: the success page leads only out.
    _getViewContent<ViewContentDeviceCopyWizardPage2>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2)->forgetPassword();
    _getViewContent<ViewContentDeviceCopyWizardPage3>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3)->forgetPassword();
    _pushView(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
    Device::closeSelectedDevice();
}

void FormContentEditor::_slotViewContentDeviceCopyWizardViewLeft()
{
    _forgetCopySecrets();
}

void FormContentEditor::_forgetCopySecrets()
{
    SecureMemory::wipe(_copyPlainMemoryImage, sizeof(_copyPlainMemoryImage));
    SecureMemory::wipe(_copyWrittenMemoryImage, sizeof(_copyWrittenMemoryImage));
    // Each kept password has characters of its own: both are zeroed where they lie.
    SecureMemory::wipeInPlace(_copyTargetDevicePassword);
    SecureMemory::wipeInPlace(_copySourceDevicePassword);
    _copySourceDeviceName.clear();
}
