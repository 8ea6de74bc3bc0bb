#ifndef PASSWORD_TABLE_TAB_MENU_H
#define PASSWORD_TABLE_TAB_MENU_H

#include <QMenu>
#include <QModelIndex>

class QTableView;
class PasswordTabWidget;

// A submenu of a table's row menu that lists the tabs a row can go into. A vault may hold
// over a hundred thousand tabs: as long as the tabs fit one column of the screen, each is
// an entry of its own, as in any menu; beyond that, the menu holds one scrolling list of
// them, which reads the names of the rows in view alone and lays out all its rows in one
// pass of a few nanoseconds each, so that it opens within a frame at any count. Either
// way, choosing a tab triggers an action of the menu whose data is the tab's index, and
// closes the menus.
class PasswordTableTabMenu : public QMenu
{
    Q_OBJECT

public:
    // The role under which each row of the list holds its tab index.
    static constexpr int TAB_INDEX_ROLE = Qt::UserRole;

    explicit PasswordTableTabMenu(QWidget *pointerParent = nullptr);

    // Lists the tabs of the tab widget in tab order, but the excluded one (-1 for none);
    // called when the menu is about to show, so that it names the tabs as they are then.
    void listTabs(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex);
    // The list of the tabs, a table of one column; nullptr while the tabs are entries of
    // their own.
    QTableView *getTabList() const;

    // A tab's name as its tab text gives it: the bar takes '&' as a mnemonic marker, so
    // the text holds the name with '&' doubled.
    static QString getTabName(const QString &tabText);

protected:
    bool eventFilter(QObject *pointerWatched, QEvent *pointerEvent) override;

private slots:
    void _slotTabListClicked(const QModelIndex &index);

private:
    // Entries of their own for these tabs when they all fit one column of the screen.
    bool _addTabEntries(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex, int entriesCount);
    void _addTabList(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex, int entriesCount);
    void _chooseTab(const QModelIndex &index);
    // What choosing an entry of a menu closes: this menu and those it was opened from.
    static void _closeMenus();

    QTableView *_pointerTabList;
};

#endif
