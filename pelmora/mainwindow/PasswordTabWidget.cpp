/*
 * Shows the password tabs as a tab widget whose bar holds only a window of them. _tabs keeps every
 * tab's text and page, and the bar's tab i stands for tab _firstShownTab + i, so every index
 * passed to or from the bar is shifted by _firstShownTab. Changes that touch the window go to the
 * bar, others only to _tabs; afterwards _holdTabsAroundView, also run at each viewChanged of the
 * bar, moves, widens or narrows the window so that spare tabs stay on both sides of the view.
 * While the widget changes the bar itself, _isTabBarChanging is set so that the bar's
 * currentChanged and tabMoved are not taken as the user's. Only the page on screen sits in the
 * page area, and only the tables of the pages shown last stay built.
 */
#include "PasswordTabWidget.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include "PasswordTabBar.h"
#include "PasswordTablePage.h"

namespace
{
    // Tabs the bar holds beyond those in view on each side when it takes tabs in. Each
    // tab added to or removed from Qt's bar still walks all the tabs it holds, and a
    // repaint and a walk of the accessibility tree visit each of them.
    const int SPARE_TABS_COUNT = 128;
    // Fewer spare tabs than this on one side and the bar takes in more.
    const int FEWEST_SPARE_TABS_COUNT = 48;
    // More than this on one side and the bar lets some go.
    const int MOST_SPARE_TABS_COUNT = 2 * SPARE_TABS_COUNT;
    // The current tab stays in the bar while it is at most this many tabs from the view;
    // further, the bar holds the tabs around the view alone. So the bar never holds
    // more than those in view and 2 * MOST_SPARE_TABS_COUNT + CURRENT_TAB_REACH_COUNT.
    const int CURRENT_TAB_REACH_COUNT = SPARE_TABS_COUNT;
    // Tabs appended one by one reach the bar while it holds fewer than this, or when the
    // view nears the bar's end; further ones come in as they are scrolled to.
    const int MOST_APPENDED_TABS_COUNT = 4 * SPARE_TABS_COUNT;
    // Tables kept built, the current one's included: going back and forth between a few
    // tabs builds nothing, and walking through thousands keeps no more than these.
    const int KEPT_TABLES_COUNT = 8;
}

PasswordTabWidget::PasswordTabWidget(QWidget *pointerParent)
    : QWidget(pointerParent)
    , _currentIndex(-1)
    , _firstShownTab(0)
    , _isLayoutDeferred(false)
    , _isTabBarChanging(false)
    , _pointerTabBar(new PasswordTabBar(this))
    , _pointerPageArea(_createPageArea())
    , _isContentHidden(false)
    , _viewAnchorTabIndex(-1)
    , _viewAnchorX(0)
{
    // Set up as Qt's tab widget sets up its bar, so that it looks and behaves the same.
    _pointerTabBar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    // The frame drawn in paintEvent stands under the bar, so the bar draws no base line of its
    // own.
    _pointerTabBar->setDrawBase(false);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::TabWidget));
    setFocusPolicy(Qt::TabFocus);
    // Focus given to the widget goes to the bar, where the arrow keys step through the tabs.
    setFocusProxy(_pointerTabBar);
    // A tab the user makes current or drags in the bar reaches the tab list through these two
    // slots; a change made by this widget is filtered out there by _isTabBarChanging.
    connect(_pointerTabBar, &QTabBar::currentChanged, this, &PasswordTabWidget::_slotTabBarCurrentChanged);
    connect(_pointerTabBar, &QTabBar::tabMoved, this, &PasswordTabWidget::_slotTabBarTabMoved);
    connect(_pointerTabBar, &PasswordTabBar::viewChanged, this, &PasswordTabWidget::_holdTabsAroundView);
    connect(_pointerTabBar, &PasswordTabBar::currentTabNeeded, this, &PasswordTabWidget::_slotTabBarCurrentTabNeeded);
    // With no tabs yet, this places the bar, the frame and the page area from the style;
    // _currentIndex stays -1 until the first tab is added.
    _layOut();
}

PasswordTabWidget::~PasswordTabWidget()
{
    // The pages have no parent, so that removing one never searches a list of them all.
    for (const Tab &tab : qAsConst(_tabs))
        delete tab.pointerPage;
}

// The page area takes the object name Qt's tab widget gives its stack, and the event filter lets
// eventFilter resize the page on screen with it. removeAllTabs calls this again to replace the
// area.
QWidget *PasswordTabWidget::_createPageArea()
{
    QWidget *pointerPageArea = new QWidget(this);
    pointerPageArea->setObjectName(QStringLiteral("qt_tabwidget_stackedwidget"));
    pointerPageArea->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::TabWidget));
    pointerPageArea->installEventFilter(this);
    return pointerPageArea;
}

