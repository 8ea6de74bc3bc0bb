/*
 * Builds a blank page from its generated form, deletes that form on destruction, and does nothing
 * when its view is entered.
 */
#include "ViewContentPlaceholder.h"

#include "ui_ViewContentPlaceholder.h"

ViewContentPlaceholder::ViewContentPlaceholder(QWidget *pointerParent) : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentPlaceholder();
    ui->setupUi(this);
}

ViewContentPlaceholder::~ViewContentPlaceholder()
{
    delete ui;
}

void ViewContentPlaceholder::enterView()
{
}
