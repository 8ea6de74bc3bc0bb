#ifndef PASSWORD_TAB_WIDGET_H
#define PASSWORD_TAB_WIDGET_H

#include <QTabWidget>

class PasswordTabBar;
class PasswordTable;
class PasswordTablePage;

// The password tabs of the content editor: each tab holds a PasswordTablePage, which
// builds its table when first needed.
class PasswordTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit PasswordTabWidget(QWidget *pointerParent = nullptr);

    // nullptr for an index without a tab.
    PasswordTablePage *getPage(int tabIndex) const;
    // The tab's table, built now if it was not yet; nullptr for an index without a tab.
    PasswordTable *getTable(int tabIndex) const;
    PasswordTable *getCurrentTable() const;
    // Makes current the tab whose page holds this table.
    void setCurrentTable(PasswordTable *pointerTable);
    // Tabs added or removed while deferred are laid out once, when the deferral ends.
    void setTabsLayoutDeferred(bool isLayoutDeferred);
    // Removes and deletes every tab; currentChanged() is emitted once, with -1.
    void removeAllTabs();

private:
    PasswordTabBar *_pointerTabBar;
};

#endif
