// Device workflows of the main window: getting the device, opening it into the editor,
// saving with read-back verification, and the dispatch of the device views' results.
#include "FormContentEditor.h"

#include <QMessageBox>
#include <QRandomGenerator64>
#include <QSettings>
#include <cstring>
#include <vector>

#include "PasswordTable.h"
#include "ViewContentWriteDevice.h"
#include "services/Configuration.h"
#include "services/Cryptography.h"
#include "services/Device.h"
#include "services/IncompleteMemoryRecord.h"
#include "services/SecureMemory.h"
#include "services/TextSanitizer.h"
#include "ui_FormContentEditor.h"

namespace
{
    // Reading tries the newest format first.
    const int READ_FORMAT_VERSIONS[] = {2, 1, 0};
}

// Returns 0 when exactly one device is connected and opened, leaving it selected. Returns 1 when
// the selection view was pushed instead, and the caller's pending operation then continues the
// road from there. Returns -1 when opening failed, after which the error has been shown and the
// device released.
int FormContentEditor::_openConnectedDevice()
{
    QList<SerialPortDescription> *pointerPorts = Device::getConnectedDevices();
    // Zero or two or more ports: the user has to pick one, so the port list is dropped and the
    // selection view takes over.
    if (pointerPorts->size() != 1)
    {
        delete pointerPorts;
        _pushView(VIEW_ID_DEVICE_SELECTION);
        return 1;
    }

    Device *pointerDevice = new Device(pointerPorts->first());
    // Made the selected device before opening, so that the closeSelectedDevice call on failure
    // releases this same object.
    Device::setSelectedDevice(pointerDevice);
    delete pointerPorts;
    if (pointerDevice->open() == 0)
        return 0;

    showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Error"), tr("Could not open the connected device."), ViewContentMessageBoxDialog::BUTTON_OK,
                   ViewContentMessageBoxDialog::BUTTON_OK);
    Device::closeSelectedDevice();
    return -1;
}

void FormContentEditor::_slotActionOpenDeviceClicked(bool)
{
    // Unsaved edits first need a Yes to the question. The answer comes back through
    // _slotViewContentMessageBoxDialogDialogExited, which restarts the opening under
    // CONFIRM_UNSAVED_DATA_OVERWRITE.
    if (_isDataModified)
    {
        _pendingOperation = PENDING_OPERATION_CONFIRM_UNSAVED_DATA_OVERWRITE;
        showMessageBox(
            ViewContentMessageBoxDialog::ICON_QUESTION, tr("Opening a device"),
            tr("You have made some modifications to the currently displayed data without saving them.\nDo you confirm overwriting such unsaved data with "
               "the content of the newly opened device?"),
            ViewContentMessageBoxDialog::BUTTON_YES | ViewContentMessageBoxDialog::BUTTON_NO, ViewContentMessageBoxDialog::BUTTON_NO);
        return;
    }
    _slotViewStartMenuOpenDeviceClicked();
}

void FormContentEditor::_slotViewStartMenuOpenDeviceClicked()
{
    _pendingOperation = PENDING_OPERATION_READ_DEVICE;
    if (_openConnectedDevice() == 0)
        _pushView(VIEW_ID_INSERT_READING_MASTER_PASSWORD);
}

void FormContentEditor::_slotViewStartMenuInitializeDeviceClicked()
{
    // Also the final step of a successful read, through _showPlainMemoryImage. It enables CSV
    // import, shows the editor and drops the views stacked on the way.
    ui->actionImportCSV->setEnabled(true);
    showView(VIEW_ID_CONTENT_EDITOR);
    _clearViewsStack();
}