int PasswordTabWidget::count() const
{
    return _tabs.size();
}

int PasswordTabWidget::currentIndex() const
{
    return _currentIndex;
}

void PasswordTabWidget::setCurrentIndex(int tabIndex)
{
    // Out-of-range and already-current indexes do nothing.
    if (tabIndex < 0 || tabIndex >= count() || tabIndex == _currentIndex)
        return;
    // Going through the bar keeps the bar's current tab and this widget's in step; with layout
    // deferred, or the tab or the bar's real current tab outside the bar, _makeCurrent sets it
    // here and brings the bar round it.
    if (!_isLayoutDeferred && _isShown(tabIndex) && !_pointerTabBar->isCurrentTabOutside())
    {
        // The bar's signal makes it current, as a click on the tab would.
        _pointerTabBar->setCurrentIndex(tabIndex - _firstShownTab);
        return;
    }
    _makeCurrent(tabIndex);
}

PasswordTablePage *PasswordTabWidget::createPage()
{
    // Made a child of the page area; addTab takes it out again.
    return new PasswordTablePage(_pointerPageArea);
}

int PasswordTabWidget::addTab(PasswordTablePage *pointerPage, const QString &text)
{
    // A page made by createPage leaves the page area here: off screen, a page has no parent.
    if (pointerPage->parent() != nullptr)
        pointerPage->setParent(nullptr);
    _tabs.append({text, pointerPage});
    connect(pointerPage, &PasswordTablePage::tableBuilt, this,
            [this, pointerPage](PasswordTable *pointerTable) { _notePageTableBuilt(pointerPage, pointerTable); });
    // The table may be built before its tab is added.
    if (pointerPage->getBuiltTable() != nullptr)
        _notePageTableBuilt(pointerPage, pointerPage->getBuiltTable());
    const int tabIndex = count() - 1;

    // The tab enters the bar only when the bar's window already reaches the end and holds fewer
    // than MOST_APPENDED_TABS_COUNT. E.g. with tabs 0 to 511 held, tab 512 stays out, so appending
    // thousands keeps the bar short until _holdTabsAroundView finds the view near the end.
    if (!_isLayoutDeferred && _getShownEnd() == tabIndex && _pointerTabBar->count() < MOST_APPENDED_TABS_COUNT)
    {
        // Adding the first tab to Qt's bar makes it emit currentChanged; the flag keeps that from
        // reaching _makeCurrent, which the next lines call themselves.
        _isTabBarChanging = true;
        _pointerTabBar->addTab(_getTabBarText(tabIndex));
        _isTabBarChanging = false;
    }
    // The first tab becomes current at once; a later one leaves the current tab as it is and only
    // lets the window adjust.
    if (tabIndex == 0)
        _makeCurrent(0);
    else
        _holdTabsAroundView();
    return tabIndex;
}

void PasswordTabWidget::removeTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= count())
        return;

    // The tab leaves the list before the bar: _isShown and _getShownEnd use the bar's count, so
    // they still describe the window as it was.
    PasswordTablePage *pointerPage = _tabs.takeAt(tabIndex).pointerPage;
    if (!_isLayoutDeferred && _isShown(tabIndex))
    {
        _pointerTabBar->releaseTab();
        _isTabBarChanging = true;
        // Qt's bar may emit currentChanged as it removes its tab; the flag ignores it, and the
        // current index is settled below.
        _pointerTabBar->removeTab(tabIndex - _firstShownTab);
        _isTabBarChanging = false;
    }
    else if (tabIndex < _firstShownTab)
    {
        // A tab gone before the window moves each tab of the window one index down.
        _firstShownTab--;
    }

    if (tabIndex == _currentIndex)
    {
        // As Qt's bar does: the tab on the right becomes current, the one on the left at
        // the end.
        _currentIndex = -1;
        if (count() > 0)
            _makeCurrent(qMin(tabIndex, count() - 1));
        // Deleted only after the next page is on screen, so _showPage can still see whether the
        // focus stood on its widget and move it.
        delete pointerPage;
        if (count() == 0)
            emit currentChanged(-1);
        return;
    }
    delete pointerPage;
    if (tabIndex < _currentIndex)
    {
        // The bar, holding the current tab or not, has followed already.
        _currentIndex--;
        emit currentChanged(_currentIndex);
    }
    // A tab gone from the bar beside the view leaves the bar shorter there.
    _holdTabsAroundView();
}

