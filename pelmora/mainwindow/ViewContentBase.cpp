/*
 * Default behaviour for page contents: leaving a view does nothing, and Escape looks up a Cancel
 * button by object name.
 */
#include "ViewContentBase.h"

#include <QPushButton>

ViewContentBase::ViewContentBase(QWidget *pointerParent)
    : QWidget(pointerParent)
{
}

void ViewContentBase::leaveView()
{
}

QPushButton *ViewContentBase::getEscapeButton() const
{
    // Every form names its Cancel button so.
    QPushButton *pointerButton = findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    // The Cancel button is checked relative to this view, so a hidden Cancel button is never
    // returned.
    return pointerButton != nullptr && pointerButton->isVisibleTo(this) ? pointerButton : nullptr;
}

void ViewContentBase::_setMainWidgetSize(QWidget *pointerWidget)
{
    pointerWidget->setMinimumWidth(620);
    pointerWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
}
