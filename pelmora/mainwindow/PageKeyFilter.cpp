#include "PageKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>

#include "ViewBase.h"
#include "ViewContentBase.h"

PageKeyFilter::PageKeyFilter(QStackedWidget *pointerStackedWidget)
    : QObject(pointerStackedWidget)
    , _pointerStackedWidget(pointerStackedWidget)
{
}

bool PageKeyFilter::eventFilter(QObject *pointerWatchedObject, QEvent *pointerEvent)
{
    if (pointerEvent->type() != QEvent::KeyPress)
        return false;

    const QKeyEvent *pointerKeyEvent = static_cast<const QKeyEvent *>(pointerEvent);
    // A held key presses once: a repeated Escape would also leave the page below.
    if (pointerKeyEvent->isAutoRepeat())
        return false;
    switch (pointerKeyEvent->key())
    {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return _pressFocusedButton(pointerWatchedObject, pointerKeyEvent);
        case Qt::Key_Escape:
            return _pressEscapeButton(pointerWatchedObject, pointerKeyEvent);
        default:
            return false;
    }
}

bool PageKeyFilter::_pressFocusedButton(QObject *pointerReceiver, const QKeyEvent *pointerEvent) const
{
    // Seen where it is sent, before anything acts on it: once a field's Return has
    // closed its page, the focus may already stand on a button of the page below.
    QPushButton *pointerButton = qobject_cast<QPushButton *>(pointerReceiver);
    if (pointerButton == nullptr || (pointerEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A default or auto-default button presses itself.
    if (pointerButton->isDefault() || pointerButton->autoDefault() || !_pointerStackedWidget->isAncestorOf(pointerButton))
        return false;
    pointerButton->click();
    return true;
}

bool PageKeyFilter::_pressEscapeButton(QObject *pointerReceiver, const QKeyEvent *pointerEvent) const
{
    // Escape reaches the stacked widget only when no widget of the page took it, and the
    // window itself when nothing has the focus.
    const bool isUntaken =
        pointerReceiver == _pointerStackedWidget || (pointerReceiver == _pointerStackedWidget->window() && QApplication::focusWidget() == nullptr);
    if (!isUntaken || pointerEvent->modifiers() != Qt::NoModifier)
        return false;
    // Page 0 is no view. Under the lock, the lock screen is the page on screen.
    const ViewBase *pointerView = qobject_cast<const ViewBase *>(_pointerStackedWidget->currentWidget());
    QPushButton *pointerButton = pointerView != nullptr ? pointerView->pointerViewContent->getEscapeButton() : nullptr;
    if (pointerButton == nullptr || !pointerButton->isEnabled())
        return false;
    pointerButton->click();
    return true;
}
