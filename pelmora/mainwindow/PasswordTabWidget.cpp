#include "PasswordTabWidget.h"

#include <QSignalBlocker>

#include "PasswordTabBar.h"
#include "PasswordTablePage.h"

PasswordTabWidget::PasswordTabWidget(QWidget *pointerParent)
    : QTabWidget(pointerParent)
    , _pointerTabBar(new PasswordTabBar(this))
{
    // Set up as the tab widget sets up its own bar, so that it looks the same.
    _pointerTabBar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    _pointerTabBar->setDrawBase(false);
    setTabBar(_pointerTabBar);
}

PasswordTablePage *PasswordTabWidget::getPage(int tabIndex) const
{
    return qobject_cast<PasswordTablePage *>(widget(tabIndex));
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
    return getTable(currentIndex());
}

void PasswordTabWidget::setCurrentTable(PasswordTable *pointerTable)
{
    for (int tabIndex = 0; tabIndex < count(); tabIndex++)
    {
        if (getPage(tabIndex)->getBuiltTable() == pointerTable)
        {
            setCurrentIndex(tabIndex);
            return;
        }
    }
}

void PasswordTabWidget::setTabsLayoutDeferred(bool isLayoutDeferred)
{
    _pointerTabBar->setLayoutDeferred(isLayoutDeferred);
}

void PasswordTabWidget::removeAllTabs()
{
    if (count() == 0)
        return;

    // Removing the current tab, or a tab before it, makes another tab current, which lays
    // out the whole bar and runs the window's tab-change work: with the first tab current
    // and the tabs removed from the last, no other tab becomes current on the way.
    {
        const QSignalBlocker signalBlocker(this);
        setCurrentIndex(0);
        for (int tabIndex = count() - 1; tabIndex >= 0; tabIndex--)
        {
            QWidget *pointerPage = widget(tabIndex);
            removeTab(tabIndex);
            delete pointerPage;
        }
    }
    emit currentChanged(-1);
}
