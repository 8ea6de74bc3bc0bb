#ifndef PASSWORD_TAB_BAR_H
#define PASSWORD_TAB_BAR_H

#include <QTabBar>

class QToolButton;

// The tab bar of the password tabs, which holds the tabs around those in view. Qt lays
// out every tab again for each tab added or removed; while the layout is deferred those
// passes measure nothing, and one real layout follows.
class PasswordTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit PasswordTabBar(QWidget *pointerParent = nullptr);

    void setLayoutDeferred(bool isLayoutDeferred);
    // Steps the bar with its own scroll buttons, as clicks would, until the tab starts at
    // x, or as near as the steps come, then scrolls it the pixels left over as a touch
    // pad would.
    void scrollTabTo(int tabIndex, int x);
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

protected:
    void initStyleOption(QStyleOptionTab *pointerOption, int tabIndex) const override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent *pointerEvent) override;
    void mouseReleaseEvent(QMouseEvent *pointerEvent) override;
    void wheelEvent(QWheelEvent *pointerEvent) override;
    void resizeEvent(QResizeEvent *pointerEvent) override;
    void showEvent(QShowEvent *pointerEvent) override;
    void hideEvent(QHideEvent *pointerEvent) override;

private:
    void _stepTowards(int tabIndex, int x);
    void _scrollBy(int dx);

    bool _isLayoutDeferred;
    bool _isTabPressed;
    QToolButton *_pointerScrollLeftButton;
    QToolButton *_pointerScrollRightButton;
};

#endif
