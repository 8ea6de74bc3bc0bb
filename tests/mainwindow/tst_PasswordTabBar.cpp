#include <QPointingDevice>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "PasswordTabsTestSupport.h"
#include "ShownText.h"
#include "TabMenuEntries.h"
#include "VaultContent.h"
#include "services/Device.h"

using namespace PasswordTabsTestSupport;

// The bar of the password tabs over many tabs: it holds those around the view, takes in
// more as the user moves, and follows every change of the tabs beyond it.
class TestPasswordTabBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsBeyondTheBarComeInAsTheArrowKeysMove();
    void currentTabOutsideTheBarIsTakenInByKeysAndWheel();
    void changesOutsideTheBarKeepItsTabsRight();
    void tabsRemovedBesideTheCurrentOneKeepTheViewCovered();
    void tabAddedWithTheViewAtTheEndCanBeScrolledTo();
    void tabHeldWhileTheBarTakesOtherTabsIsLetGo();
    void tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder_data();
    void tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder();

private:
    void _open(const QList<VaultTab> &tabs);
    void _showBareTabs(PasswordTabWidget &tabWidget, const QList<VaultTab> &tabs) { showBareTabs(tabWidget, *_pointerTabWidget, tabs); }
    void _verifyTabBarHoldsTheTabs(const PasswordTabWidget &tabWidget) { verifyTabBarHoldsTheTabs(tabWidget); }

    MainWindowFixture *_pointerFixture = nullptr;
    PasswordTabWidget *_pointerTabWidget = nullptr;
};

void TestPasswordTabBar::init()
{
    _pointerFixture = new MainWindowFixture();
    _pointerFixture->pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QVERIFY(_pointerFixture->showAndActivate());
    _pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
    QVERIFY(_pointerTabWidget != nullptr);
}

void TestPasswordTabBar::cleanup()
{
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

void TestPasswordTabBar::_open(const QList<VaultTab> &tabs)
{
    const QByteArray image = VaultContent::plainImage(tabs);
    FormContentEditorTestAccess::showPlainMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData()));
    QCoreApplication::processEvents();
}

void TestPasswordTabBar::tabsBeyondTheBarComeInAsTheArrowKeysMove()
{
    verifyTabsComeInAsTheUserMoves(ARROW_KEYS, false, *_pointerTabWidget);
}

