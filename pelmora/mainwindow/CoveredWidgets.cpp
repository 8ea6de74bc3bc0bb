#include "CoveredWidgets.h"

#include <QAccessible>

#include <iterator>

#include "EmptyAccessibleInterface.h"

CoveredWidgets *CoveredWidgets::_pointerInstance = nullptr;

namespace
{
    void deleteAccessibleInterface(QAccessibleInterface *pointerInterface)
    {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pointerInterface));
    }
}

CoveredWidgets::CoveredWidgets()
{
    _pointerInstance = this;
    QAccessible::installFactory(&CoveredWidgets::_createAccessibleInterface);
}

CoveredWidgets::~CoveredWidgets()
{
    QAccessible::removeFactory(&CoveredWidgets::_createAccessibleInterface);
    if (_pointerInstance == this)
        _pointerInstance = nullptr;
}

void CoveredWidgets::cover(const QList<QWidget *> &widgets)
{
    for (QWidget *pointerWidget : widgets)
    {
        _coveredWidgets.append(pointerWidget);
        _coveredObjects.insert(pointerWidget);
    }
    _withdrawAccessibleInterfaces();

    for (QWidget *pointerWidget : widgets)
    {
        // A widget disabled on its own stays so; only the others are enabled again.
        if (pointerWidget->testAttribute(Qt::WA_ForceDisabled))
            continue;
        pointerWidget->setEnabled(false);
        _disabledWidgets.append(pointerWidget);
    }
}

void CoveredWidgets::uncover()
{
    _coveredWidgets.clear();
    _coveredObjects.clear();
    for (const QPointer<QWidget> &pointerWidget : qAsConst(_disabledWidgets))
    {
        if (pointerWidget != nullptr)
            pointerWidget->setEnabled(true);
    }
    _disabledWidgets.clear();

    // The empty interfaces go, so that the next request gets the real ones.
    const QList<QPointer<QObject>> emptiedObjects = _emptiedObjects;
    _emptiedObjects.clear();
    for (const QPointer<QObject> &pointerObject : emptiedObjects)
    {
        if (pointerObject == nullptr)
            continue;
        QAccessibleInterface *pointerInterface = QAccessible::queryAccessibleInterface(pointerObject);
        if (dynamic_cast<EmptyAccessibleInterface *>(pointerInterface) != nullptr)
            deleteAccessibleInterface(pointerInterface);
    }
}

QAccessibleInterface *CoveredWidgets::_createAccessibleInterface(const QString &, QObject *pointerObject)
{
    if (_pointerInstance == nullptr)
        return nullptr;
    // Asked before any other factory, whichever makes the interface.
    if (!_pointerInstance->_isCovered(pointerObject))
    {
        _pointerInstance->_rememberObjectWithInterface(pointerObject);
        return nullptr;
    }
    _pointerInstance->_emptiedObjects.append(pointerObject);
    return new EmptyAccessibleInterface(pointerObject);
}

void CoveredWidgets::_rememberObjectWithInterface(QObject *pointerObject)
{
    _objectsWithInterface.insert(pointerObject, pointerObject);
    // Widgets come and go (the rows of a table shown again): the gone ones are
    // forgotten whenever the count has doubled since.
    if (_objectsWithInterface.size() < _forgettingSize)
        return;
    for (auto entry = _objectsWithInterface.begin(); entry != _objectsWithInterface.end();)
        entry = entry.value() == nullptr ? _objectsWithInterface.erase(entry) : std::next(entry);
    _forgettingSize = 2 * qMax(_objectsWithInterface.size(), qsizetype(MINIMUM_FORGETTING_SIZE));
}

bool CoveredWidgets::_isCovered(const QObject *pointerObject) const
{
    if (_coveredObjects.isEmpty())
        return false;
    // A covered widget deleted meanwhile may leave its address to a new object, which is
    // then covered too: the safe side.
    for (const QObject *pointerAncestor = pointerObject; pointerAncestor != nullptr; pointerAncestor = pointerAncestor->parent())
    {
        if (_coveredObjects.contains(pointerAncestor))
            return true;
    }
    return false;
}

void CoveredWidgets::_withdrawAccessibleInterfaces()
{
    // An assistive technology that learnt of an interface before the lock (a walk of
    // the tree, an event) could still read it: it is deleted, and asked for again it
    // comes back empty. Only the objects that were given one are asked, so that no
    // interface is made just to be deleted.
    for (auto entry = _objectsWithInterface.begin(); entry != _objectsWithInterface.end();)
    {
        QObject *pointerObject = entry.value();
        if (pointerObject == nullptr)
        {
            entry = _objectsWithInterface.erase(entry);
            continue;
        }
        ++entry;
        if (!_isCovered(pointerObject))
            continue;
        QAccessibleInterface *pointerInterface = QAccessible::queryAccessibleInterface(pointerObject);
        if (pointerInterface != nullptr && dynamic_cast<EmptyAccessibleInterface *>(pointerInterface) == nullptr)
            deleteAccessibleInterface(pointerInterface);
    }
}
