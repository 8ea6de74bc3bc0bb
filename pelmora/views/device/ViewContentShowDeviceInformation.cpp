/*
 * On entry, fills the page with what the selected device reports: its name, then its serial
 * number, then its hardware and firmware versions. The device is closed after the last read, or at
 * the first read that fails, and in that case an error box is shown. OK only pops the views.
 */
#include "ViewContentShowDeviceInformation.h"

#include "FormContentEditor.h"
#include "services/Device.h"
#include "services/TextSanitizer.h"
#include "ui_ViewContentShowDeviceInformation.h"

ViewContentShowDeviceInformation::ViewContentShowDeviceInformation(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentShowDeviceInformation();
    ui->setupUi(this);

    connect(ui->pushButtonOk, &QPushButton::clicked, this, &ViewContentShowDeviceInformation::_slotPushButtonOkClicked);
}

ViewContentShowDeviceInformation::~ViewContentShowDeviceInformation()
{
    delete ui;
}

void ViewContentShowDeviceInformation::enterView()
{
    Device *pointerDevice = Device::getSelectedDevice();

    // The name was read when the device was opened.
    ui->labelName->setText(TextSanitizer::toDisplayText(pointerDevice->getName()));
    // The placeholders are set first, so any value not reached after a failed read keeps showing
    // ERROR.
    ui->labelSerialNumber->setText(tr("ERROR"));
    ui->labelHardwareVersion->setText(tr("ERROR"));
    ui->labelFirmwareVersion->setText(tr("ERROR"));

    QString serialNumber;
    if (pointerDevice->readSerialNumber(serialNumber) != 0)
        return _releaseDeviceWithError(tr("Could not retrieve the device serial number."));
    ui->labelSerialNumber->setText(TextSanitizer::toDisplayText(serialNumber));

    unsigned int hardwareVersion = 0;
    unsigned int firmwareVersion = 0;
    if (pointerDevice->readVersions(hardwareVersion, firmwareVersion) != 0)
        return _releaseDeviceWithError(tr("Could not retrieve the device hardware and firmware versions."));
    // Both versions are shown as plain decimal numbers.
    ui->labelHardwareVersion->setText(QString::number(hardwareVersion, 10));
    ui->labelFirmwareVersion->setText(QString::number(firmwareVersion, 10));

    // Reached only when both reads have succeeded, so the device is closed exactly once on this
    // path too.
    Device::closeSelectedDevice();
    ui->pushButtonOk->setFocus();
}

void ViewContentShowDeviceInformation::_slotPushButtonOkClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}

void ViewContentShowDeviceInformation::_releaseDeviceWithError(const QString &text)
{
    // The device is closed before the message box appears, so nothing stays open while the box
    // waits for the user.
    Device::closeSelectedDevice();
    pointerFormContentEditor->showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Error"), text, ViewContentMessageBoxDialog::BUTTON_OK,
                                             ViewContentMessageBoxDialog::BUTTON_OK);
}
