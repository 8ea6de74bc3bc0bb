#include "EmptyAccessibleInterface.h"

#include <QApplication>
#include <QWidget>

EmptyAccessibleInterface::EmptyAccessibleInterface(QObject *pointerObject)
    : QAccessibleObject(pointerObject)
{
}

QAccessibleInterface *EmptyAccessibleInterface::parent() const
{
    // Kept, so that the tree stays whole above the emptied widget.
    const QWidget *pointerWidget = qobject_cast<const QWidget *>(object());
    // A window hangs under the application's interface; any other object hangs under its parent
    // object's interface.
    if (pointerWidget != nullptr && pointerWidget->isWindow())
        return QAccessible::queryAccessibleInterface(qApp);
    // object() is null once the object is gone, and then there is no parent.
    QObject *pointerParent = object() != nullptr ? object()->parent() : nullptr;
    return pointerParent != nullptr ? QAccessible::queryAccessibleInterface(pointerParent) : nullptr;
}

QAccessibleInterface *EmptyAccessibleInterface::child(int) const
{
    return nullptr;
}

QAccessibleInterface *EmptyAccessibleInterface::childAt(int, int) const
{
    return nullptr;
}

int EmptyAccessibleInterface::childCount() const
{
    return 0;
}

int EmptyAccessibleInterface::indexOfChild(const QAccessibleInterface *) const
{
    // No interface is a child of this one, in line with a child count of 0.
    return -1;
}

QString EmptyAccessibleInterface::text(QAccessible::Text) const
{
    return QString();
}

void EmptyAccessibleInterface::setText(QAccessible::Text, const QString &)
{
}

QRect EmptyAccessibleInterface::rect() const
{
    return QRect();
}

QAccessible::Role EmptyAccessibleInterface::role() const
{
    return QAccessible::NoRole;
}

QAccessible::State EmptyAccessibleInterface::state() const
{
    QAccessible::State state;
    // Both flags are set so that a tool reading the state does not offer the object at all.
    state.invisible = true;
    state.disabled = true;
    return state;
}