void PasswordTabWidget::removeAllTabs()
{
    if (count() == 0)
        return;

    _pointerTabBar->releaseTab();
    _isTabBarChanging = true;
    // A deferred layout spares Qt's bar a layout of all its tabs after each removal.
    _pointerTabBar->setLayoutDeferred(true);
    while (_pointerTabBar->count() > 0)
        _pointerTabBar->removeTab(_pointerTabBar->count() - 1);
    // Back to the widget's own deferral, which may itself be on.
    _pointerTabBar->setLayoutDeferred(_isLayoutDeferred);
    _pointerTabBar->setCurrentTabOutside(false);
    _isTabBarChanging = false;
    // The list is copied so that the pages can be deleted after the old page area.
    const QList<Tab> oldTabs = _tabs;
    _tabs.clear();
    _builtPages.clear();
    _viewAnchorTabIndex = -1;
    _currentIndex = -1;
    _firstShownTab = 0;

    // Deleting the widgets shown one by one would search their parent's children for
    // each of them; a parent deletes its own children in one pass.
    QWidget *pointerOldPageArea = _pointerPageArea;
    _pointerPageArea = _createPageArea();
    _layOut();
    // A child created after its parent is shown stays hidden until shown, so the new area copies
    // the old one's visibility within this widget.
    _pointerPageArea->setVisible(pointerOldPageArea->isVisibleTo(this));
    delete pointerOldPageArea;
    for (const Tab &tab : oldTabs)
        delete tab.pointerPage;
    emit currentChanged(-1);
}

void PasswordTabWidget::moveTab(int fromTabIndex, int toTabIndex)
{
    // Out-of-range or equal indexes do nothing.
    if (fromTabIndex < 0 || fromTabIndex >= count() || toTabIndex < 0 || toTabIndex >= count() || fromTabIndex == toTabIndex)
        return;
    if (!_isLayoutDeferred && _isShown(fromTabIndex) && _isShown(toTabIndex) && !_pointerTabBar->isCurrentTabOutside())
    {
        // The bar's signal moves it here too, as a drag would.
        _pointerTabBar->moveTab(fromTabIndex - _firstShownTab, toTabIndex - _firstShownTab);
        return;
    }

    const int currentTabIndex = _currentIndex;
    _tabs.move(fromTabIndex, toTabIndex);
    // E.g. with tab 3 current, moving tab 1 to 5 shifts it to 2, moving tab 6 to 0 shifts it to 4,
    // and moving tab 3 itself to 5 makes it 5.
    if (currentTabIndex == fromTabIndex)
        _currentIndex = toTabIndex;
    else if (fromTabIndex < currentTabIndex && toTabIndex >= currentTabIndex)
        _currentIndex--;
    else if (fromTabIndex > currentTabIndex && toTabIndex <= currentTabIndex)
        _currentIndex++;
    // The move changes the window when the span it covers overlaps it: with the window at 100 to
    // 299, a move from 50 to 120 shifts tabs inside, while one from 0 to 50 leaves it as it was.
    const bool isShownTabMoved = qMax(fromTabIndex, toTabIndex) >= _firstShownTab && qMin(fromTabIndex, toTabIndex) < _getShownEnd();
    if (!_isLayoutDeferred && isShownTabMoved)
        _refillTabBarInPlace();
    // In the order of Qt's bar, which tells of a tab moved before its new current index.
    emit tabMoved(fromTabIndex, toTabIndex);
    if (_currentIndex != currentTabIndex)
        emit currentChanged(_currentIndex);
}

QString PasswordTabWidget::tabText(int tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= count())
        return QString();
    return _tabs.at(tabIndex).text;
}

void PasswordTabWidget::setTabText(int tabIndex, const QString &text)
{
    if (tabIndex < 0 || tabIndex >= count())
        return;
    _tabs[tabIndex].text = text;
    // A tab outside the bar gets its text there when it is taken in.
    if (!_isLayoutDeferred && _isShown(tabIndex))
        _pointerTabBar->setTabText(tabIndex - _firstShownTab, _getTabBarText(tabIndex));
}

bool PasswordTabWidget::isMovable() const
{
    return _pointerTabBar->isMovable();
}

void PasswordTabWidget::setMovable(bool isMovable)
{
    _pointerTabBar->setMovable(isMovable);
}

PasswordTablePage *PasswordTabWidget::getPage(int tabIndex) const
{
    if (tabIndex < 0 || tabIndex >= count())
        return nullptr;
    return _tabs.at(tabIndex).pointerPage;
}

