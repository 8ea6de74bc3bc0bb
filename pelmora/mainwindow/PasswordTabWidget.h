#ifndef PASSWORD_TAB_WIDGET_H
#define PASSWORD_TAB_WIDGET_H

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QStyleOptionTabWidgetFrame;
class PasswordTabBar;
class PasswordTable;
class PasswordTablePage;

// The password tabs of the content editor, drawn and laid out as a tab widget of Qt's
// own: each tab holds a PasswordTablePage, which builds its table when first needed.
// A vault may hold over a hundred thousand tabs, and Qt's tab bar takes a time that
// grows with its tab count for each tab added or removed: the bar holds only the tabs
// around those in view, and the current one while the view is near it, and takes in
// more as the user scrolls.
//
// Every tab has its page from addTab() on: a PasswordTablePage, which is no widget and
// holds the tab's records. Its widget and table are built when the tab is first shown,
// or when getTable() or the page's own getTable() asks for them, and no sooner: only
// then does the tab reach the widget tree and the accessibility tree. getPage() never
// builds anything: reading or writing a tab's records through its page costs no widget.
// The tables of the tabs shown longest ago are released beyond a few, so that what the
// user has looked at does not pile up.
class PasswordTabWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(bool movable READ isMovable WRITE setMovable)

public:
    explicit PasswordTabWidget(QWidget *pointerParent = nullptr);
    ~PasswordTabWidget() override;

    int count() const;
    // -1 without tabs.
    int currentIndex() const;
    // An index without a tab is ignored.
    void setCurrentIndex(int tabIndex);
    // A new page for addTab(), without a parent: the tab widget owns and deletes it.
    PasswordTablePage *createPage();
    // Appends a tab, which takes the page over; the first tab becomes current.
    int addTab(PasswordTablePage *pointerPage, const QString &text);
    // Removes and deletes the tab's page.
    void removeTab(int tabIndex);
    // Removes and deletes every tab; currentChanged() is emitted once, with -1.
    void removeAllTabs();
    void moveTab(int fromTabIndex, int toTabIndex);
    QString tabText(int tabIndex) const;
    void setTabText(int tabIndex, const QString &text);
    bool isMovable() const;
    void setMovable(bool isMovable);

    // nullptr for an index without a tab.
    PasswordTablePage *getPage(int tabIndex) const;
    // -1 for a page of no tab.
    int indexOf(const PasswordTablePage *pointerPage) const;
    // The tab's table, built now if it was not yet; nullptr for an index without a tab.
    PasswordTable *getTable(int tabIndex) const;
    PasswordTable *getCurrentTable() const;
    // Makes current the tab whose page holds this table.
    void setCurrentTable(PasswordTable *pointerTable);
    // Tabs added or removed while deferred reach the bar once, when the deferral ends.
    void setTabsLayoutDeferred(bool isLayoutDeferred);
    // Under the lock the tabs show no name and the tables no record, tabs added or
    // tables built meanwhile included; the names and records stay here and in the pages,
    // and come back with the tab bar's view as it was.
    void hideContent();
    void showContent();

    // The bar, whose tab i is tab getFirstShownTab() + i. Its current tab is the current
    // one unless getTabBar()->isCurrentTabOutside().
    PasswordTabBar *getTabBar() const;
    int getFirstShownTab() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int tabIndex);
    void tabMoved(int fromTabIndex, int toTabIndex);

protected:
    bool event(QEvent *pointerEvent) override;
    bool eventFilter(QObject *pointerWatched, QEvent *pointerEvent) override;
    void paintEvent(QPaintEvent *pointerEvent) override;
    void resizeEvent(QResizeEvent *pointerEvent) override;
    void showEvent(QShowEvent *pointerEvent) override;
    void changeEvent(QEvent *pointerEvent) override;
    void keyPressEvent(QKeyEvent *pointerEvent) override;

private:
    struct Tab
    {
        QString text;
        PasswordTablePage *pointerPage;
    };

    QWidget *_createPageArea();
    void _initFrameOption(QStyleOptionTabWidgetFrame *pointerOption) const;
    void _layOut();
    QSize _getSizeFromContents(const QSize &pageSize, const QSize &tabBarSize) const;
    bool _isShown(int tabIndex) const;
    int _getShownEnd() const;
    void _makeCurrent(int tabIndex);
    void _showPage(int tabIndex);
    void _showTabs(int startTabIndex, int endTabIndex, bool isViewKept);
    void _showTabsAround(int lowTabIndex, int highTabIndex, bool isViewKept);
    void _refillTabBar(int startTabIndex, int endTabIndex);
    // The bar's tabs again, after a move across them, with the view kept while the
    // current tab is outside the bar.
    void _refillTabBarInPlace();
    // Makes the bar's current tab the current one, or marks it outside the bar.
    void _setTabBarCurrentIndex();
    // What the bar shows of the tab's name.
    QString _getTabBarText(int tabIndex) const;
    void _setTabBarTexts();
    // Keeps the tabs around those in view in the bar, and the current tab while near.
    void _holdTabsAroundView();
    void _restoreTabBarView();
    void _notePageTableBuilt(PasswordTablePage *pointerPage, PasswordTable *pointerTable);
    // The tables of the pages left behind longest go beyond KEPT_TABLES_COUNT.
    void _releaseTablesLeftBehind(PasswordTablePage *pointerShownPage);
    void _slotTabBarCurrentTabNeeded();
    void _slotTabBarCurrentChanged(int shownTabIndex);
    void _slotTabBarTabMoved(int fromShownTabIndex, int toShownTabIndex);

    QList<Tab> _tabs;
    int _currentIndex;
    int _firstShownTab;
    bool _isLayoutDeferred;
    bool _isTabBarChanging;
    PasswordTabBar *_pointerTabBar;
    // Shows the widget of the current page over its whole area. Qt's stacked layout
    // walks every page ever shown at each change of page; this area shows one and hides
    // another. The widgets of the pages whose table is built stay here.
    QWidget *_pointerPageArea;
    QPointer<PasswordTablePage> _pointerShownPage;
    // The pages whose table is built, the one shown last at the end.
    QList<QPointer<PasswordTablePage>> _builtPages;
    bool _isContentHidden;
    // The tab at the left of the bar's view when the content was hidden, and where it
    // stood; -1 when no view waits to come back.
    int _viewAnchorTabIndex;
    int _viewAnchorX;
    QRect _panelRect;
};

#endif
