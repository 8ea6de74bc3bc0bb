#ifndef PASSWORD_TAB_BAR_H
#define PASSWORD_TAB_BAR_H

#include <QTabBar>

// The tab bar of the password tabs. Qt lays out every tab again for each tab added or
// removed, which makes thousands of tabs take seconds to come and go; while the layout
// is deferred those passes measure nothing, and one real layout follows.
class PasswordTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit PasswordTabBar(QWidget *pointerParent = nullptr);

    void setLayoutDeferred(bool isLayoutDeferred);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    bool _isLayoutDeferred;
};

#endif
