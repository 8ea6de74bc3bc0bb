#include "LinkLabel.h"

#include <QFocusEvent>

LinkLabel::LinkLabel(QWidget *pointerParent)
    : QLabel(pointerParent)
{
}

void LinkLabel::focusInEvent(QFocusEvent *pointerEvent)
{
    QLabel::focusInEvent(pointerEvent);
    // A link already chosen (the window came back to the front) stays chosen.
    if (hasSelectedText())
        return;
    if (pointerEvent->reason() == Qt::TabFocusReason)
        focusNextPrevChild(true);
    else if (pointerEvent->reason() == Qt::BacktabFocusReason)
        focusNextPrevChild(false);
}
