#include "PasswordTabBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QWheelEvent>

PasswordTabBar::PasswordTabBar(QWidget *pointerParent)
    : QTabBar(pointerParent)
    , _isLayoutDeferred(false)
    , _isVisibleWhileDeferred(false)
    , _isTabPressed(false)
    , _isCurrentTabOutside(false)
    , _pointerScrollLeftButton(_findScrollButton("ScrollLeftButton"))
    , _pointerScrollRightButton(_findScrollButton("ScrollRightButton"))
{
    // Connected after the bar's own scrolling, so the new view is in place.
    connect(_pointerScrollLeftButton, &QToolButton::clicked, this, &PasswordTabBar::viewChanged);
    connect(_pointerScrollRightButton, &QToolButton::clicked, this, &PasswordTabBar::viewChanged);
}

QToolButton *PasswordTabBar::_findScrollButton(const char *pointerObjectName)
{
    // Without its scroll buttons the bar would never learn that the view moved, and
    // would never take in the tabs beyond: a Qt that names them otherwise must not pass.
    QToolButton *pointerButton = findChild<QToolButton *>(QLatin1String(pointerObjectName), Qt::FindDirectChildrenOnly);
    if (pointerButton == nullptr)
        qFatal("PasswordTabBar: Qt's tab bar has no scroll button named %s", pointerObjectName);
    return pointerButton;
}

void PasswordTabBar::setLayoutDeferred(bool isLayoutDeferred)
{
    if (isLayoutDeferred == _isLayoutDeferred)
        return;
    _isLayoutDeferred = isLayoutDeferred;
    // Qt's bar lays its tabs out at each tab added, removed or renamed only while it is
    // visible: marked hidden meanwhile, with nothing else of a hide, it leaves that to
    // the one real layout below.
    if (isLayoutDeferred)
    {
        _isVisibleWhileDeferred = testAttribute(Qt::WA_WState_Visible);
        setAttribute(Qt::WA_WState_Visible, false);
        return;
    }
    setAttribute(Qt::WA_WState_Visible, _isVisibleWhileDeferred);
    update();
    if (count() == 0)
        return;

    // Setting a text lays out the tabs again, now with their real sizes, and tells the
    // tab widget that the bar's size changed.
    setTabText(0, tabText(0));
    updateGeometry();
}

void PasswordTabBar::scrollTabTo(int tabIndex, int x)
{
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

void PasswordTabBar::setCurrentTabOutside(bool isCurrentTabOutside)
{
    if (isCurrentTabOutside == _isCurrentTabOutside)
        return;
    _isCurrentTabOutside = isCurrentTabOutside;
    update();
}

bool PasswordTabBar::isCurrentTabOutside() const
{
    return _isCurrentTabOutside;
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

bool PasswordTabBar::_isNearView(int tabIndex) const
{
    // A bar's width on each side: tabs sliding in a drag are drawn from there.
    const QRect tabRectangle = tabRect(tabIndex);
    return tabRectangle.right() >= -width() && tabRectangle.left() < 2 * width();
}

void PasswordTabBar::initStyleOption(QStyleOptionTab *pointerOption, int tabIndex) const
{
    // Qt's bar asks for the option of every tab it holds at each repaint, and Qt's own
    // elides the tab's text: a tab far from the view, never drawn, gets a bare option.
    if (tabIndex != currentIndex() && !_isNearView(tabIndex))
    {
        pointerOption->initFrom(this);
        pointerOption->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        pointerOption->rect = tabRect(tabIndex);
        pointerOption->shape = shape();
        pointerOption->documentMode = documentMode();
        pointerOption->tabIndex = tabIndex;
    }
    else
    {
        QTabBar::initStyleOption(pointerOption, tabIndex);
    }
    // Qt's bar marks its tabs so only inside Qt's tab widget; this bar always stands on
    // the frame of the password tabs.
    pointerOption->features |= QStyleOptionTab::HasFrame;
    if (!_isCurrentTabOutside)
        return;
    pointerOption->selectedPosition = QStyleOptionTab::NotAdjacent;
    if (tabIndex == currentIndex())
        pointerOption->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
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

void PasswordTabBar::keyPressEvent(QKeyEvent *pointerEvent)
{
    // Qt's bar steps from its own current tab.
    const bool isSteppingKey = pointerEvent->key() == Qt::Key_Left || pointerEvent->key() == Qt::Key_Right;
    if (_isCurrentTabOutside && isSteppingKey)
        emit currentTabNeeded();
    QTabBar::keyPressEvent(pointerEvent);
}

void PasswordTabBar::wheelEvent(QWheelEvent *pointerEvent)
{
    // A wheel without pixel steps makes the next tab current, as the arrow keys do; a
    // touch pad only scrolls.
    const bool isStepping = !pointerEvent->device()->capabilities().testFlag(QInputDevice::Capability::PixelScroll);
    if (_isCurrentTabOutside && isStepping)
        emit currentTabNeeded();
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
