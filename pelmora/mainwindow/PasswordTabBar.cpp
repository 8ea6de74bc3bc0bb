#include "PasswordTabBar.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QWheelEvent>

PasswordTabBar::PasswordTabBar(QWidget *pointerParent)
    : QTabBar(pointerParent)
    , _isLayoutDeferred(false)
    , _isTabPressed(false)
    , _pointerScrollLeftButton(findChild<QToolButton *>(QStringLiteral("ScrollLeftButton")))
    , _pointerScrollRightButton(findChild<QToolButton *>(QStringLiteral("ScrollRightButton")))
{
    // Connected after the bar's own scrolling, so the new view is in place.
    connect(_pointerScrollLeftButton, &QToolButton::clicked, this, &PasswordTabBar::viewChanged);
    connect(_pointerScrollRightButton, &QToolButton::clicked, this, &PasswordTabBar::viewChanged);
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

void PasswordTabBar::scrollTabTo(int tabIndex, int x)
{
    // The steps one way align a tab on the left, those of the other way on the right: a
    // place that the first way steps over is found on the way back.
    _stepTowards(tabIndex, x);
    _stepTowards(tabIndex, x);
    // A touch pad scrolls the bar by pixels, to places that no step reaches.
    _scrollBy(x - tabRect(tabIndex).left());
}

void PasswordTabBar::_scrollBy(int dx)
{
    if (dx == 0)
        return;
    const QPointingDevice touchPad(QStringLiteral("tab bar scrolling"), 0, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                                   QInputDevice::Capability::Position | QInputDevice::Capability::PixelScroll, 1, 0);
    const QPointF position = QRectF(rect()).center();
    QWheelEvent event(position, mapToGlobal(position), QPoint(dx, 0), QPoint(dx, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                      Qt::MouseEventNotSynthesized, &touchPad);
    QTabBar::wheelEvent(&event);
}

void PasswordTabBar::_stepTowards(int tabIndex, int x)
{
    const bool isViewMovingRight = tabRect(tabIndex).left() > x;
    QToolButton *pointerButton = isViewMovingRight ? _pointerScrollRightButton : _pointerScrollLeftButton;
    for (int left = tabRect(tabIndex).left(); left != x && (left > x) == isViewMovingRight;)
    {
        pointerButton->click();
        const int newLeft = tabRect(tabIndex).left();
        if (newLeft == left)
            return;
        left = newLeft;
    }
}

int PasswordTabBar::getFirstTabInView() const
{
    for (int tabIndex = 0; tabIndex < count(); tabIndex++)
    {
        if (tabRect(tabIndex).right() >= 0)
            return tabIndex;
    }
    return count() - 1;
}

int PasswordTabBar::getLastTabInView() const
{
    for (int tabIndex = count() - 1; tabIndex >= 0; tabIndex--)
    {
        if (tabRect(tabIndex).left() < width())
            return tabIndex;
    }
    return count() > 0 ? 0 : -1;
}

bool PasswordTabBar::isTabPressed() const
{
    return _isTabPressed;
}

void PasswordTabBar::releaseTab()
{
    if (!_isTabPressed)
        return;
    _isTabPressed = false;
    const QPointF position(-1, -1);
    QMouseEvent event(QEvent::MouseButtonRelease, position, mapToGlobal(position), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QTabBar::mouseReleaseEvent(&event);
}

void PasswordTabBar::initStyleOption(QStyleOptionTab *pointerOption, int tabIndex) const
{
    QTabBar::initStyleOption(pointerOption, tabIndex);
    // Qt's bar marks its tabs so only inside Qt's tab widget; this bar always stands on
    // the frame of the password tabs.
    pointerOption->features |= QStyleOptionTab::HasFrame;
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

void PasswordTabBar::mousePressEvent(QMouseEvent *pointerEvent)
{
    // Set first: the press makes the tab current, and a tab made current may change
    // the tabs the bar holds.
    _isTabPressed = pointerEvent->button() == Qt::LeftButton && tabAt(pointerEvent->position().toPoint()) >= 0;
    QTabBar::mousePressEvent(pointerEvent);
}

void PasswordTabBar::mouseReleaseEvent(QMouseEvent *pointerEvent)
{
    QTabBar::mouseReleaseEvent(pointerEvent);
    if (pointerEvent->button() != Qt::LeftButton || !_isTabPressed)
        return;
    _isTabPressed = false;
    emit viewChanged();
}

void PasswordTabBar::wheelEvent(QWheelEvent *pointerEvent)
{
    QTabBar::wheelEvent(pointerEvent);
    emit viewChanged();
}

void PasswordTabBar::resizeEvent(QResizeEvent *pointerEvent)
{
    QTabBar::resizeEvent(pointerEvent);
    emit viewChanged();
}

void PasswordTabBar::showEvent(QShowEvent *pointerEvent)
{
    QTabBar::showEvent(pointerEvent);
    emit viewChanged();
}

void PasswordTabBar::hideEvent(QHideEvent *pointerEvent)
{
    // A bar hidden under a held button never sees its release.
    releaseTab();
    QTabBar::hideEvent(pointerEvent);
}