void FormContentEditor::_slotViewContentDeviceSelectionDeviceSelected(bool isOperationSuccessful)
{
    if (!isOperationSuccessful)
        return;

    // The device was picked because several or none were connected. Each case resumes the step
    // that _openConnectedDevice would have led to directly for that pending operation.
    switch (_pendingOperation)
    {
        case PENDING_OPERATION_READ_DEVICE:
            _pushView(VIEW_ID_INSERT_READING_MASTER_PASSWORD);
            return;
        case PENDING_OPERATION_WRITE_DEVICE:
            _confirmDeviceWriting();
            return;
        case PENDING_OPERATION_SHOW_DEVICE_INFORMATION:
            _pushView(VIEW_ID_SHOW_DEVICE_INFORMATION);
            return;
        case PENDING_OPERATION_CONFIGURE_DEVICE:
            _pushView(VIEW_ID_CONFIGURE_DEVICE);
            return;
        case PENDING_OPERATION_ERASE_DEVICE:
            _prepareDeviceErasing();
            return;
        case PENDING_OPERATION_COPY_DEVICE_READ_SOURCE:
            _pushView(VIEW_ID_READ_DEVICE);
            return;
        case PENDING_OPERATION_COPY_DEVICE_WRITE_TARGET:
            _prepareCopyTargetDeviceWriting();
            return;
        default:
            // An operation without a case here has no use for the device: never leave it open.
            Device::closeSelectedDevice();
            return;
    }
}

void FormContentEditor::_slotViewContentInsertReadingMasterPasswordInsertionFinished(bool isValid, QString password)
{
    // A cancelled password prompt ends the reading road, so the device opened for it is released
    // here.
    if (!isValid)
    {
        Device::closeSelectedDevice();
        return;
    }
    // The typed password becomes the master password only once it has decrypted the
    // device: a failed opening must not leave it in force for the data on screen.
    _candidateMasterPassword = password;
    _pushView(VIEW_ID_READ_DEVICE);
}

void FormContentEditor::_slotViewContentReadDeviceReadFinished(int returnValue)
{
    if (returnValue != 0)
    {
        // Any read failure discards the candidate password. Codes -1 to -3 name the failing step,
        // and every other code is reported as the LED stop failure.
        SecureMemory::wipe(_candidateMasterPassword);
        _showDeviceErrorBox(_getReadErrorText(returnValue));
        Device::closeSelectedDevice();
        return;
    }

    // The same read view serves reading, read-back after a save, after erasing and after a copy
    // write. The pending operation decides how its images are used.
    switch (_pendingOperation)
    {
        case PENDING_OPERATION_READ_DEVICE:
            _loadDeviceMemory();
            return;
        case PENDING_OPERATION_VERIFY_WRITTEN_DATA:
            _verifyWrittenDeviceMemory();
            return;
        case PENDING_OPERATION_ERASE_DEVICE:
            _verifyErasedDeviceMemory();
            return;
        case PENDING_OPERATION_COPY_DEVICE_READ_SOURCE:
            _loadCopySourceDeviceMemory();
            return;
        case PENDING_OPERATION_COPY_DEVICE_WRITE_TARGET:
            _verifyCopyTargetDeviceMemory();
            return;
        default:
            Device::closeSelectedDevice();
            return;
    }
}

void FormContentEditor::_loadDeviceMemory()
{
    // Computed before the choice because the result is also needed after decryption, to record the
    // memory that was not chosen.
    const bool areMemoriesDifferent = _areSelectedDeviceMemoriesDifferent();
    unsigned char *pointerSourceImage = _chooseReadMemoryImage();
    if (pointerSourceImage == nullptr)
    {
        // The question waits for the unlock: the device stays open and the candidate password is
        // kept for _resumeReadAfterUnlock. A cancel instead ends the read here.
        if (_isReadMemoryChoiceAwaitingUnlock)
            return;
        SecureMemory::wipe(_candidateMasterPassword);
        Device::closeSelectedDevice();
        return;
    }

    // Below 0 is a decryption failure, above 0 means no known format opened the image with this
    // password, and 0 means the chosen image now holds the plain data.
    int returnValue = _decryptMemoryImage(_candidateMasterPassword, pointerSourceImage);
    if (returnValue < 0)
        _showDeviceErrorBox(tr("Failed to decrypt data, aborting."));
    // A wrong password leaves the data on screen with their own password (and their lock).
    else if (returnValue > 0)
        _showUndecryptedMemoryError(_candidateMasterPassword, pointerSourceImage, areMemoriesDifferent);
    else
    {
        _noteDecryptedMemory(pointerSourceImage, areMemoriesDifferent);
        _setMasterPassword(_candidateMasterPassword);
        _showPlainMemoryImage(pointerSourceImage);
    }
    // Reached on every outcome once an image was chosen, so the candidate never outlives the read.
    SecureMemory::wipe(_candidateMasterPassword);
    Device::closeSelectedDevice();
}

