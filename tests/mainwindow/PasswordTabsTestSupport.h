#ifndef PASSWORD_TABS_TEST_SUPPORT_H
#define PASSWORD_TABS_TEST_SUPPORT_H

// Header only: what the tests of the password tabs share, above all the walk along many
// tabs compared with a bar that holds them all.

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTablePage.h"
#include "VaultContent.h"

namespace PasswordTabsTestSupport
{
    // Far above the tabs the bar needs beside those in view (about 1,300), far below the
    // 6,000 that a bar holding every tab between the current one and the view holds at
    // the end of a walk over 6,000 tabs.
    const int MOST_HELD_TABS_COUNT = 2000;

    // How the user goes along the tabs.
    enum Way
    {
        SCROLL_BUTTONS,
        ARROW_KEYS,
        TOUCH_PAD
    };

    // Empty tabs named by their numbers, as wide as their digits.
    inline QList<VaultTab> makeNumberedTabs(int tabsCount)
    {
        QList<VaultTab> tabs;
        for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
            tabs.append({QString::number(tabIndex), {}});
        return tabs;
    }

    // One of the scroll buttons of Qt's bar, found by the name Qt gives it; the caller
    // verifies that it was found.
    inline QToolButton *findScrollButton(const QTabBar &tabBar, bool isRight)
    {
        return tabBar.findChild<QToolButton *>(isRight ? QStringLiteral("ScrollRightButton") : QStringLiteral("ScrollLeftButton"));
    }

    // Scrolls the bar by dx pixels as a touch pad does.
    inline void scrollByTouchPad(QTabBar &tabBar, int dx)
    {
        static const QPointingDevice touchPad("touch pad", 1, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                                              QInputDevice::Capability::Position | QInputDevice::Capability::PixelScroll, 1, 3);
        const QPointF position = QRectF(tabBar.rect()).center();
        const QPoint delta(dx, 0);
        QWheelEvent event(position, tabBar.mapToGlobal(position), delta, 2 * delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                          Qt::MouseEventNotSynthesized, &touchPad);
        QApplication::sendEvent(&tabBar, &event);
    }

    // The tabs alone, filled as opening fills them and shown over the window's own,
    // without the window's work at each change of tab.
    inline void showBareTabs(PasswordTabWidget &tabWidget, const PasswordTabWidget &windowTabWidget, const QList<VaultTab> &tabs)
    {
        tabWidget.setParent(windowTabWidget.parentWidget());
        tabWidget.setGeometry(windowTabWidget.geometry());
        tabWidget.show();
        tabWidget.setTabsLayoutDeferred(true);
        for (const VaultTab &tab : tabs)
            tabWidget.addTab(tabWidget.createPage(), tab.name);
        tabWidget.setTabsLayoutDeferred(false);
        QCoreApplication::processEvents();
    }

    // The bar's tabs are the widget's, in order, with the same tab current, or none
    // while the current tab is outside the bar.
    inline void verifyTabBarHoldsTheTabs(const PasswordTabWidget &tabWidget)
    {
        const PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
        const int firstShownTab = tabWidget.getFirstShownTab();
        QVERIFY(firstShownTab + pointerTabBar->count() <= tabWidget.count());
        QVERIFY(pointerTabBar->count() <= MOST_HELD_TABS_COUNT);
        for (int shownTabIndex = 0; shownTabIndex < pointerTabBar->count(); shownTabIndex++)
            QCOMPARE(pointerTabBar->tabText(shownTabIndex), tabWidget.tabText(firstShownTab + shownTabIndex));
        const bool isCurrentTabInBar = tabWidget.currentIndex() >= firstShownTab && tabWidget.currentIndex() < firstShownTab + pointerTabBar->count();
        QCOMPARE(pointerTabBar->isCurrentTabOutside(), !isCurrentTabInBar);
        if (isCurrentTabInBar)
            QCOMPARE(firstShownTab + pointerTabBar->currentIndex(), tabWidget.currentIndex());
        const PasswordTable *pointerCurrentTable = tabWidget.getPage(tabWidget.currentIndex())->getBuiltTable();
        QVERIFY(pointerCurrentTable != nullptr && pointerCurrentTable->isVisible());
    }

