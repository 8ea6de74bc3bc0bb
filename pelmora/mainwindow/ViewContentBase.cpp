#include "ViewContentBase.h"

ViewContentBase::ViewContentBase(QWidget *pointerParent)
    : QWidget(pointerParent)
{
}

void ViewContentBase::leaveView()
{
}

void ViewContentBase::_setMainWidgetSize(QWidget *pointerWidget)
{
    pointerWidget->setMinimumWidth(620);
    pointerWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
}
