#ifndef PASSWORD_TAB_BAR_H
#define PASSWORD_TAB_BAR_H

#include <QTabBar>

class QToolButton;

// The tab bar of the password tabs, which holds the tabs around those in view. Qt lays
// out every tab again for each tab added, removed or renamed; while the layout is
// deferred no such pass is made, and one real layout follows. Far from the view, the current tab
// of the password tabs may be none of the bar's: Qt's bar then keeps a current tab of its
// own, at the end of the tabs it holds that is nearest the current one, drawn as any
// other, and the keys and the wheel that step from it wait until the current tab is in.
class PasswordTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit PasswordTabBar(QWidget *pointerParent = nullptr);

    void setLayoutDeferred(bool isLayoutDeferred);
    // Scrolls the bar by pixels, as a touch pad would, until the tab starts at x, or as
    // near as the ends of the bar allow.
    void scrollTabTo(int tabIndex, int x);
    // Whether the current tab of the password tabs is none of the bar's tabs.
    void setCurrentTabOutside(bool isCurrentTabOutside);
    bool isCurrentTabOutside() const;
    // The first and the last tab at least partly in view; -1 without tabs.
    int getFirstTabInView() const;
    int getLastTabInView() const;
    // While a button is held on a tab, Qt's bar keeps the index of the tab pressed: the
    // tabs should stay as they are until the release.
    bool isTabPressed() const;
    // Forgets the tab pressed, as a release away from the tabs would, before tabs are
    // added or removed under the held button.
    void releaseTab();

signals:
    // The tabs in view may have changed: the bar scrolled, was resized or shown, or a tab
    // was released.
    void viewChanged();
    // A key or a mouse wheel is about to move from the current tab, which is outside the
    // bar: it should be taken in first.
    void currentTabNeeded();

protected:
    void initStyleOption(QStyleOptionTab *pointerOption, int tabIndex) const override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent *pointerEvent) override;
    void mouseReleaseEvent(QMouseEvent *pointerEvent) override;
    void keyPressEvent(QKeyEvent *pointerEvent) override;
    void wheelEvent(QWheelEvent *pointerEvent) override;
    void resizeEvent(QResizeEvent *pointerEvent) override;
    void showEvent(QShowEvent *pointerEvent) override;
    void hideEvent(QHideEvent *pointerEvent) override;

private:
    QToolButton *_findScrollButton(const char *pointerObjectName);
    void _scrollBy(int dx);
    bool _isNearView(int tabIndex) const;

    bool _isLayoutDeferred;
    bool _isVisibleWhileDeferred;
    bool _isTabPressed;
    bool _isCurrentTabOutside;
    QToolButton *_pointerScrollLeftButton;
    QToolButton *_pointerScrollRightButton;
};

#endif