int PasswordTabWidget::indexOf(const PasswordTablePage *pointerPage) const
{
    // Walks every tab; -1 when the page is none of them.
    for (int tabIndex = 0; tabIndex < count(); tabIndex++)
    {
        if (_tabs.at(tabIndex).pointerPage == pointerPage)
            return tabIndex;
    }
    return -1;
}

// A table built while the content is hidden starts hidden too. Each built page is noted so that
// hideContent and showContent reach its table and _releaseTablesLeftBehind counts it.
void PasswordTabWidget::_notePageTableBuilt(PasswordTablePage *pointerPage, PasswordTable *pointerTable)
{
    pointerTable->setTabWidget(this);
    if (_isContentHidden)
        pointerTable->hideRecords();
    _builtPages.append(pointerPage);
}

void PasswordTabWidget::_releaseTablesLeftBehind(PasswordTablePage *pointerShownPage)
{
    // _builtPages stays in the order the pages were last shown: deleted pages drop out, the page
    // now shown goes to the back, and pages at the front give up their tables until
    // KEPT_TABLES_COUNT remain. E.g. a ninth page shown releases the table of the page shown
    // longest ago.
    _builtPages.removeIf([](const QPointer<PasswordTablePage> &pointerPage) { return pointerPage.isNull(); });
    _builtPages.removeOne(pointerShownPage);
    _builtPages.append(pointerShownPage);
    while (_builtPages.size() > KEPT_TABLES_COUNT)
        _builtPages.takeFirst()->releaseTable();
}

PasswordTable *PasswordTabWidget::getTable(int tabIndex) const
{
    PasswordTablePage *pointerPage = getPage(tabIndex);
    if (pointerPage == nullptr)
        return nullptr;
    return pointerPage->getTable();
}

PasswordTable *PasswordTabWidget::getCurrentTable() const
{
    // With no tab, currentIndex is -1, getPage gives null, and so does this.
    return getTable(currentIndex());
}

void PasswordTabWidget::setCurrentTable(PasswordTable *pointerTable)
{
    for (int tabIndex = 0; tabIndex < count(); tabIndex++)
    {
        // Only built tables are compared: a table of no tab changes nothing.
        if (getPage(tabIndex)->getBuiltTable() == pointerTable)
        {
            setCurrentIndex(tabIndex);
            return;
        }
    }
}

void PasswordTabWidget::setTabsLayoutDeferred(bool isLayoutDeferred)
{
    // While deferred, changes go to the list alone and the bar is left as it was.
    _isLayoutDeferred = isLayoutDeferred;
    if (isLayoutDeferred)
        return;
    // The bar is refilled with SPARE_TABS_COUNT tabs on each side of the current one. E.g. of 1000
    // tabs with tab 500 current, it holds 372 to 628; with no current tab, 0 up to at most 127.
    _refillTabBar(qMax(0, _currentIndex - SPARE_TABS_COUNT), qMin(count(), _currentIndex + 1 + SPARE_TABS_COUNT));
}

void PasswordTabWidget::hideContent()
{
    if (_isContentHidden)
        return;
    _isContentHidden = true;
    _pointerTabBar->releaseTab();
    // The first tab in view and its x are kept before the texts go blank, since blank texts change
    // the tabs' widths; _restoreTabBarView scrolls that tab back to that x once the texts return.
    _viewAnchorTabIndex = -1;
    if (_pointerTabBar->count() > 0)
    {
        const int shownTabIndex = _pointerTabBar->getFirstTabInView();
        _viewAnchorTabIndex = _firstShownTab + shownTabIndex;
        _viewAnchorX = _pointerTabBar->tabRect(shownTabIndex).left();
    }
    _setTabBarTexts();
    for (const QPointer<PasswordTablePage> &pointerPage : qAsConst(_builtPages))
    {
        if (pointerPage != nullptr && pointerPage->getBuiltTable() != nullptr)
            pointerPage->getBuiltTable()->hideRecords();
    }
}

void PasswordTabWidget::showContent()
{
    if (!_isContentHidden)
        return;
    _isContentHidden = false;
    _setTabBarTexts();
    for (const QPointer<PasswordTablePage> &pointerPage : qAsConst(_builtPages))
    {
        if (pointerPage != nullptr && pointerPage->getBuiltTable() != nullptr)
            pointerPage->getBuiltTable()->showRecords();
    }
    // A bar on screen gets its view back now, a hidden one when shown.
    _holdTabsAroundView();
}

QString PasswordTabWidget::_getTabBarText(int tabIndex) const
{
    // The bar shows no names while the content is hidden; _tabs keeps them.
    return _isContentHidden ? QString() : _tabs.at(tabIndex).text;
}

