#include "ViewContentConfigureDevice.h"

#include "FormContentEditor.h"
#include "services/Device.h"
#include "ui_ViewContentConfigureDevice.h"

ViewContentConfigureDevice::ViewContentConfigureDevice(QWidget *pointerParent) : ViewContentBase(pointerParent), _isBackupDisabled(false)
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
    ui->pushButtonOk->setEnabled(!referenceText.isEmpty());
}

void ViewContentConfigureDevice::_slotPushButtonOkClicked(bool)
{
    Device *pointerDevice = Device::getSelectedDevice();
    const QString name = ui->lineEditName->text();
    ViewContentMessageBoxDialog::Icon icon = ViewContentMessageBoxDialog::ICON_ERROR;
    QString title;
    QString text;

    const int nameResult = name == _deviceName ? 0 : pointerDevice->writeName(name);
    const bool isBackupDisabled = ui->checkBoxDisableBackup->isChecked();
    if (nameResult == -2)
    {
        // Nothing was sent: the page stays, with the device open, for a shorter name.
        ui->lineEditName->setFocus();
        pointerFormContentEditor->showMessageBox(
            ViewContentMessageBoxDialog::ICON_ERROR, tr("Name too long"),
            tr("Device name is limited to %1 ASCII characters (some UTF-8 characters can use several ASCII characters).\nPlease retry with a shorter name.")
                .arg(Device::NAME_MAXIMUM_SIZE),
            ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
        return;
    }
    if (nameResult != 0)
    {
        title = tr("Device access error");
        text = tr("Could not write the device name.");
    }
    else if (isBackupDisabled != _isBackupDisabled && pointerDevice->writeBackupDisableFlag(isBackupDisabled) != 0)
    {
        title = tr("Device access error");
        text = tr("Could not write the device backup disable flag.");
    }
    else
    {
        icon = ViewContentMessageBoxDialog::ICON_SUCCESS;
        title = tr("Success", "Device configuration");
        text = tr("The device configuration was successfully updated.");
    }

    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    Device::closeSelectedDevice();
    pointerFormContentEditor->showMessageBox(icon, title, text, ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

void ViewContentConfigureDevice::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    Device::closeSelectedDevice();
}
