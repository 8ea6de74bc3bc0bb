/*
 * Introductory page of the copy wizard, offering only Next and Cancel. The constructor builds the
 * generated form and wires both buttons, and the destructor deletes the form. Entering the page
 * puts the keyboard focus on Next. Next asks the content editor to show page 2 in this page's
 * place. Cancel pops views with VIEW_IDS_COUNT, the same call that the later copy pages and the
 * erasing pages use.
 */
#include "ViewContentDeviceCopyWizardPage1.h"

#include "FormContentEditor.h"
#include "ui_ViewContentDeviceCopyWizardPage1.h"

ViewContentDeviceCopyWizardPage1::ViewContentDeviceCopyWizardPage1(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceCopyWizardPage1();
    ui->setupUi(this);

    connect(ui->pushButtonNext, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage1::_slotPushButtonNextClicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentDeviceCopyWizardPage1::_slotPushButtonCancelClicked);
}

ViewContentDeviceCopyWizardPage1::~ViewContentDeviceCopyWizardPage1()
{
    delete ui;
}

void ViewContentDeviceCopyWizardPage1::enterView()
{
    ui->pushButtonNext->setFocus(Qt::OtherFocusReason);
}

void ViewContentDeviceCopyWizardPage1::_slotPushButtonNextClicked(bool)
{
    // Page 2 takes this page's place: going back from the wizard skips the introduction.
    pointerFormContentEditor->showView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2);
}

void ViewContentDeviceCopyWizardPage1::_slotPushButtonCancelClicked(bool)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
}