void TestPasswordTabBar::currentTabOutsideTheBarIsTakenInByKeysAndWheel()
{
    const int tabsCount = 6000;
    PasswordTabWidget tabWidget;
    _showBareTabs(tabWidget, makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    const auto scrollFarFrom = [&](int tabIndex)
    {
        while (tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView() < tabIndex + 2000)
            scrollByTouchPad(*pointerTabBar, -pointerTabBar->width());
    };

    // The view far from the first tab, still current: the bar holds the tabs around the
    // view alone.
    scrollFarFrom(0);
    QCOMPARE(tabWidget.currentIndex(), 0);
    QVERIFY(pointerTabBar->isCurrentTabOutside());
    _verifyTabBarHoldsTheTabs(tabWidget);

    // Qt's bar keeps a current tab of its own, out of view at the end nearest the first
    // tab; a click on a tab in view makes that one current.
    QCOMPARE(pointerTabBar->currentIndex(), 0);
    QVERIFY(!pointerTabBar->rect().contains(pointerTabBar->tabRect(0)));
    const int clickedTabIndex = tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView() + 1;
    QTest::mouseClick(pointerTabBar, Qt::LeftButton, {}, pointerTabBar->tabRect(pointerTabBar->getFirstTabInView() + 1).center());
    QCOMPARE(tabWidget.currentIndex(), clickedTabIndex);
    _verifyTabBarHoldsTheTabs(tabWidget);

    // An arrow key and a wheel without pixel steps go from the current tab, as in Qt's
    // bar, wherever the view is, and bring the view to the tab they make current.
    scrollFarFrom(clickedTabIndex);
    QVERIFY(pointerTabBar->isCurrentTabOutside());
    QTest::keyClick(pointerTabBar, Qt::Key_Right);
    QCOMPARE(tabWidget.currentIndex(), clickedTabIndex + 1);
    _verifyTabBarHoldsTheTabs(tabWidget);
    QVERIFY(pointerTabBar->rect().contains(pointerTabBar->tabRect(pointerTabBar->currentIndex())));

    scrollFarFrom(clickedTabIndex + 1);
    QVERIFY(pointerTabBar->isCurrentTabOutside());
    const QPointF position = QRectF(pointerTabBar->rect()).center();
    QWheelEvent wheelEvent(position, pointerTabBar->mapToGlobal(position), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pointerTabBar, &wheelEvent);
    QCOMPARE(tabWidget.currentIndex(), clickedTabIndex + 2);
    _verifyTabBarHoldsTheTabs(tabWidget);
}

void TestPasswordTabBar::changesOutsideTheBarKeepItsTabsRight()
{
    const int tabsCount = 6000;
    _open(makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = _pointerTabWidget->getTabBar();
    QSignalSpy currentChangedSpy(_pointerTabWidget, &PasswordTabWidget::currentChanged);

    // A tab far beyond the bar is brought in, and into view.
    _pointerTabWidget->setCurrentIndex(5000);
    QCOMPARE(currentChangedSpy.size(), 1);
    QCOMPARE(currentChangedSpy.at(0).at(0).toInt(), 5000);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    QVERIFY(pointerTabBar->rect().contains(pointerTabBar->tabRect(pointerTabBar->currentIndex())));
    QVERIFY(_pointerTabWidget->getPage(5000)->getBuiltTable()->isVisible());

    // Moved from far outside to within, from within to outside, and renamed outside.
    _pointerTabWidget->moveTab(10, 5001);
    QCOMPARE(_pointerTabWidget->tabText(5001), QString("10"));
    QCOMPARE(_pointerTabWidget->currentIndex(), 4999);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    // Told as Qt's bar tells it, so the current table offers every tab but its own.
    QCOMPARE(currentChangedSpy.last().at(0).toInt(), 4999);
    const QList<TabMenuEntry> moveEntries = shownTabMenuEntries(_pointerTabWidget->getCurrentTable()->actions().at(3)->menu());
    QCOMPARE(moveEntries.size(), tabsCount - 1);
    QCOMPARE(moveEntries.at(4999), (TabMenuEntry{"5001", 5000}));
    _pointerTabWidget->moveTab(5002, 20);
    _pointerTabWidget->setTabText(0, "first");
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);

    // Removed before the bar, at its first tab and as the current tab at its end.
    _pointerTabWidget->removeTab(0);
    QCOMPARE(_pointerTabWidget->currentIndex(), 4999);
    _pointerTabWidget->removeTab(_pointerTabWidget->getFirstShownTab());
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    const int lastShownTabIndex = _pointerTabWidget->getFirstShownTab() + pointerTabBar->count() - 1;
    const QString nextTabName = _pointerTabWidget->tabText(lastShownTabIndex + 1);
    _pointerTabWidget->setCurrentIndex(lastShownTabIndex);
    _pointerTabWidget->removeTab(lastShownTabIndex);
    // As in Qt's bar, the tab on the right takes its place.
    QCOMPARE(_pointerTabWidget->currentIndex(), lastShownTabIndex);
    QCOMPARE(_pointerTabWidget->tabText(lastShownTabIndex), nextTabName);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    QCOMPARE(_pointerTabWidget->count(), tabsCount - 3);
}

void TestPasswordTabBar::tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder_data()
{
    QTest::addColumn<bool>("isCurrentTabFar");
    QTest::addColumn<int>("tabsMovedCount");

    // The first tab current and the view far on: the press moves the bar's tabs.
    QTest::newRow("pressed far from the current tab, dragged right") << true << 2;
    // The current tab far on, so the bar's first tab is not the first tab.
    QTest::newRow("current tab far on, dragged left") << false << -2;
}

void TestPasswordTabBar::tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder()
{
    QFETCH(bool, isCurrentTabFar);
    QFETCH(int, tabsMovedCount);

    // Names of four digits, so that the tabs dragged over are as wide as the one dragged.
    const int tabsCount = 6000;
    QList<VaultTab> tabs = makeNumberedTabs(tabsCount);
    for (int tabIndex = 0; tabIndex < 1000; tabIndex++)
        tabs[tabIndex].name = QString::number(tabIndex + tabsCount);
    _open(tabs);
    PasswordTabBar *pointerTabBar = _pointerTabWidget->getTabBar();
    QToolButton *pointerScrollRightButton = findScrollButton(*pointerTabBar, true);
    QVERIFY2(pointerScrollRightButton != nullptr, "Qt's tab bar has no scroll button of the name looked for");
    if (isCurrentTabFar)
    {
        while (_pointerTabWidget->getFirstShownTab() + pointerTabBar->getFirstTabInView() < 2600)
            pointerScrollRightButton->click();
    }
    else
    {
        _pointerTabWidget->setCurrentIndex(3000);
        QVERIFY(_pointerTabWidget->getFirstShownTab() > 0);
    }
    QStringList oldTabNames;
    for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        oldTabNames.append(_pointerTabWidget->tabText(tabIndex));
    QSignalSpy tabMovedSpy(_pointerTabWidget, &PasswordTabWidget::tabMoved);

    // Pressed on the second tab in view, dragged over two tabs, released.
    const int shownTabIndex = pointerTabBar->getFirstTabInView() + (tabsMovedCount > 0 ? 1 : 3);
    const int draggedTabIndex = _pointerTabWidget->getFirstShownTab() + shownTabIndex;
    const QRect tabRect = pointerTabBar->tabRect(shownTabIndex);
    const int dragDistance = tabsMovedCount * tabRect.width() + (tabsMovedCount > 0 ? 4 : -4);
    QTest::mousePress(pointerTabBar, Qt::LeftButton, {}, tabRect.center());
    for (int step = 1; step <= 10; step++)
        QTest::mouseMove(pointerTabBar, tabRect.center() + QPoint(dragDistance * step / 10, 0));
    QTest::mouseRelease(pointerTabBar, Qt::LeftButton, {}, tabRect.center() + QPoint(dragDistance, 0));
    QTest::qWait(300);

    const int expectedCurrentIndex = draggedTabIndex + tabsMovedCount;
    QStringList expectedTabNames = oldTabNames;
    expectedTabNames.move(draggedTabIndex, expectedCurrentIndex);
    QStringList tabNames;
    for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        tabNames.append(_pointerTabWidget->tabText(tabIndex));
    QCOMPARE(tabNames, expectedTabNames);
    QCOMPARE(_pointerTabWidget->currentIndex(), expectedCurrentIndex);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    QVERIFY(pointerScrollRightButton->isEnabled());

    // The moves told to the window bring the old order to the new one, and the window
    // saves that order.
    QVERIFY(!tabMovedSpy.isEmpty());
    for (const QList<QVariant> &arguments : qAsConst(tabMovedSpy))
        oldTabNames.move(arguments.at(0).toInt(), arguments.at(1).toInt());
    QCOMPARE(oldTabNames, expectedTabNames);
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));
    unsigned char image[Device::MEMORY_SIZE];
    QVERIFY(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, image) >= 0);
    const QByteArray savedImage(reinterpret_cast<const char *>(image), Device::MEMORY_SIZE);
    QStringList savedTabNames = QString::fromUtf8(savedImage.left(savedImage.indexOf('\x04'))).split(QChar('\x03'));
    savedTabNames.removeLast();
    QCOMPARE(savedTabNames, expectedTabNames);
}

