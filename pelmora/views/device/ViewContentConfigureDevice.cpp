/*
 * Edits the name and backup-disable flag of the device from Device::getSelectedDevice, which must
 * already be selected when the view is entered. enterView reads both values and keeps them as the
 * baseline, and OK writes only what differs from it. Cancel and every OK outcome except a name
 * that is too long pop the view and close the selected device. A failed read in enterView closes
 * the device and emits configurationLoadingFailed instead.
 */
#include "ViewContentConfigureDevice.h"

#include "FormContentEditor.h"
#include "services/Device.h"
#include "ui_ViewContentConfigureDevice.h"

ViewContentConfigureDevice::ViewContentConfigureDevice(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
    , _isBackupDisabled(false)
{
    ui = new Ui_ViewContentConfigureDevice();
    ui->setupUi(this);
    _setMainWidgetSize(ui->widgetMain);

    connect(ui->lineEditName, &QLineEdit::textChanged, this, &ViewContentConfigureDevice::_slotLineEditNameTextChanged);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentConfigureDevice::_slotPushButtonOkClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentConfigureDevice::_slotPushButtonCancelClicked);
}

ViewContentConfigureDevice::~ViewContentConfigureDevice()
{
    delete ui;
}

void ViewContentConfigureDevice::enterView()
{
    Device *pointerDevice = Device::getSelectedDevice();

    _deviceName = pointerDevice->getName();
    ui->lineEditName->setText(_deviceName);

    // A result of 0 means success, with _isBackupDisabled filled by reference. Any other result
    // closes the device and stops before the check box is set.
    if (pointerDevice->readBackupDisableFlag(_isBackupDisabled) != 0)
    {
        Device::closeSelectedDevice();
        emit configurationLoadingFailed(-1);
        return;
    }
    ui->checkBoxDisableBackup->setChecked(_isBackupDisabled);
    ui->pushButtonCancel->setFocus();
}

void ViewContentConfigureDevice::_slotLineEditNameTextChanged(QString referenceText)
{
    // An empty name keeps OK disabled. Blanks count as a name here, because the text is not
    // trimmed.
    ui->pushButtonOk->setEnabled(!referenceText.isEmpty());
}

void ViewContentConfigureDevice::_slotPushButtonOkClicked(bool)
{
    Device *pointerDevice = Device::getSelectedDevice();
    const QString name = ui->lineEditName->text();

    // The name goes first: a failed flag write leaves the new name on the device.
    const int nameResult = name == _deviceName ? 0 : pointerDevice->writeName(name);
    // A result of -2 leads to the too-long message. Any other non-zero result ends the view with a
    // write error.
    if (nameResult == -2)
        return _showNameTooLong();
    if (nameResult != 0)
        return _finish(ViewContentMessageBoxDialog::ICON_ERROR, tr("Device access error"), tr("Could not write the device name."));

    const bool isBackupDisabled = ui->checkBoxDisableBackup->isChecked();
    // The flag is written only when it differs from the value read. If neither value changed, OK
    // reports success without writing anything.
    if (isBackupDisabled != _isBackupDisabled && pointerDevice->writeBackupDisableFlag(isBackupDisabled) != 0)
        return _finish(ViewContentMessageBoxDialog::ICON_ERROR, tr("Device access error"), tr("Could not write the device backup disable flag."));

    _finish(ViewContentMessageBoxDialog::ICON_SUCCESS, tr("Success", "Device configuration"), tr("The device configuration was successfully updated."));
}

void ViewContentConfigureDevice::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    Device::closeSelectedDevice();
}

void ViewContentConfigureDevice::_showNameTooLong()
{
    // Nothing was sent: the page stays, with the device open, for a shorter name.
    ui->lineEditName->setFocus();
    pointerFormContentEditor->showMessageBox(
        ViewContentMessageBoxDialog::ICON_ERROR, tr("Name too long"),
        tr("Device name is limited to %1 ASCII characters (some UTF-8 characters can use several ASCII characters).\nPlease retry with a shorter name.")
            .arg(Device::NAME_MAXIMUM_SIZE),
        ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

void ViewContentConfigureDevice::_finish(ViewContentMessageBoxDialog::Icon icon, const QString &title, const QString &text)
{
    // The view is popped and the device closed before the message box is shown, so the box appears
    // with the device already closed.
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    Device::closeSelectedDevice();
    pointerFormContentEditor->showMessageBox(icon, title, text, ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}