// Returns the main image when both memories match. Otherwise it returns the image the user picks,
// or nullptr on Cancel or when the answer must wait for the unlock. Callers tell these two nullptr
// cases apart by _isReadMemoryChoiceAwaitingUnlock.
unsigned char *FormContentEditor::_chooseReadMemoryImage()
{
    Device *pointerDevice = Device::getSelectedDevice();
    unsigned char *pointerMainImage = pointerDevice->getMemoryImage(Device::MEMORY_MAIN);
    unsigned char *pointerBackupImage = pointerDevice->getMemoryImage(Device::MEMORY_BACKUP);
    if (!_areSelectedDeviceMemoriesDifferent())
    {
        // Whatever a save left unfinished, neither memory has to be spared any more.
        _forgetIncompleteMemory();
        return pointerMainImage;
    }
    // Nobody may answer above the lock screen without the password: the question waits
    // for the unlock, also when the lock fell while it was asked (it was declined then).
    if (!_isApplicationUnlocked)
    {
        _isReadMemoryChoiceAwaitingUnlock = true;
        return nullptr;
    }

    // Cancel is the default, so dismissing the box reads neither memory.
    QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("Warning"),
        tr("Device main and backup memories do not have the same content. This is likely due to a power outage during previous device writing.\nDo you want "
           "to display the main memory content?\n\nSelect 'Yes' to try with main memory or 'No' to try with backup memory.\nIf the memory you selected does "
           "not contain the expected data, re-read the device then try the other memory."),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (!_isApplicationUnlocked)
    {
        _isReadMemoryChoiceAwaitingUnlock = true;
        return nullptr;
    }
    if (answer == QMessageBox::Yes)
        return pointerMainImage;
    if (answer == QMessageBox::No)
        return pointerBackupImage;
    return nullptr;
}

bool FormContentEditor::_areSelectedDeviceMemoriesDifferent()
{
    Device *pointerDevice = Device::getSelectedDevice();
    // A whole-image byte comparison: any single differing byte counts as different.
    return std::memcmp(pointerDevice->getMemoryImage(Device::MEMORY_MAIN), pointerDevice->getMemoryImage(Device::MEMORY_BACKUP), Device::MEMORY_SIZE) != 0;
}

void FormContentEditor::_noteDecryptedMemory(const unsigned char *pointerDecryptedImage, bool areMemoriesDifferent)
{
    if (!areMemoriesDifferent)
        return;
    Device *pointerDevice = Device::getSelectedDevice();
    // The memory that was not decrypted is recorded as the one a save may have cut. For example,
    // reading the main image records the backup memory.
    _noteIncompleteMemory(pointerDecryptedImage == pointerDevice->getMemoryImage(Device::MEMORY_MAIN) ? Device::MEMORY_BACKUP : Device::MEMORY_MAIN);
}

void FormContentEditor::_showUndecryptedMemoryError(const QString &password, const unsigned char *pointerChosenImage, bool areMemoriesDifferent)
{
    Device *pointerDevice = Device::getSelectedDevice();
    // The chosen memory is recognised by pointer identity with the device's main image, so
    // pointerChosenImage must be one of the two device images.
    const Device::Memory chosenMemory = pointerChosenImage == pointerDevice->getMemoryImage(Device::MEMORY_MAIN) ? Device::MEMORY_MAIN : Device::MEMORY_BACKUP;
    const Device::Memory otherMemory = chosenMemory == Device::MEMORY_MAIN ? Device::MEMORY_BACKUP : Device::MEMORY_MAIN;
    // The other memory opening with the same password clears the password: the chosen
    // one was cut, and the next write starts with it.
    if (!areMemoriesDifferent || !_isMemoryImageDecryptable(password, pointerDevice->getMemoryImage(otherMemory)))
    {
        _showDeviceErrorBox(tr("Failed to decrypt data. Make sure you provided the correct password."));
        return;
    }
    // The chosen memory failed and the other one opens with the same password, so the chosen
    // memory is recorded as the incomplete one.
    _noteIncompleteMemory(chosenMemory);
    if (chosenMemory == Device::MEMORY_MAIN)
        _showDeviceErrorBox(tr("The main memory holds no complete image: a save to this device was probably cut short.\nThe backup memory holds one, "
                               "which this password opens: read the device again and choose the backup memory."));
    else
        _showDeviceErrorBox(tr("The backup memory holds no complete image: a save to this device was probably cut short.\nThe main memory holds one, "
                               "which this password opens: read the device again and choose the main memory."));
}

