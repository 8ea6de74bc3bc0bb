#ifndef COVERED_WIDGETS_H
#define COVERED_WIDGETS_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

class QAccessibleInterface;

// The widgets that the lock screen covers (pages, menu bar, other windows). While covered
// each is disabled, so that nothing in it acts whatever presses it, assistive technology
// included, and assistive technology gets an empty interface for it and for everything
// inside it: the interfaces it held before are withdrawn, and new ones are empty.
// Uncovered, each gets back the enabled state it had and its real interfaces.
class CoveredWidgets
{
public:
    CoveredWidgets();
    ~CoveredWidgets();
    CoveredWidgets(const CoveredWidgets &) = delete;
    CoveredWidgets &operator=(const CoveredWidgets &) = delete;

    void cover(const QList<QWidget *> &widgets);
    void uncover();

private:
    // The factory consulted before Qt's own: one instance at a time answers it.
    static CoveredWidgets *_pointerInstance;
    static QAccessibleInterface *_createAccessibleInterface(const QString &className, QObject *pointerObject);

    void _rememberObjectWithInterface(QObject *pointerObject);
    bool _isCovered(const QObject *pointerObject) const;
    // Deletes the interfaces of the covered widgets and of their content that are not empty.
    void _withdrawAccessibleInterfaces();

    QList<QPointer<QWidget>> _coveredWidgets;
    // The same, for a look-up per ancestor: at each lock every remembered object is
    // asked about, and the windows covered grow with the widgets there are.
    QSet<const QObject *> _coveredObjects;
    // The covered widgets that this made disabled; the others were disabled already.
    QList<QPointer<QWidget>> _disabledWidgets;
    // The objects that may have been given a real interface; an address that a later
    // object reuses gets that object.
    QHash<QObject *, QPointer<QObject>> _objectsWithInterface;
    static constexpr qsizetype MINIMUM_FORGETTING_SIZE = 1024;
    qsizetype _forgettingSize = MINIMUM_FORGETTING_SIZE;
    // The objects given an empty interface while covered.
    QList<QPointer<QObject>> _emptiedObjects;
};

#endif
