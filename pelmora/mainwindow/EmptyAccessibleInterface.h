#ifndef EMPTY_ACCESSIBLE_INTERFACE_H
#define EMPTY_ACCESSIBLE_INTERFACE_H

#include <QAccessibleObject>

// What assistive technology gets of a widget that must not be read or used: no name, no
// text, no child and no action; invisible and disabled.
class EmptyAccessibleInterface : public QAccessibleObject
{
public:
    explicit EmptyAccessibleInterface(QObject *pointerObject);

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *pointerChild) const override;
    QString text(QAccessible::Text textKind) const override;
    void setText(QAccessible::Text textKind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};

#endif