bool FormContentEditor::_isMemoryImageDecryptable(const QString &password, const unsigned char *pointerImage)
{
    // Decrypted on a copy, so the device image stays as read. The plain result is wiped before
    // returning, because only the answer is needed.
    std::vector<unsigned char> image(pointerImage, pointerImage + Device::MEMORY_SIZE);
    const bool isDecryptable = _decryptMemoryImage(password, image.data()) == 0;
    SecureMemory::wipe(image.data(), image.size());
    return isDecryptable;
}

void FormContentEditor::_resumeReadAfterUnlock()
{
    if (!_isReadMemoryChoiceAwaitingUnlock)
        return;
    _isReadMemoryChoiceAwaitingUnlock = false;
    if (Device::getSelectedDevice() == nullptr)
        return;
    if (_pendingOperation == PENDING_OPERATION_COPY_DEVICE_READ_SOURCE)
        _loadCopySourceDeviceMemory();
    else
        _loadDeviceMemory();
}

void FormContentEditor::_noteIncompleteMemory(Device::Memory memory)
{
    // What a read or a read-back found: a write checks the record again before its first block.
    IncompleteMemoryRecord::note(Device::getSelectedDevice()->getUsbSerialNumber(), memory);
}

void FormContentEditor::_forgetIncompleteMemory()
{
    IncompleteMemoryRecord::forget(Device::getSelectedDevice()->getUsbSerialNumber());
}

int FormContentEditor::_decryptMemoryImage(const QString &password, unsigned char *pointerImage)
{
    // A failed attempt overwrites most of the image it is given, so each one works on a copy.
    std::vector<unsigned char> workCopy(Device::MEMORY_SIZE);
    int returnValue = 1;
    // Versions are tried in the order 2, 1, 0. A positive result moves on to the next version, 0
    // copies the plain data back, and a negative result stops at once. For example, a version-1
    // image gives a positive result for 2 and then 0 for 1, so it is copied back and 0 is
    // returned. If every version fails, the last positive result is returned and the image is left
    // untouched.
    for (int formatVersion : READ_FORMAT_VERSIONS)
    {
        std::memcpy(workCopy.data(), pointerImage, Device::MEMORY_SIZE);
        returnValue = Cryptography::decrypt(password, formatVersion, workCopy.data());
        if (returnValue > 0)
            continue;
        if (returnValue == 0)
            std::memcpy(pointerImage, workCopy.data(), Device::MEMORY_SIZE);
        break;
    }
    // Wiped on every outcome, because after a success the copy holds plain data.
    SecureMemory::wipe(workCopy.data(), workCopy.size());
    return returnValue;
}

void FormContentEditor::_showPlainMemoryImage(const unsigned char *pointerImage)
{
    // Switches to the editor and clears the view stack before the tabs are rebuilt from the image.
    _slotViewStartMenuInitializeDeviceClicked();
    // Filled while hidden: the tab bar then lays out its tabs once rather than for every
    // tab added, and only the table shown fits its columns.
    ui->tabWidget->hide();
    // False means only part of the image could be parsed. The tabs then hold what was read before
    // the damage.
    const bool isContentWellFormed = _parseMemoryImage(pointerImage);
    for (int i = 0; i < ui->tabWidget->count(); i++)
        ui->tabWidget->getPage(i)->refreshRows();
    ui->tabWidget->show();
    // Damaged content counts as unsaved: saving is what replaces it, as the warning says.
    _setDataModified(!isContentWellFormed);
    showView(VIEW_ID_CONTENT_EDITOR);
    _clearViewsStack();
    if (!isContentWellFormed)
        _showDamagedContentWarning();
}