    // Goes along 6,000 tabs of differing widths one way, then back, beside a bar that
    // holds them all, drawn as Qt draws it: at each step the view is that bar's, the same
    // tab is current, the bar holds a bounded number of tabs, and it reaches each end
    // when that bar does. The scroll buttons and the touch pad go from the current tab
    // to the far end and back (from the first tab rightwards, or from the last tab
    // leftwards). A key press shows a tab, which builds its table: the keys go right
    // from the first tab, then left from the last, 600 tabs each time.
    inline void verifyTabsComeInAsTheUserMoves(Way way, bool isLastTabCurrent, const PasswordTabWidget &windowTabWidget)
    {
        const bool isScrolledWithButtons = way != ARROW_KEYS;
        const int tabsCount = 6000;
        const QList<VaultTab> tabs = makeNumberedTabs(tabsCount);
        PasswordTabWidget tabWidget;
        showBareTabs(tabWidget, windowTabWidget, tabs);
        PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
        QVERIFY(pointerTabBar->count() < tabsCount);

        PasswordTabBar referenceTabBar(windowTabWidget.parentWidget());
        referenceTabBar.setDrawBase(false);
        referenceTabBar.setFont(pointerTabBar->font());
        referenceTabBar.setLayoutDeferred(true);
        for (const VaultTab &tab : tabs)
            referenceTabBar.addTab(tab.name);
        referenceTabBar.setLayoutDeferred(false);
        referenceTabBar.resize(pointerTabBar->size());
        referenceTabBar.show();
        if (isLastTabCurrent)
        {
            tabWidget.setCurrentIndex(tabsCount - 1);
            referenceTabBar.setCurrentIndex(tabsCount - 1);
        }
        QCoreApplication::processEvents();

        QTabBar *const bars[] = {pointerTabBar, &referenceTabBar};
        QToolButton *scrollButtons[2][2];
        for (int barIndex : {0, 1})
        {
            for (bool isRight : {false, true})
            {
                scrollButtons[barIndex][isRight] = findScrollButton(*bars[barIndex], isRight);
                QVERIFY2(scrollButtons[barIndex][isRight] != nullptr, "Qt's tab bar has no scroll button of the name looked for");
            }
        }
        const auto step = [&](int barIndex, bool isRight)
        {
            if (way == SCROLL_BUTTONS)
                scrollButtons[barIndex][isRight]->click();
            else if (way == ARROW_KEYS)
                QTest::keyClick(bars[barIndex], isRight ? Qt::Key_Right : Qt::Key_Left);
            else
                scrollByTouchPad(*bars[barIndex], isRight ? -113 : 113);
        };
        const auto isScrolledToEnd = [&](int barIndex, bool isRight) { return !scrollButtons[barIndex][isRight]->isEnabled(); };

        // Several times the tabs the bar holds on either side of the current one.
        const int keyStepsCount = 600;
        const QList<bool> directions = isLastTabCurrent ? QList<bool>{false, true} : QList<bool>{true, false};
        for (bool isRight : directions)
        {
            if (!isScrolledWithButtons && !isRight)
            {
                tabWidget.setCurrentIndex(tabsCount - 1);
                referenceTabBar.setCurrentIndex(tabsCount - 1);
            }
            for (int stepsCount = 0; isScrolledWithButtons ? !isScrolledToEnd(1, isRight) : stepsCount < keyStepsCount; stepsCount++)
            {
                step(1, isRight);
                step(0, isRight);
                const QString stepText = QString("step %1").arg(stepsCount);
                const int firstTabInView = tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView();
                QCOMPARE(firstTabInView, referenceTabBar.getFirstTabInView());
                QVERIFY2(pointerTabBar->tabRect(pointerTabBar->getFirstTabInView()).left() == referenceTabBar.tabRect(firstTabInView).left(),
                         qPrintable(stepText));
                QVERIFY2(pointerTabBar->count() <= MOST_HELD_TABS_COUNT, qPrintable(stepText));
                QCOMPARE(tabWidget.currentIndex(), referenceTabBar.currentIndex());
                if (stepsCount % 97 == 0)
                    QCOMPARE(pointerTabBar->grab().toImage(), referenceTabBar.grab().toImage());
            }
            QCOMPARE(isScrolledToEnd(0, isRight), isScrolledToEnd(1, isRight));
            QCOMPARE(pointerTabBar->grab().toImage(), referenceTabBar.grab().toImage());
            verifyTabBarHoldsTheTabs(tabWidget);
        }
    }
}

#endif