void PasswordTabWidget::_setTabBarTexts()
{
    _isTabBarChanging = true;
    // One deferred layout for the whole bar instead of one for each text set.
    _pointerTabBar->setLayoutDeferred(true);
    for (int shownTabIndex = 0; shownTabIndex < _pointerTabBar->count(); shownTabIndex++)
        _pointerTabBar->setTabText(shownTabIndex, _getTabBarText(_firstShownTab + shownTabIndex));
    _pointerTabBar->setLayoutDeferred(false);
    _isTabBarChanging = false;
}

void PasswordTabWidget::_restoreTabBarView()
{
    // -1 means no view was kept. The anchor is used once, and given up when its tab is no longer
    // in the bar.
    if (_viewAnchorTabIndex < 0)
        return;
    const int anchorTabIndex = _viewAnchorTabIndex;
    _viewAnchorTabIndex = -1;
    if (!_isShown(anchorTabIndex))
        return;
    _isTabBarChanging = true;
    _pointerTabBar->scrollTabTo(anchorTabIndex - _firstShownTab, _viewAnchorX);
    _isTabBarChanging = false;
}

PasswordTabBar *PasswordTabWidget::getTabBar() const
{
    return _pointerTabBar;
}

int PasswordTabWidget::getFirstShownTab() const
{
    return _firstShownTab;
}

bool PasswordTabWidget::_isShown(int tabIndex) const
{
    return tabIndex >= _firstShownTab && tabIndex < _getShownEnd();
}

int PasswordTabWidget::_getShownEnd() const
{
    // One past the last tab in the bar, in indexes of the whole list, so the window is the range
    // from _firstShownTab up to this; equal to _firstShownTab when the bar is empty.
    return _firstShownTab + _pointerTabBar->count();
}

void PasswordTabWidget::_makeCurrent(int tabIndex)
{
    // The page goes on screen even while layout is deferred, and currentChanged follows in every
    // case.
    _currentIndex = tabIndex;
    _showPage(tabIndex);
    if (!_isLayoutDeferred)
    {
        if (_isShown(tabIndex))
        {
            // The bar's setCurrentIndex emits currentChanged, which without the flag would come
            // back into this method.
            _isTabBarChanging = true;
            _setTabBarCurrentIndex();
            _isTabBarChanging = false;
        }
        else
        {
            // The bar is refilled around the current tab alone, without keeping the old view.
            _showTabsAround(tabIndex, tabIndex, false);
        }
        _holdTabsAroundView();
    }
    emit currentChanged(tabIndex);
}

void PasswordTabWidget::_showPage(int tabIndex)
{
    PasswordTablePage *pointerPage = _tabs.at(tabIndex).pointerPage;
    if (pointerPage == _pointerShownPage)
        return;

    const QWidget *pointerFocusWidget = QApplication::focusWidget();
    QWidget *pointerOldWidget = _pointerShownPage != nullptr ? _pointerShownPage->getWidget() : nullptr;
    // Checked before any show or hide, since hiding the old widget takes the focus out of it.
    const bool isFocusOnShownPage = pointerOldWidget != nullptr && pointerOldWidget->isAncestorOf(pointerFocusWidget);
    QWidget *pointerWidget = pointerPage->getWidget();
    if (pointerWidget->parentWidget() != _pointerPageArea)
        pointerWidget->setParent(_pointerPageArea);
    pointerWidget->setGeometry(_pointerPageArea->rect());
    pointerWidget->show();
    if (pointerOldWidget != nullptr)
        pointerOldWidget->hide();
    _pointerShownPage = pointerPage;
    _releaseTablesLeftBehind(pointerPage);

    // Focus on the page that goes moves to the page that comes, as between Qt's pages.
    if (!isFocusOnShownPage)
        return;
    // The new page's own last focus widget, or else its built table; with neither, the focus stays
    // where hiding put it.
    QWidget *pointerNewFocusWidget = pointerWidget->focusWidget() != nullptr ? pointerWidget->focusWidget() : pointerPage->getBuiltTable();
    if (pointerNewFocusWidget != nullptr)
        pointerNewFocusWidget->setFocus();
}

