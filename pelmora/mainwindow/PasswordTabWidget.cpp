#include "PasswordTabWidget.h"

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
