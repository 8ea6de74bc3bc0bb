/*
 * Closing page of the erasing wizard, with a single Exit button that gets the focus on entry. Exit
 * pops views with VIEW_IDS_COUNT.
 */
#include "ViewContentDeviceErasingWizardPage3.h"

#include "FormContentEditor.h"
#include "ui_ViewContentDeviceErasingWizardPage3.h"

ViewContentDeviceErasingWizardPage3::ViewContentDeviceErasingWizardPage3(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceErasingWizardPage3();
    ui->setupUi(this);

    connect(ui->pushButtonExit, &QPushButton::clicked, this, &ViewContentDeviceErasingWizardPage3::_slotPushButtonExitClicked);
}

ViewContentDeviceErasingWizardPage3::~ViewContentDeviceErasingWizardPage3()
{
    delete ui;
}

void ViewContentDeviceErasingWizardPage3::enterView()
{
    ui->pushButtonExit->setFocus();
}

void ViewContentDeviceErasingWizardPage3::_slotPushButtonExitClicked(bool)
{
    // Same pop call as the Cancel buttons on the earlier erasing pages.
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}
