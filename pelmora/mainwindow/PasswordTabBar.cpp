#include "PasswordTabBar.h"

PasswordTabBar::PasswordTabBar(QWidget *pointerParent)
    : QTabBar(pointerParent)
    , _isLayoutDeferred(false)
{
}

void PasswordTabBar::setLayoutDeferred(bool isLayoutDeferred)
{
    _isLayoutDeferred = isLayoutDeferred;
    if (isLayoutDeferred || count() == 0)
        return;

    // Setting a text lays out the tabs again, now with their real sizes, and tells the
    // tab widget that the bar's size changed.
    setTabText(0, tabText(0));
    updateGeometry();
}

QSize PasswordTabBar::tabSizeHint(int index) const
{
    if (_isLayoutDeferred)
        return QSize();
    return QTabBar::tabSizeHint(index);
}

QSize PasswordTabBar::minimumTabSizeHint(int index) const
{
    // Qt's own elides the tab's text first, for every tab of every pass.
    if (_isLayoutDeferred)
        return QSize();
    return QTabBar::minimumTabSizeHint(index);
}
