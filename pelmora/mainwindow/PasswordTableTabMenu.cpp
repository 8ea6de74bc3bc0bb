#include "PasswordTableTabMenu.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QWidgetAction>

#include "PasswordTabWidget.h"

namespace
{
    // Rows of the list in view at once, as a long drop-down list shows them.
    const int TAB_LIST_VISIBLE_ROWS_COUNT = 20;
    // Width of the list, in average characters; longer names are elided, and shown whole
    // in their tool tip.
    const int TAB_LIST_NAME_CHARACTERS_COUNT = 32;

    // Menu texts treat '&' as a mnemonic marker; tab names are shown as they are.
    QString escapeMenuText(const QString &text)
    {
        return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
    }

    // The tabs of a tab widget but one, read from the tab widget row by row as the list
    // paints them: nothing is copied when the menu opens.
    class TabListModel : public QAbstractListModel
    {
    public:
        TabListModel(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex, int rowsCount, QObject *pointerParent)
            : QAbstractListModel(pointerParent)
            , _pointerTabWidget(pointerTabWidget)
            , _excludedTabIndex(excludedTabIndex)
            , _rowsCount(rowsCount)
        {
        }

        int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : _rowsCount; }

        QVariant data(const QModelIndex &index, int role) const override
        {
            // The tabs cannot change while the menu is open; a tab gone all the same has no name.
            if (!index.isValid() || _pointerTabWidget.isNull())
                return QVariant();
            const int tabIndex = _excludedTabIndex >= 0 && index.row() >= _excludedTabIndex ? index.row() + 1 : index.row();
            if (tabIndex >= _pointerTabWidget->count())
                return QVariant();
            if (role == PasswordTableTabMenu::TAB_INDEX_ROLE)
                return tabIndex;
            if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
                return PasswordTableTabMenu::getTabName(_pointerTabWidget->tabText(tabIndex));
            return QVariant();
        }

        Qt::ItemFlags flags(const QModelIndex &index) const override
        {
            return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
        }

    private:
        QPointer<const PasswordTabWidget> _pointerTabWidget;
        int _excludedTabIndex;
        int _rowsCount;
    };
}

PasswordTableTabMenu::PasswordTableTabMenu(QWidget *pointerParent)
    : QMenu(pointerParent)
    , _pointerTabList(nullptr)
{
}

void PasswordTableTabMenu::listTabs(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex)
{
    // Deletes the entries, or the list and its model, of the last opening.
    clear();
    _pointerTabList = nullptr;
    if (pointerTabWidget == nullptr)
        return;

    const int tabsCount = pointerTabWidget->count();
    if (excludedTabIndex >= tabsCount)
        excludedTabIndex = -1;
    const int entriesCount = excludedTabIndex >= 0 ? tabsCount - 1 : tabsCount;
    if (entriesCount <= 0)
        return;
    if (!_addTabEntries(pointerTabWidget, excludedTabIndex, entriesCount))
        _addTabList(pointerTabWidget, excludedTabIndex, entriesCount);
}

QTableView *PasswordTableTabMenu::getTabList() const
{
    return _pointerTabList;
}

QString PasswordTableTabMenu::getTabName(const QString &tabText)
{
    return QString(tabText).replace(QLatin1String("&&"), QLatin1String("&"));
}

bool PasswordTableTabMenu::eventFilter(QObject *pointerWatched, QEvent *pointerEvent)
{
    if (pointerWatched != _pointerTabList || pointerEvent->type() != QEvent::KeyPress)
        return QMenu::eventFilter(pointerWatched, pointerEvent);

    // The list answers the keys of a menu: Return chooses, the arrows wrap around at
    // both ends, Home and End reach them; the others (pages, type-ahead) are the list's
    // own, and those that it leaves (Escape, Left) close the submenu as the menu does.
    const QKeyEvent *pointerKeyEvent = static_cast<const QKeyEvent *>(pointerEvent);
    const QModelIndex currentIndex = _pointerTabList->currentIndex();
    const int lastRow = _pointerTabList->model()->rowCount() - 1;
    switch (pointerKeyEvent->key())
    {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            _chooseTab(currentIndex);
            return true;
        case Qt::Key_Space:
            if (!style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, this))
                return false;
            _chooseTab(currentIndex);
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            // In a table, Home and End move along the row; here they reach the first and last tab.
            _pointerTabList->setCurrentIndex(_pointerTabList->model()->index(pointerKeyEvent->key() == Qt::Key_Home ? 0 : lastRow, 0));
            return true;
        case Qt::Key_Up:
            if (currentIndex.row() > 0)
                return false;
            _pointerTabList->setCurrentIndex(_pointerTabList->model()->index(lastRow, 0));
            return true;
        case Qt::Key_Down:
            if (currentIndex.isValid() && currentIndex.row() < lastRow)
                return false;
            _pointerTabList->setCurrentIndex(_pointerTabList->model()->index(0, 0));
            return true;
        default:
            return false;
    }
}

