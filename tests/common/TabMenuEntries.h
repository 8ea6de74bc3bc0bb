#ifndef TAB_MENU_ENTRIES_H
#define TAB_MENU_ENTRIES_H

// Header only: it needs the window library, which the service tests do not link.
//
// The submenus of a table's row menu that list the tabs ("Duplicate row into tab...",
// "Move row to tab..."), read and chosen from as a user does, whichever form they take:
// a few tabs are entries of their own, many are the rows of one list.
//
//     const QList<TabMenuEntry> entries = shownTabMenuEntries(pointerTable->actions().at(3)->menu());
//     QCOMPARE(entries.at(0), (TabMenuEntry{"Mail", 0}));
//     chooseTabMenuEntry(pointerTable->actions().at(3)->menu(), 2);

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QTableView>
#include <QTest>

#include "PasswordTableTabMenu.h"
#include "ShownText.h"

struct TabMenuEntry
{
    QString text;
    int tabIndex;

    bool operator==(const TabMenuEntry &other) const { return text == other.text && tabIndex == other.tabIndex; }
};

inline char *toString(const TabMenuEntry &entry)
{
    return QTest::toString(QString("%1 (tab %2)").arg(entry.text).arg(entry.tabIndex));
}

// The entries as the menu shows them once opened: the text shown and the tab index.
inline QList<TabMenuEntry> shownTabMenuEntries(QMenu *pointerMenu)
{
    pointerMenu->popup(QPoint(0, 0));
    QList<TabMenuEntry> entries;
    const PasswordTableTabMenu *pointerTabMenu = qobject_cast<const PasswordTableTabMenu *>(pointerMenu);
    if (pointerTabMenu != nullptr && pointerTabMenu->getTabList() != nullptr)
    {
        const QAbstractItemModel *pointerModel = pointerTabMenu->getTabList()->model();
        for (int row = 0; row < pointerModel->rowCount(); row++)
        {
            const QModelIndex index = pointerModel->index(row, 0);
            entries.append({index.data().toString(), index.data(PasswordTableTabMenu::TAB_INDEX_ROLE).toInt()});
        }
    }
    else
    {
        for (const QAction *pointerAction : pointerMenu->actions())
            entries.append({shownMnemonicText(pointerAction->text()), pointerAction->data().toInt()});
    }
    pointerMenu->hide();
    return entries;
}

// Opens the menu and chooses the entry of the tab: a click on an entry of its own, the
// Return key on the row of a list. False when the menu does not list the tab.
inline bool chooseTabMenuEntry(QMenu *pointerMenu, int tabIndex)
{
    pointerMenu->popup(QPoint(0, 0));
    const PasswordTableTabMenu *pointerTabMenu = qobject_cast<const PasswordTableTabMenu *>(pointerMenu);
    if (pointerTabMenu != nullptr && pointerTabMenu->getTabList() != nullptr)
    {
        QTableView *pointerList = pointerTabMenu->getTabList();
        const QAbstractItemModel *pointerModel = pointerList->model();
        for (int row = 0; row < pointerModel->rowCount(); row++)
        {
            const QModelIndex index = pointerModel->index(row, 0);
            if (index.data(PasswordTableTabMenu::TAB_INDEX_ROLE).toInt() != tabIndex)
                continue;
            pointerList->setCurrentIndex(index);
            QTest::keyClick(pointerList, Qt::Key_Return);
            return !pointerMenu->isVisible();
        }
    }
    else
    {
        for (QAction *pointerAction : pointerMenu->actions())
        {
            if (pointerAction->data().toInt() != tabIndex)
                continue;
            QTest::mouseClick(pointerMenu, Qt::LeftButton, Qt::NoModifier, pointerMenu->actionGeometry(pointerAction).center());
            return !pointerMenu->isVisible();
        }
    }
    pointerMenu->hide();
    return false;
}

#endif