void PasswordTabWidget::_holdTabsAroundView()
{
    // A hidden bar catches up at its showEvent, and a held tab at its release, both through
    // viewChanged.
    if (_isLayoutDeferred || _isTabBarChanging || _currentIndex < 0 || !_pointerTabBar->isVisible() || _pointerTabBar->isTabPressed())
        return;
    _restoreTabBarView();

    // The range to hold is the tabs in view, widened to take in the current tab when it is within
    // CURRENT_TAB_REACH_COUNT of them. E.g. with tabs 300 to 310 in view and tab 200 current, 200
    // >= 172, so the range is 200 to 310.
    int lowTabIndex = _firstShownTab + _pointerTabBar->getFirstTabInView();
    int highTabIndex = _firstShownTab + _pointerTabBar->getLastTabInView();
    if (_currentIndex >= lowTabIndex - CURRENT_TAB_REACH_COUNT && _currentIndex <= highTabIndex + CURRENT_TAB_REACH_COUNT)
    {
        lowTabIndex = qMin(lowTabIndex, _currentIndex);
        highTabIndex = qMax(highTabIndex, _currentIndex);
    }
    const int leftSpareTabsCount = lowTabIndex - _firstShownTab;
    const int rightSpareTabsCount = _getShownEnd() - 1 - highTabIndex;
    // A side is short only when tabs lie beyond it. E.g. with the window starting at 250 and the
    // range at 280, 30 spare tabs are fewer than 48, so the window is rebuilt around the range.
    const bool isLeftShort = _firstShownTab > 0 && leftSpareTabsCount < FEWEST_SPARE_TABS_COUNT;
    const bool isRightShort = _getShownEnd() < count() && rightSpareTabsCount < FEWEST_SPARE_TABS_COUNT;
    const bool isLeftLong = leftSpareTabsCount > MOST_SPARE_TABS_COUNT;
    const bool isRightLong = rightSpareTabsCount > MOST_SPARE_TABS_COUNT;
    if (isLeftShort || isRightShort || isLeftLong || isRightLong)
        _showTabsAround(lowTabIndex, highTabIndex, true);
}

void PasswordTabWidget::_showTabsAround(int lowTabIndex, int highTabIndex, bool isViewKept)
{
    // Spare tabs that one end lacks go to the other end.
    const int shownTabsCount = qMin(count(), highTabIndex - lowTabIndex + 1 + 2 * SPARE_TABS_COUNT);
    // E.g. of 1000 tabs, range 5 to 10 gives 6 + 256 = 262 tabs starting at qBound(0, -123, 738) =
    // 0; range 995 to 999 gives 261 tabs starting at qBound(0, 867, 739) = 739.
    const int startTabIndex = qBound(0, lowTabIndex - SPARE_TABS_COUNT, count() - shownTabsCount);
    _showTabs(startTabIndex, startTabIndex + shownTabsCount, isViewKept);
}

void PasswordTabWidget::_showTabs(int startTabIndex, int endTabIndex, bool isViewKept)
{
    const int oldStartTabIndex = _firstShownTab;
    const int oldEndTabIndex = _getShownEnd();
    if (startTabIndex == oldStartTabIndex && endTabIndex == oldEndTabIndex)
        return;
    // Without a view to keep, or with no tab shared by the old window and the new, the bar is
    // simply refilled; otherwise only its ends change and the tabs between stay.
    if (!isViewKept || startTabIndex >= oldEndTabIndex || endTabIndex <= oldStartTabIndex)
    {
        _refillTabBar(startTabIndex, endTabIndex);
        return;
    }

    // The tab at the left of the view stays where it is.
    const int anchorTabIndex = oldStartTabIndex + _pointerTabBar->getFirstTabInView();
    const int anchorX = _pointerTabBar->tabRect(anchorTabIndex - oldStartTabIndex).left();

    _isTabBarChanging = true;
    _pointerTabBar->setLayoutDeferred(true);
    // The right end is trimmed first, so bar index 0 still stands for oldStartTabIndex while the
    // left end is trimmed; tabs then go in at the left at their offsets from startTabIndex, and at
    // the right.
    for (int tabIndex = oldEndTabIndex; tabIndex > endTabIndex; tabIndex--)
        _pointerTabBar->removeTab(_pointerTabBar->count() - 1);
    for (int tabIndex = oldStartTabIndex; tabIndex < startTabIndex; tabIndex++)
        _pointerTabBar->removeTab(0);
    for (int tabIndex = startTabIndex; tabIndex < oldStartTabIndex; tabIndex++)
        _pointerTabBar->insertTab(tabIndex - startTabIndex, _getTabBarText(tabIndex));
    for (int tabIndex = qMin(oldEndTabIndex, endTabIndex); tabIndex < endTabIndex; tabIndex++)
        _pointerTabBar->addTab(_getTabBarText(tabIndex));
    _firstShownTab = startTabIndex;
    _setTabBarCurrentIndex();
    _pointerTabBar->setLayoutDeferred(false);
    // After the one real layout, the anchor tab goes back to its old x, so tabs added on the left
    // do not push the view.
    _pointerTabBar->scrollTabTo(anchorTabIndex - startTabIndex, anchorX);
    _isTabBarChanging = false;
}

