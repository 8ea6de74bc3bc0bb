/*
 * Introductory page of the erasing wizard. Entering the page focuses Next. Next asks the content
 * editor to show page 2 in this page's place. Cancel pops views with VIEW_IDS_COUNT, as the other
 * wizard pages do. The form is created in the constructor and deleted in the destructor.
 */
#include "ViewContentDeviceErasingWizardPage1.h"

#include "FormContentEditor.h"
#include "ui_ViewContentDeviceErasingWizardPage1.h"

ViewContentDeviceErasingWizardPage1::ViewContentDeviceErasingWizardPage1(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceErasingWizardPage1();
    ui->setupUi(this);

    connect(ui->pushButtonNext, &QPushButton::clicked, this, &ViewContentDeviceErasingWizardPage1::_slotPushButtonNextClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentDeviceErasingWizardPage1::_slotPushButtonCancelClicked);
}

ViewContentDeviceErasingWizardPage1::~ViewContentDeviceErasingWizardPage1()
{
    delete ui;
}

void ViewContentDeviceErasingWizardPage1::enterView()
{
    // No focus reason is given, so the default reason of setFocus() applies.
    ui->pushButtonNext->setFocus();
}

void ViewContentDeviceErasingWizardPage1::_slotPushButtonNextClicked(bool)
{
    // Replaced, not stacked: one pop from a later page leaves the wizard.
    pointerFormContentEditor->showView(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2);
}

void ViewContentDeviceErasingWizardPage1::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}
