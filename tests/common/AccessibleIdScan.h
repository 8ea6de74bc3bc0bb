#ifndef ACCESSIBLE_ID_SCAN_H
#define ACCESSIBLE_ID_SCAN_H

// Header only: what an assistive technology reads of the window and presses in it, by
// walking the tree from an interface or by counting Qt's accessibility ids upwards.

#include <QAccessible>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

#include "VaultContent.h"

// Every tab name and record text of these tabs.
inline QStringList secretsOf(const QList<VaultTab> &tabs)
{
    QStringList secrets;
    for (const VaultTab &tab : tabs)
    {
        secrets.append(tab.name);
        for (const QStringList &record : tab.records)
        {
            for (const QString &field : record)
            {
                if (!field.isEmpty())
                    secrets.append(field);
            }
        }
    }
    return secrets;
}

// The first text that holds a tab name or a record text of these tabs, or a null string.
inline QString firstSecretIn(const QStringList &texts, const QList<VaultTab> &tabs)
{
    const QStringList secrets = secretsOf(tabs);
    const auto found = std::find_if(texts.cbegin(), texts.cend(),
                                    [&secrets](const QString &text) {
                                        return std::any_of(secrets.cbegin(), secrets.cend(), [&text](const QString &secret) { return text.contains(secret); });
                                    });
    return found == texts.cend() ? QString() : *found;
}

inline bool isAnySecretIn(const QStringList &texts, const QList<VaultTab> &tabs = VaultContent::sampleTabs())
{
    return !firstSecretIn(texts, tabs).isNull();
}

// What assistive technology reads of the interface and of everything reachable below
// it, with the ids it could keep to ask for each again.
inline void readAccessibleTree(QAccessibleInterface *pointerInterface, QStringList &texts, QSet<QAccessible::Id> &ids)
{
    if (pointerInterface == nullptr || !pointerInterface->isValid())
        return;
    const QAccessible::Id id = QAccessible::uniqueId(pointerInterface);
    if (ids.contains(id))
        return;
    ids.insert(id);
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        texts.append(pointerInterface->text(kind));
    if (QAccessibleTextInterface *pointerText = pointerInterface->textInterface())
        texts.append(pointerText->text(0, pointerText->characterCount()));
    for (int index = 0; index < pointerInterface->childCount(); index++)
        readAccessibleTree(pointerInterface->child(index), texts, ids);
}

// Qt's accessibility ids are handed out upwards from here.
inline constexpr QAccessible::Id FIRST_ACCESSIBLE_ID = QAccessible::Id(INT_MAX) + 1;

// The ids of every interface that Qt has handed out an id for and still answers, and of
// everything reachable below each: what an assistive technology reaches by counting the
// ids upwards.
inline QList<QAccessible::Id> everyAccessibleId()
{
    // A new interface takes an id past every one handed out before.
    QWidget probe;
    const QAccessible::Id endId = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    QSet<QAccessible::Id> ids;
    QStringList texts;
    for (QAccessible::Id id = FIRST_ACCESSIBLE_ID; id < endId; id++)
        readAccessibleTree(QAccessible::accessibleInterface(id), texts, ids);
    return ids.values();
}

inline QStringList textsOf(const QList<QAccessible::Id> &ids)
{
    QStringList texts;
    for (QAccessible::Id id : ids)
    {
        QSet<QAccessible::Id> readIds;
        readAccessibleTree(QAccessible::accessibleInterface(id), texts, readIds);
    }
    return texts;
}

// Every action of every interface but those of the given page, as a reader would press
// them; an interface gone meanwhile is passed.
inline void pressEveryAction(const QList<QAccessible::Id> &ids, const QWidget *pointerSparedPage)
{
    for (QAccessible::Id id : ids)
    {
        QAccessibleInterface *pointerInterface = QAccessible::accessibleInterface(id);
        if (pointerInterface == nullptr || pointerInterface->actionInterface() == nullptr)
            continue;
        const QWidget *pointerWidget = qobject_cast<const QWidget *>(pointerInterface->object());
        if (pointerWidget != nullptr && (pointerWidget == pointerSparedPage || pointerSparedPage->isAncestorOf(pointerWidget)))
            continue;
        for (const QString &actionName : pointerInterface->actionInterface()->actionNames())
        {
            pointerInterface = QAccessible::accessibleInterface(id);
            if (pointerInterface != nullptr && pointerInterface->actionInterface() != nullptr)
                pointerInterface->actionInterface()->doAction(actionName);
        }
    }
}

// As a screen reader's press of the control: nothing when it offers no action.
inline void pressThroughAccessibility(QWidget *pointerWidget)
{
    QAccessibleInterface *pointerInterface = QAccessible::queryAccessibleInterface(pointerWidget);
    if (pointerInterface != nullptr && pointerInterface->actionInterface() != nullptr)
        pointerInterface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Returns once the event loop has run what a press scheduled at once (a message box is
// pushed from a 0 ms single shot): a later 0 ms single shot fires after it.
inline bool passScheduledWork()
{
    bool isPassed = false;
    QTimer::singleShot(0, [&isPassed]() { isPassed = true; });
    return QTest::qWaitFor([&isPassed]() { return isPassed; }, 30000);
}

#endif