void PasswordTabWidget::_refillTabBar(int startTabIndex, int endTabIndex)
{
    // The bar is emptied and filled again from scratch, so a tab held under the button is
    // forgotten first.
    _pointerTabBar->releaseTab();
    _isTabBarChanging = true;
    _pointerTabBar->setLayoutDeferred(true);
    while (_pointerTabBar->count() > 0)
        _pointerTabBar->removeTab(_pointerTabBar->count() - 1);
    for (int tabIndex = startTabIndex; tabIndex < endTabIndex; tabIndex++)
        _pointerTabBar->addTab(_getTabBarText(tabIndex));
    _firstShownTab = startTabIndex;
    _setTabBarCurrentIndex();
    _pointerTabBar->setLayoutDeferred(false);
    _isTabBarChanging = false;
}

void PasswordTabWidget::_refillTabBarInPlace()
{
    // With the current tab in the bar, the bar is refilled around it.
    if (!_pointerTabBar->isCurrentTabOutside())
    {
        _refillTabBar(qMax(0, _currentIndex - SPARE_TABS_COUNT), qMin(count(), _currentIndex + 1 + SPARE_TABS_COUNT));
        return;
    }
    // The view stays far from the current tab.
    const int anchorTabIndex = _pointerTabBar->getFirstTabInView();
    // Kept before the refill, which moves the view.
    const int anchorX = _pointerTabBar->tabRect(anchorTabIndex).left();
    _refillTabBar(_firstShownTab, qMin(count(), _getShownEnd()));
    _isTabBarChanging = true;
    _pointerTabBar->scrollTabTo(anchorTabIndex, anchorX);
    _isTabBarChanging = false;
}

void PasswordTabWidget::_setTabBarCurrentIndex()
{
    if (_currentIndex < 0 || _pointerTabBar->count() == 0)
        return;
    // Outside the bar, the current tab leaves Qt's bar a current tab of its own, drawn as
    // any other: the one at the end nearest the current tab, the furthest from the view.
    const bool isCurrentTabOutside = !_isShown(_currentIndex);
    // E.g. with the bar holding tabs 100 to 355, tab 20 current makes the bar's own current its
    // tab 0, tab 100; tab 900 current makes it its tab 255, tab 355.
    _pointerTabBar->setCurrentTabOutside(isCurrentTabOutside);
    if (!isCurrentTabOutside)
        _pointerTabBar->setCurrentIndex(_currentIndex - _firstShownTab);
    else
        _pointerTabBar->setCurrentIndex(_currentIndex < _firstShownTab ? 0 : _pointerTabBar->count() - 1);
}

void PasswordTabWidget::_slotTabBarCurrentTabNeeded()
{
    // Runs before Qt's bar handles the key or wheel, so the step starts from the real current tab.
    _showTabsAround(_currentIndex, _currentIndex, false);
}

void PasswordTabWidget::_slotTabBarCurrentChanged(int shownTabIndex)
{
    // -1 comes from a bar that has lost its last tab.
    if (_isTabBarChanging || shownTabIndex < 0)
        return;
    _makeCurrent(_firstShownTab + shownTabIndex);
}

void PasswordTabWidget::_slotTabBarTabMoved(int fromShownTabIndex, int toShownTabIndex)
{
    if (_isTabBarChanging)
        return;
    const int fromTabIndex = _firstShownTab + fromShownTabIndex;
    const int toTabIndex = _firstShownTab + toShownTabIndex;
    // The list follows the drag by the same offsets; Qt's bar moves its current tab along, which
    // gives the current index again.
    _tabs.move(fromTabIndex, toTabIndex);
    _currentIndex = _firstShownTab + _pointerTabBar->currentIndex();
    emit tabMoved(fromTabIndex, toTabIndex);
}

void PasswordTabWidget::_initFrameOption(QStyleOptionTabWidgetFrame *pointerOption) const
{
    pointerOption->initFrom(this);
    pointerOption->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    pointerOption->shape = QTabBar::RoundedNorth;
    pointerOption->tabBarRect = _pointerTabBar->geometry();
    pointerOption->tabBarSize = _pointerTabBar->sizeHint();
    pointerOption->leftCornerWidgetSize = QSize(0, 0);
    pointerOption->rightCornerWidgetSize = QSize(0, 0);
    // The selected tab's rect is given only while the bar's current tab is the real one, so no
    // other tab is presented to the style as selected.
    if (!_pointerTabBar->isCurrentTabOutside())
        pointerOption->selectedTabRect = _pointerTabBar->tabRect(_pointerTabBar->currentIndex()).translated(pointerOption->tabBarRect.topLeft());
}

