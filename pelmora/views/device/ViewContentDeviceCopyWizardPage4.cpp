/*
 * Closing page of the copy wizard, with a single Exit button. Entering the page focuses Exit. Exit
 * pops the view stack back to the content editor view.
 */
#include "ViewContentDeviceCopyWizardPage4.h"

#include "FormContentEditor.h"
#include "ui_ViewContentDeviceCopyWizardPage4.h"

ViewContentDeviceCopyWizardPage4::ViewContentDeviceCopyWizardPage4(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceCopyWizardPage4();
    ui->setupUi(this);

    connect(ui->pushButtonExit, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage4::_slotPushButtonExitClicked);
}

ViewContentDeviceCopyWizardPage4::~ViewContentDeviceCopyWizardPage4()
{
    delete ui;
}

void ViewContentDeviceCopyWizardPage4::enterView()
{
    // The keyboard focus starts on the only control on the page.
    ui->pushButtonExit->setFocus(Qt::OtherFocusReason);
}

void ViewContentDeviceCopyWizardPage4::_slotPushButtonExitClicked(bool)
{
    // Back past pages 3 and 2 to the page the wizard was opened from.
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
}