void PasswordTableTabMenu::_slotTabListClicked(const QModelIndex &index)
{
    _chooseTab(index);
}

bool PasswordTableTabMenu::_addTabEntries(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex, int entriesCount)
{
    // No entry is lower than a line of text: more than that many never fit, and are not
    // made only to be thrown away.
    const int screenHeight = screen()->availableGeometry().height();
    if (entriesCount > screenHeight / qMax(1, fontMetrics().height()))
        return false;

    for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
    {
        if (tabIndex != excludedTabIndex)
            addAction(escapeMenuText(getTabName(pointerTabWidget->tabText(tabIndex))))->setData(tabIndex);
    }
    // A menu taller than the screen goes on in further columns.
    const QList<QAction *> entries = actions();
    if (actionGeometry(entries.last()).left() == actionGeometry(entries.first()).left())
        return true;
    clear();
    return false;
}

void PasswordTableTabMenu::_addTabList(const PasswordTabWidget *pointerTabWidget, int excludedTabIndex, int entriesCount)
{
    // A table of one column: its rows all take the header's one height, so that it lays
    // out its rows in a single pass of a few nanoseconds each (a list view asks the model
    // about every row).
    QTableView *pointerTabList = new QTableView();
    pointerTabList->setObjectName(QStringLiteral("tableViewTabs"));
    pointerTabList->setAccessibleName(menuAction()->iconText());
    pointerTabList->horizontalHeader()->hide();
    pointerTabList->horizontalHeader()->setStretchLastSection(true);
    pointerTabList->verticalHeader()->hide();
    const QFontMetrics fontMetrics = this->fontMetrics();
    // Rows spaced about as the entries of a menu are. Set before the rows come: set
    // after, each setting of the header would go over every row again.
    const int rowHeight = fontMetrics.height() * 3 / 2;
    pointerTabList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pointerTabList->verticalHeader()->setMinimumSectionSize(1);
    pointerTabList->verticalHeader()->setDefaultSectionSize(rowHeight);
    pointerTabList->setModel(new TabListModel(pointerTabWidget, excludedTabIndex, entriesCount, pointerTabList));
    pointerTabList->setShowGrid(false);
    pointerTabList->setWordWrap(false);
    pointerTabList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pointerTabList->setSelectionMode(QAbstractItemView::SingleSelection);
    pointerTabList->setSelectionBehavior(QAbstractItemView::SelectRows);
    pointerTabList->setFrameShape(QFrame::NoFrame);
    pointerTabList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pointerTabList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pointerTabList->setTextElideMode(Qt::ElideRight);
    // The row under the pointer is the current one, as a menu highlights its entries.
    pointerTabList->setMouseTracking(true);
    pointerTabList->viewport()->setMouseTracking(true);
    connect(pointerTabList, &QAbstractItemView::entered, pointerTabList, &QAbstractItemView::setCurrentIndex);
    connect(pointerTabList, &QAbstractItemView::clicked, this, &PasswordTableTabMenu::_slotTabListClicked);
    pointerTabList->installEventFilter(this);
    pointerTabList->setCurrentIndex(pointerTabList->model()->index(0, 0));

    const QRect screenGeometry = screen()->availableGeometry();
    const int rowsCount = qMin(qMin(entriesCount, TAB_LIST_VISIBLE_ROWS_COUNT), qMax(1, screenGeometry.height() / 2 / rowHeight));
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pointerTabList);
    const int width = qMin(fontMetrics.averageCharWidth() * TAB_LIST_NAME_CHARACTERS_COUNT, screenGeometry.width() / 3) + scrollBarWidth;
    pointerTabList->setFixedSize(width, rowsCount * rowHeight);

    QWidgetAction *pointerTabListAction = new QWidgetAction(this);
    pointerTabListAction->setDefaultWidget(pointerTabList);
    addAction(pointerTabListAction);
    _pointerTabList = pointerTabList;
    // Opened, the menu gives the keys to the list.
    _pointerTabList->setFocus();
}

void PasswordTableTabMenu::_chooseTab(const QModelIndex &index)
{
    const QVariant tabIndex = index.data(TAB_INDEX_ROLE);
    if (!tabIndex.isValid() || actions().isEmpty())
        return;
    // The list's entry names the tab only while it is triggered for it.
    QPointer<QAction> pointerTabListAction = actions().first();
    pointerTabListAction->setData(tabIndex);
    _closeMenus();
    pointerTabListAction->trigger();
    if (!pointerTabListAction.isNull())
        pointerTabListAction->setData(QVariant());
}

void PasswordTableTabMenu::_closeMenus()
{
    QWidget *pointerPopup = QApplication::activePopupWidget();
    while (qobject_cast<QMenu *>(pointerPopup) != nullptr && pointerPopup->close())
    {
        QWidget *pointerNextPopup = QApplication::activePopupWidget();
        if (pointerNextPopup == pointerPopup)
            break;
        pointerPopup = pointerNextPopup;
    }
}