void PasswordTabWidget::_layOut()
{
    QStyleOptionTabWidgetFrame option;
    _initFrameOption(&option);
    // The style places the bar, the frame and the page area from one option; eventFilter then fits
    // the page on screen to the area's new size.
    _pointerTabBar->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this));
    _panelRect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    _pointerPageArea->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this));
    update();
    updateGeometry();
}

QSize PasswordTabWidget::sizeHint() const
{
    QSize pageSize;
    // Only the page area's children count: pages off screen have no parent and add nothing.
    for (const QWidget *pointerPage : _pointerPageArea->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pageSize = pageSize.expandedTo(pointerPage->sizeHint());
    // A bar of many tabs asks for its full width; capped, it does not widen the widget.
    return _getSizeFromContents(pageSize, _pointerTabBar->sizeHint().boundedTo(QSize(200, 200)));
}

QSize PasswordTabWidget::minimumSizeHint() const
{
    QSize pageSize;
    for (const QWidget *pointerPage : _pointerPageArea->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pageSize = pageSize.expandedTo(pointerPage->minimumSizeHint());
    return _getSizeFromContents(pageSize, _pointerTabBar->minimumSizeHint());
}

QSize PasswordTabWidget::_getSizeFromContents(const QSize &pageSize, const QSize &tabBarSize) const
{
    QStyleOptionTabWidgetFrame option;
    _initFrameOption(&option);
    option.state = QStyle::State_None;
    // The bar stands above the page: the wider of the two counts, and the heights add. E.g. a
    // 400x300 page and a 200x30 bar give 400x330, which the style grows by its frame.
    const QSize contentsSize(qMax(pageSize.width(), tabBarSize.width()), pageSize.height() + tabBarSize.height());
    return style()->sizeFromContents(QStyle::CT_TabWidget, &option, contentsSize, this);
}

bool PasswordTabWidget::event(QEvent *pointerEvent)
{
    // Posted when a child's size hint changes, such as the bar's after its tabs change, so the bar
    // gets its new geometry.
    if (pointerEvent->type() == QEvent::LayoutRequest)
        _layOut();
    return QWidget::event(pointerEvent);
}

bool PasswordTabWidget::eventFilter(QObject *pointerWatched, QEvent *pointerEvent)
{
    // Pages off screen get the area's size when _showPage puts them in.
    if (pointerWatched == _pointerPageArea && pointerEvent->type() == QEvent::Resize && _pointerShownPage != nullptr)
        _pointerShownPage->getWidget()->setGeometry(_pointerPageArea->rect());
    return QWidget::eventFilter(pointerWatched, pointerEvent);
}

void PasswordTabWidget::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame option;
    _initFrameOption(&option);
    option.rect = _panelRect;
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}

void PasswordTabWidget::resizeEvent(QResizeEvent *pointerEvent)
{
    QWidget::resizeEvent(pointerEvent);
    _layOut();
}

void PasswordTabWidget::showEvent(QShowEvent *pointerEvent)
{
    QWidget::showEvent(pointerEvent);
    _layOut();
}

void PasswordTabWidget::changeEvent(QEvent *pointerEvent)
{
    // A new style may change the frame's width and the bar's place.
    if (pointerEvent->type() == QEvent::StyleChange)
        _layOut();
    QWidget::changeEvent(pointerEvent);
}

void PasswordTabWidget::keyPressEvent(QKeyEvent *pointerEvent)
{
    const bool isTabKey = pointerEvent->key() == Qt::Key_Tab || pointerEvent->key() == Qt::Key_Backtab;
    // Other keys, and Ctrl+Tab with fewer than two tabs, are ignored so that they go on to the
    // parent.
    if (!isTabKey || !(pointerEvent->modifiers() & Qt::ControlModifier) || count() < 2)
    {
        pointerEvent->ignore();
        return;
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go round the tabs.
    const bool isBackwards = pointerEvent->key() == Qt::Key_Backtab || (pointerEvent->modifiers() & Qt::ShiftModifier);
    // E.g. of 5 tabs with tab 0 current, backwards gives (0 + 4) % 5 = 4, the last tab; forwards
    // from tab 4 gives 0.
    setCurrentIndex((_currentIndex + (isBackwards ? count() - 1 : 1)) % count());
    // When the page change left no widget with the focus, the bar takes it so that the next
    // Ctrl+Tab still arrives here.
    if (QApplication::focusWidget() == nullptr)
        _pointerTabBar->setFocus();
}