void FormContentEditor::_showDamagedContentWarning()
{
    // Saving what could be read replaces whatever else the damaged image still holds, so
    // the user must know before editing or saving.
    int recordsCount = 0;
    // Sums the record counts of all pages, so the warning reports exactly what is now on screen.
    for (int i = 0; i < ui->tabWidget->count(); i++)
        recordsCount += ui->tabWidget->getPage(i)->getPasswords().size();
    showMessageBox(ViewContentMessageBoxDialog::ICON_WARNING, tr("Warning"),
                   tr("The content of this device is damaged: only part of it could be read.\nTabs read: %1. Records read: %2.\nSaving to the "
                      "device will replace the damaged content with what is shown.")
                       .arg(ui->tabWidget->count())
                       .arg(recordsCount),
                   ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

void FormContentEditor::_slotActionWriteDeviceTriggered()
{
    // The confirmation box follows a direct open. After a device selection, the dispatch on
    // WRITE_DEVICE asks the same question.
    _pendingOperation = PENDING_OPERATION_WRITE_DEVICE;
    if (_openConnectedDevice() == 0)
        _confirmDeviceWriting();
}

void FormContentEditor::_slotActionChangePasswordThenWriteDeviceTriggered()
{
    _pushView(VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);
}

// An invalid entry ends the change-and-write road and releases any selected device. A valid one
// becomes the master password before the save starts, so the new password encrypts the data.
void FormContentEditor::_slotViewContentInsertWritingMasterPasswordInsertionFinished(bool isValid, QString password)
{
    if (!isValid)
    {
        Device::closeSelectedDevice();
        return;
    }
    _setMasterPassword(password);
    _updateWidgetsState();
    _slotActionWriteDeviceTriggered();
}

void FormContentEditor::_confirmDeviceWriting()
{
    // The device name is converted to display text before insertion into the question. Its Yes
    // reaches _prepareDeviceWriting through the WRITE_DEVICE case of the dialog-exit slot.
    const QString text = ViewContentMessageBoxDialog::formatText(tr("Save changes to the device '%1'?\nAll device current data will be overwritten."),
                                                                 TextSanitizer::toDisplayText(Device::getSelectedDevice()->getName()));
    showMessageBox(ViewContentMessageBoxDialog::ICON_QUESTION, tr("Confirm saving device"), text,
                   ViewContentMessageBoxDialog::BUTTON_YES | ViewContentMessageBoxDialog::BUTTON_NO, ViewContentMessageBoxDialog::BUTTON_NO);
}

void FormContentEditor::_prepareDeviceWriting()
{
    // Set first, so that the read which follows a successful write is routed to
    // _verifyWrittenDeviceMemory.
    _pendingOperation = PENDING_OPERATION_VERIFY_WRITTEN_DATA;

    Device *pointerDevice = Device::getSelectedDevice();
    unsigned char *pointerMainImage = pointerDevice->getMemoryImage(Device::MEMORY_MAIN);
    unsigned char *pointerBackupImage = pointerDevice->getMemoryImage(Device::MEMORY_BACKUP);

    // Random bytes behind the end marker, so the unused room tells nothing.
    QRandomGenerator64 *pointerGenerator = QRandomGenerator64::global();
    // Fills the main image in 4-byte steps at offsets 0, 4, 8 and so on, before the content is
    // built over its start.
    for (int offset = 0; offset < Device::MEMORY_SIZE; offset += static_cast<int>(sizeof(quint32)))
    {
        // The qualified call selects the base class's 32-bit generate, matching the quint32 copied
        // at each 4-byte step.
        const quint32 value = pointerGenerator->QRandomGenerator::generate();
        std::memcpy(pointerMainImage + offset, &value, sizeof(value));
    }

    // A negative result means the tabs do not fit in MEMORY_SIZE, so nothing is written.
    if (_buildMemoryImage(pointerMainImage) < 0)
    {
        _showDeviceErrorBox(tr("There is not enough room in device memory. Please remove some passwords."));
        Device::closeSelectedDevice();
        return;
    }
    if (Cryptography::encrypt(_masterPassword, Cryptography::WRITTEN_FORMAT_VERSION, pointerMainImage) != 0)
    {
        _showDeviceErrorBox(tr("Failed to encrypt data, aborting."));
        Device::closeSelectedDevice();
        return;
    }

    // Both memories get the same encrypted image. Separate copies are kept so the later read-back
    // can be compared against exactly what was sent.
    std::memcpy(pointerBackupImage, pointerMainImage, Device::MEMORY_SIZE);
    std::memcpy(_writtenMemoryImages[Device::MEMORY_MAIN], pointerMainImage, Device::MEMORY_SIZE);
    std::memcpy(_writtenMemoryImages[Device::MEMORY_BACKUP], pointerBackupImage, Device::MEMORY_SIZE);
    _pushWriteView();
}

void FormContentEditor::_pushWriteView()
{
    // The memory that may hold no complete image goes first, and the record names it
    // before its first block: whenever the program ends, the record names the memory it
    // may have cut. A record that cannot be kept makes any write a gamble.
    const QString usbSerialNumber = Device::getSelectedDevice()->getUsbSerialNumber();
    Device::Memory firstMemory = Device::MEMORY_MAIN;
    // The record names a memory left incomplete earlier, or keeps main as the first memory.
    // Writing it again before any block reaches the device means a cut write always leaves a
    // matching record. If either the read or the write of the record fails, the save stops
    // untouched.
    if (!IncompleteMemoryRecord::read(usbSerialNumber, firstMemory) || !IncompleteMemoryRecord::note(usbSerialNumber, firstMemory))
    {
        _showDeviceErrorBox(_getSettingsNotWritableText(tr("The settings file cannot be written:\n%1\nThe save cannot be made safely without it: nothing "
                                                           "was written to the device.")));
        Device::closeSelectedDevice();
        return;
    }
    // The write view starts with the memory named by the record, so the memory known to be
    // complete is overwritten last.
    _getViewContent<ViewContentWriteDevice>(VIEW_ID_WRITE_DEVICE)->setFirstMemory(firstMemory);
    _pushView(VIEW_ID_WRITE_DEVICE);
}

void FormContentEditor::_slotViewContentWriteDeviceWriteFinished(int returnValue)
{
    // The record already names the memory that a failure may have left incomplete.
    if (returnValue == 0)
    {
        // Success reads both memories back, and the pending operation set by the caller decides
        // how they are checked.
        _pushView(VIEW_ID_READ_DEVICE);
        return;
    }
    // Failure codes map to texts in _getWriteErrorText, and the device is released without any
    // read-back.
    _showDeviceErrorBox(_getWriteErrorText(returnValue));
    Device::closeSelectedDevice();
}

// Compares each freshly read memory with what was meant to be written. A full match clears the
// record. Otherwise the record names the memory to spare: if only main matches, backup is
// recorded, and if neither matches, main is recorded.
bool FormContentEditor::_isWrittenMemoryReadBack(const unsigned char *pointerMainImage, const unsigned char *pointerBackupImage)
{
    Device *pointerDevice = Device::getSelectedDevice();
    const bool isMainReadBack = std::memcmp(pointerDevice->getMemoryImage(Device::MEMORY_MAIN), pointerMainImage, Device::MEMORY_SIZE) == 0;
    const bool isBackupReadBack = std::memcmp(pointerDevice->getMemoryImage(Device::MEMORY_BACKUP), pointerBackupImage, Device::MEMORY_SIZE) == 0;
    if (isMainReadBack && isBackupReadBack)
    {
        _forgetIncompleteMemory();
        return true;
    }
    // The memory that reads back as written holds the complete image.
    _noteIncompleteMemory(isMainReadBack ? Device::MEMORY_BACKUP : Device::MEMORY_MAIN);

    showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Write error"),
                   tr("Data could not be successfully written. Please retry.\nConsider changing the device if this error is still occurring."),
                   ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
    Device::closeSelectedDevice();
    return false;
}

void FormContentEditor::_verifyWrittenDeviceMemory()
{
    if (!_isWrittenMemoryReadBack(_writtenMemoryImages[Device::MEMORY_MAIN], _writtenMemoryImages[Device::MEMORY_BACKUP]))
        return;

    // Only a verified read-back marks the editor's data as saved.
    _setDataModified(false);
    showMessageBox(ViewContentMessageBoxDialog::ICON_SUCCESS, tr("Write success"),
                   tr("All data were successfully written.\nYou can safely remove the device if you want."), ViewContentMessageBoxDialog::BUTTON_OK,
                   ViewContentMessageBoxDialog::BUTTON_OK);
    Device::closeSelectedDevice();
}

void FormContentEditor::_showDeviceErrorBox(const QString &text)
{
    showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Error"), text, ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

QString FormContentEditor::_getReadErrorText(int returnValue)
{
    // Maps the read view's result codes to texts; any code outside -1 to -3 gets the LED-stop
    // text.
    switch (returnValue)
    {
        case -1:
            return tr("Could not make the device LED blink, aborting.");
        case -2:
            return tr("Could not read the device main memory, aborting.");
        case -3:
            return tr("Could not read the device backup memory, aborting.");
        default:
            return tr("Could not stop device led from blinking, aborting.");
    }
}

QString FormContentEditor::_getWriteErrorText(int returnValue)
{
    switch (returnValue)
    {
        case -1:
            return tr("Could not make the device LED blink, aborting.");
        case -2:
            return tr("Could not stop the device LED from blinking, aborting.");
        case -3:
            return tr("Could not configure the access to the main memory, aborting.");
        case -4:
            return tr("Could not configure the access to the backup memory, aborting.");
        case -5:
            return tr("Could not write data to the main memory, aborting.");
        case -6:
            return tr("Could not write data to the backup memory, aborting.");
        // Codes outside -1 to -6 are reported as a settings file that could not be written, with
        // the writing stopped between the two memories.
        default:
            return _getSettingsNotWritableText(tr("The settings file cannot be written:\n%1\nThe save cannot be made safely without it: the writing "
                                                  "stopped after one device memory, and the other one was left as it was."));
    }
}

QString FormContentEditor::_getSettingsNotWritableText(const QString &text)
{
    // The settings file's path, converted to display text, is substituted into the given text's
    // placeholder.
    return ViewContentMessageBoxDialog::formatText(text, TextSanitizer::toDisplayText(Configuration::pointerSettings->fileName()));
}

// ---------------------------------------------------------------------------------------
// Message-box results
// ---------------------------------------------------------------------------------------

void FormContentEditor::_slotViewContentMessageBoxDialogDialogExited(ViewContentMessageBoxDialog::Button button)
{
    // Each question acts on Yes only (a declined save also releases its device); every
    // other box is informative. A box that waited behind others answers the operation it
    // was asked for, not the one in force now.
    switch (_shownMessageBoxRequest.pendingOperation)
    {
        case PENDING_OPERATION_CONFIRM_UNSAVED_DATA_OVERWRITE:
            if (button == ViewContentMessageBoxDialog::BUTTON_YES)
                _slotViewStartMenuOpenDeviceClicked();
            break;
        case PENDING_OPERATION_WRITE_DEVICE:
            // A declined save ends its road, so the device that was opened for the save is
            // released here.
            if (button == ViewContentMessageBoxDialog::BUTTON_YES)
                _prepareDeviceWriting();
            else
                Device::closeSelectedDevice();
            break;
        case PENDING_OPERATION_REMOVE_PASSWORD:
            // Removal happens only on Yes; any other answer keeps the password.
            if (button == ViewContentMessageBoxDialog::BUTTON_YES)
                _removeCurrentPassword();
            break;
        case PENDING_OPERATION_REMOVE_TAB:
            if (button == ViewContentMessageBoxDialog::BUTTON_YES)
                _removeCurrentTab();
            break;
        // Informative boxes and operations without a question need no action on exit.
        default:
            break;
    }
}