void TestPasswordTabBar::tabAddedWithTheViewAtTheEndCanBeScrolledTo()
{
    // The first tab current and the view at the last: the bar holds every tab between,
    // more than it takes in as they are added.
    const int tabsCount = 3100;
    PasswordTabWidget tabWidget;
    _showBareTabs(tabWidget, makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    QToolButton *pointerScrollRightButton = findScrollButton(*pointerTabBar, true);
    QVERIFY2(pointerScrollRightButton != nullptr, "Qt's tab bar has no scroll button of the name looked for");
    while (pointerScrollRightButton->isEnabled())
        pointerScrollRightButton->click();
    QCOMPARE(tabWidget.getFirstShownTab() + pointerTabBar->getLastTabInView(), tabsCount - 1);

    tabWidget.addTab(tabWidget.createPage(), "added");
    QVERIFY(pointerScrollRightButton->isEnabled());
    while (pointerScrollRightButton->isEnabled())
        pointerScrollRightButton->click();
    QCOMPARE(pointerTabBar->tabText(pointerTabBar->getLastTabInView()), QString("added"));
    QCOMPARE(tabWidget.currentIndex(), 0);
    _verifyTabBarHoldsTheTabs(tabWidget);
}

void TestPasswordTabBar::tabsRemovedBesideTheCurrentOneKeepTheViewCovered()
{
    const int tabsCount = 6000;
    PasswordTabWidget tabWidget;
    _showBareTabs(tabWidget, makeNumberedTabs(tabsCount));
    tabWidget.setCurrentIndex(3000);
    QCoreApplication::processEvents();
    PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    const QToolButton *pointerScrollRightButton = findScrollButton(*pointerTabBar, true);
    QVERIFY2(pointerScrollRightButton != nullptr, "Qt's tab bar has no scroll button of the name looked for");
    const int firstTabInView = tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView();
    const int firstTabLeft = pointerTabBar->tabRect(pointerTabBar->getFirstTabInView()).left();

    // The tab right of the current one goes, again and again past the bar's own tabs
    // there: the view stays as it was, with tabs on its right.
    for (int removedTabsCount = 1; removedTabsCount <= 1000; removedTabsCount++)
    {
        tabWidget.removeTab(3001);
        const QString step = QString("%1 tabs removed").arg(removedTabsCount);
        QVERIFY2(pointerScrollRightButton->isEnabled(), qPrintable(step));
        QVERIFY2(pointerTabBar->tabRect(pointerTabBar->count() - 1).left() >= pointerTabBar->width(), qPrintable(step));
        QCOMPARE(tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView(), firstTabInView);
        QCOMPARE(pointerTabBar->tabRect(pointerTabBar->getFirstTabInView()).left(), firstTabLeft);
    }
    QCOMPARE(tabWidget.tabText(3001), QString::number(4001));
    _verifyTabBarHoldsTheTabs(tabWidget);
}

void TestPasswordTabBar::tabHeldWhileTheBarTakesOtherTabsIsLetGo()
{
    const int tabsCount = 6000;
    _open(makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = _pointerTabWidget->getTabBar();
    QSignalSpy tabMovedSpy(_pointerTabWidget, &PasswordTabWidget::tabMoved);

    // Ctrl+Shift+Tab while a tab is held goes round to the last tab, which the bar
    // holds in place of the first ones.
    const QRect tabRect = pointerTabBar->tabRect(0);
    QTest::mousePress(pointerTabBar, Qt::LeftButton, {}, tabRect.center());
    QTest::keyClick(pointerTabBar, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(_pointerTabWidget->currentIndex(), tabsCount - 1);
    QVERIFY(_pointerTabWidget->getFirstShownTab() > 0);
    for (int step = 1; step <= 10; step++)
        QTest::mouseMove(pointerTabBar, tabRect.center() + QPoint(20 * step, 0));
    QTest::mouseRelease(pointerTabBar, Qt::LeftButton, {}, tabRect.center() + QPoint(200, 0));
    QTest::qWait(300);

    // Nothing moves: the tab held is no longer in the bar.
    QCOMPARE(tabMovedSpy.size(), 0);
    for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        QCOMPARE(_pointerTabWidget->tabText(tabIndex), QString::number(tabIndex));
    QCOMPARE(_pointerTabWidget->currentIndex(), tabsCount - 1);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
}

QTEST_MAIN(TestPasswordTabBar)
#include "tst_PasswordTabBar.moc"
