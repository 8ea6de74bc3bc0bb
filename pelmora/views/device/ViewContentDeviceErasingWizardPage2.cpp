/*
 * Collects the erasing choices: whether to reset the device name, and a confirmation box that
 * alone enables Next. Each entry unchecks both boxes and disables Next. Next emits
 * erasingConfirmed with the reset choice and does nothing else itself. Cancel pops views with
 * VIEW_IDS_COUNT.
 */
#include "ViewContentDeviceErasingWizardPage2.h"

#include "FormContentEditor.h"
#include "ui_ViewContentDeviceErasingWizardPage2.h"

ViewContentDeviceErasingWizardPage2::ViewContentDeviceErasingWizardPage2(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceErasingWizardPage2();
    ui->setupUi(this);

    // stateChanged delivers a plain int, so the lambda converts it to Qt::CheckState before
    // calling the typed slot.
    connect(ui->checkBoxConfirmation, &QCheckBox::stateChanged, this,
            [this](int state) { _slotCheckBoxConfirmationCheckStateChanged(static_cast<Qt::CheckState>(state)); });
    connect(ui->pushButtonNext, &QPushButton::clicked, this, &ViewContentDeviceErasingWizardPage2::_slotPushButtonNextClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentDeviceErasingWizardPage2::_slotPushButtonCancelClicked);
}

ViewContentDeviceErasingWizardPage2::~ViewContentDeviceErasingWizardPage2()
{
    delete ui;
}

void ViewContentDeviceErasingWizardPage2::enterView()
{
    // Every time the page is entered, the choices made earlier are cleared.
    ui->checkBoxResetDeviceName->setChecked(false);
    ui->checkBoxConfirmation->setChecked(false);
    // Set directly: unchecking a box that is already unchecked may emit no stateChanged, and then
    // the slot would not turn Next off.
    ui->pushButtonNext->setEnabled(false);
    ui->checkBoxResetDeviceName->setFocus();
}

void ViewContentDeviceErasingWizardPage2::_slotCheckBoxConfirmationCheckStateChanged(Qt::CheckState state)
{
    // Only a full Checked state counts as confirmation.
    ui->pushButtonNext->setEnabled(state == Qt::Checked);
}

void ViewContentDeviceErasingWizardPage2::_slotPushButtonNextClicked(bool)
{
    emit erasingConfirmed(ui->checkBoxResetDeviceName->isChecked());
}

void ViewContentDeviceErasingWizardPage2::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}
