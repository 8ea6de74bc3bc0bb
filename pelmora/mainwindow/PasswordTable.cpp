#include "PasswordTable.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionViewItem>

#include "ClipboardOwnership.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTablePasswordItem.h"
#include "PasswordTableTabMenu.h"

namespace
{
    const int WEB_SITE_COLUMN_MAXIMUM_WIDTH = 450;
    // Measuring rows for longer than this at a time would show as a stutter.
    const qint64 COLUMN_FIT_SLICE_NANOSECONDS = 3000000;

    // A web-site cell, underlined only when a double click opens it. Decided when the font
    // is first asked for (to paint or measure the cell): reading every address of a full
    // vault up front would hold up its first frame.
    class WebSiteItem : public QTableWidgetItem
    {
    public:
        explicit WebSiteItem(const QString &webSite)
            : QTableWidgetItem(webSite)
            , _isOpenableKnown(false)
            , _isOpenable(false)
        {
        }

        QVariant data(int role) const override
        {
            if (role != Qt::FontRole || !isOpenable())
                return QTableWidgetItem::data(role);
            QFont font = QTableWidgetItem::data(role).value<QFont>();
            font.setUnderline(true);
            return font;
        }

        void setData(int role, const QVariant &value) override
        {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                _isOpenableKnown = false;
            QTableWidgetItem::setData(role, value);
        }

        QTableWidgetItem *clone() const override { return new WebSiteItem(*this); }

    private:
        mutable bool _isOpenableKnown;
        mutable bool _isOpenable;

        bool isOpenable() const
        {
            if (!_isOpenableKnown)
            {
                _isOpenable = !PasswordTable::getWebSiteUrlToOpen(text()).isEmpty();
                _isOpenableKnown = true;
            }
            return _isOpenable;
        }
    };
}

void PasswordTable::Password::clear()
{
    for (QString &field : fields)
        field.clear();
}

PasswordTable::PasswordTable(QWidget *pointerParent)
    : QTableWidget(pointerParent)
    , _pointerMenuDuplicateRowToTab(new PasswordTableTabMenu(this))
    , _pointerMenuMoveRowToTab(new PasswordTableTabMenu(this))
    , _areColumnsFitted(false)
    , _isColumnFitPending(false)
    , _nextRowToFit(0)
    , _fittedColumnWidths{}
    , _areRecordsHidden(false)
    , _hiddenView{-1, -1, {}, 0, 0}
{
    _columnFitTimer.setSingleShot(true);
    _columnFitTimer.setInterval(0);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the table as they leave any control; the arrows move
    // between cells, and Ctrl+Tab goes on to the tab widget, which changes the tab.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    horizontalHeader()->setMinimumSectionSize(100);
    horizontalHeader()->setStretchLastSection(true);

    // Older Windows styles draw a pale selection that is hard to see in a dense table.
    if (QOperatingSystemVersion::current() < QOperatingSystemVersion::Windows11)
        setStyleSheet("selection-background-color: rgb(0, 120, 215); selection-color: white;");

    const QString columnTitles[Password::FIELD_IDS_COUNT] = {tr("Name"), tr("ID / Login / Email"), tr("Password"), tr("Web site / URL"), tr("Note")};
    setColumnCount(Password::FIELD_IDS_COUNT);
    for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        setHorizontalHeaderItem(column, new QTableWidgetItem(columnTitles[column]));

    refreshRows();

    _actionCopyTableData.setText(tr("Copy to clipboard"));
    _actionEditPassword.setText(tr("Edit"));
    _actionDuplicateRowToTab.setText(tr("Duplicate row into tab..."));
    _actionDuplicateRowToTab.setMenu(_pointerMenuDuplicateRowToTab);
    _actionMoveRowToTab.setText(tr("Move row to tab..."));
    _actionMoveRowToTab.setMenu(_pointerMenuMoveRowToTab);
    for (QAction *pointerAction : {&_actionCopyTableData, &_actionEditPassword, &_actionDuplicateRowToTab, &_actionMoveRowToTab})
    {
        pointerAction->setEnabled(false);
        addAction(pointerAction);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);

    _pointerShortcutCopy = new QShortcut(QKeySequence(tr("Ctrl+C"), QKeySequence::NativeText), this);
    _pointerShortcutCopy->setContext(Qt::WindowShortcut);

    connect(this, &QTableWidget::itemSelectionChanged, this, &PasswordTable::_slotTableWidgetItemSelectionChanged);
    connect(this, &QTableWidget::cellDoubleClicked, this, &PasswordTable::_slotTableWidgetCellDoubleClicked);
    connect(&_actionCopyTableData, &QAction::triggered, this, &PasswordTable::_slotActionCopyTableDataTriggered);
    connect(_pointerMenuDuplicateRowToTab, &QMenu::triggered, this, &PasswordTable::_slotMenuDuplicateRowToTabTriggered);
    connect(_pointerMenuMoveRowToTab, &QMenu::triggered, this, &PasswordTable::_slotMenuMoveRowToTabTriggered);
    connect(_pointerShortcutCopy, &QShortcut::activated, this, &PasswordTable::_slotActionCopyTableDataTriggered);
    connect(_pointerMenuDuplicateRowToTab, &QMenu::aboutToShow, this, &PasswordTable::_slotMenuDuplicateRowToTabAboutToShow);
    connect(_pointerMenuMoveRowToTab, &QMenu::aboutToShow, this, &PasswordTable::_slotMenuMoveRowToTabAboutToShow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PasswordTable::_slotVerticalScrollBarValueChanged);
    connect(&_columnFitTimer, &QTimer::timeout, this, &PasswordTable::_slotColumnFitTimerTimeout);
}

PasswordTable::~PasswordTable()
{
    delete _pointerShortcutCopy;
}

int PasswordTable::insertPassword(const Password &password)
{
    const QString &name = password.fields[Password::FIELD_ID_NAME];
    int index = 0;
    while (index < passwords.size() && QString::compare(passwords.at(index).fields[Password::FIELD_ID_NAME], name, Qt::CaseInsensitive) <= 0)
        index++;

    passwords.insert(index, password);
    if (_areRecordsHidden)
    {
        _noteHiddenRecordsChanged();
        return index;
    }
    _insertRow(index);

    // Only the new row can make a column wider; a pending fit goes on past the rows it measured.
    if (_isColumnFitPending && index < _nextRowToFit)
        _nextRowToFit++;
    if (_isColumnFitPending || _areColumnsFitted)
    {
        _measureRow(index);
        _applyFittedColumnWidths();
    }
    _updatePasswordCells();
    return index;
}

void PasswordTable::removePassword(int index)
{
    if (index < 0 || index >= passwords.size())
        return;
    if (_areRecordsHidden)
    {
        passwords.removeAt(index);
        _noteHiddenRecordsChanged();
        return;
    }

    // Only a column whose widest cell goes can become narrower.
    bool isColumnWidest[Password::FIELD_IDS_COUNT] = {};
    bool isAnyColumnWidest = false;
    if (_areColumnsFitted || _isColumnFitPending)
    {
        for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        {
            isColumnWidest[column] = _getCellWidthHint(index, column) >= _fittedColumnWidths[column];
            isAnyColumnWidest = isAnyColumnWidest || isColumnWidest[column];
        }
    }

    passwords.removeAt(index);
    removeRow(index);
    if (_isColumnFitPending)
    {
        // The widths measured so far may rest on the row that went: measure again.
        if (isAnyColumnWidest)
            _resizeColumns();
        else if (index < _nextRowToFit)
            _nextRowToFit--;
    }
    else
    {
        for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        {
            if (isColumnWidest[column])
                _fitColumn(column);
        }
    }
    _updatePasswordCells();
}

void PasswordTable::refreshRows()
{
    if (_areRecordsHidden)
    {
        _noteHiddenRecordsChanged();
        return;
    }
    // All rows at once: inserting them one by one costs much more with a full vault.
    _passwordCellIndexes.clear();
    _shownPasswordIndexes.clear();
    setRowCount(0);
    setRowCount(passwords.size());
    for (int index = 0; index < passwords.size(); index++)
        _fillRow(index);
    _resizeColumns();
    _updatePasswordCells();
}

void PasswordTable::getPasswords(QMultiMap<QString, Password> &passwordsMap)
{
    // After the records of the same name, so that they keep the table's order.
    for (const Password &password : qAsConst(passwords))
    {
        const QString &name = password.fields[Password::FIELD_ID_NAME];
        passwordsMap.insert(passwordsMap.upperBound(name), name, password);
    }
}

void PasswordTable::setPasswords(const QMultiMap<QString, Password> &passwordsMap)
{
    passwords.clear();
    passwords.reserve(passwordsMap.size());
    for (auto iterator = passwordsMap.cbegin(); iterator != passwordsMap.cend(); ++iterator)
        passwords.append(iterator.value());
}

QUrl PasswordTable::getWebSiteUrlToOpen(const QString &webSite)
{
    if (!_isUrl(webSite))
        return QUrl();

    // A leading "name:" is a scheme unless it is a host followed by a port ("example.com:8443").
    static const QRegularExpression schemePattern("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d+(?:[/?#]|$))");
    const QString text = webSite.trimmed();
    const QUrl url = schemePattern.match(text).hasMatch() ? QUrl(text, QUrl::TolerantMode) : QUrl("https://" + text, QUrl::TolerantMode);

    // Anything that the desktop would hand to a local handler (file:, smb:, custom schemes) stays closed.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return QUrl();
    return url;
}

bool PasswordTable::areColumnsFitted() const
{
    return _areColumnsFitted;
}

void PasswordTable::_slotTableWidgetItemSelectionChanged()
{
    const bool isSelected = !selectedRanges().isEmpty();
    _actionCopyTableData.setEnabled(isSelected);
    _actionEditPassword.setEnabled(isSelected);
    _actionDuplicateRowToTab.setEnabled(isSelected);

    const PasswordTabWidget *pointerTabWidget = _getTabWidget();
    _actionMoveRowToTab.setEnabled(isSelected && pointerTabWidget != nullptr && pointerTabWidget->count() > 1);
}

void PasswordTable::_slotTableWidgetCellDoubleClicked(int row, int column)
{
    if (column != Password::FIELD_ID_URL || row < 0 || row >= passwords.size())
        return;

    const QUrl url = getWebSiteUrlToOpen(passwords.at(row).fields[Password::FIELD_ID_URL]);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void PasswordTable::_slotActionCopyTableDataTriggered()
{
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0 || row >= passwords.size() || column < 0 || column >= Password::FIELD_IDS_COUNT)
        return;

    QGuiApplication::clipboard()->setText(passwords.at(row).fields[column], QClipboard::Clipboard);
    ClipboardOwnership::notePlaced(QClipboard::Clipboard);
    emit dataCopied();
}

void PasswordTable::_slotMenuDuplicateRowToTabTriggered(QAction *pointerAction)
{
    PasswordTable *pointerTargetTable = _getTargetTable(pointerAction);
    const int row = currentRow();
    if (pointerTargetTable == nullptr || row < 0 || row >= passwords.size())
        return;

    // A copy: inserting into this same table would otherwise read from the list it changes.
    const Password password = passwords.at(row);
    pointerTargetTable->insertPassword(password);
    emit dataModified();
}

void PasswordTable::_slotMenuMoveRowToTabTriggered(QAction *pointerAction)
{
    PasswordTable *pointerTargetTable = _getTargetTable(pointerAction);
    const int row = currentRow();
    if (pointerTargetTable == nullptr || pointerTargetTable == this || row < 0 || row >= passwords.size())
        return;

    pointerTargetTable->insertPassword(passwords.at(row));
    removePassword(row);
    emit dataModified();
}

void PasswordTable::_slotMenuDuplicateRowToTabAboutToShow()
{
    // The current tab is listed too: duplicating into it makes a second copy there.
    _pointerMenuDuplicateRowToTab->listTabs(_getTabWidget(), -1);
}

void PasswordTable::_slotMenuMoveRowToTabAboutToShow()
{
    // Every tab but the current one, the tab of the table that the user sees.
    const PasswordTabWidget *pointerTabWidget = _getTabWidget();
    _pointerMenuMoveRowToTab->listTabs(pointerTabWidget, pointerTabWidget != nullptr ? pointerTabWidget->currentIndex() : -1);
}

void PasswordTable::_slotVerticalScrollBarValueChanged()
{
    _followRowsInView();
}

void PasswordTable::_slotPasswordTablePasswordItemPasswordVisibilityToggled(bool isPasswordVisible)
{
    const QObject *pointerCell = sender();
    for (const QPersistentModelIndex &cellIndex : qAsConst(_passwordCellIndexes))
    {
        if (indexWidget(cellIndex) != pointerCell)
            continue;
        if (isPasswordVisible)
            _shownPasswordIndexes.append(cellIndex);
        else
            _shownPasswordIndexes.removeAll(cellIndex);
        return;
    }
}

void PasswordTable::_slotColumnFitTimerTimeout()
{
    QElapsedTimer sliceTimer;
    sliceTimer.start();
    // Code that writes passwords directly may leave the rows behind until refreshRows().
    const int rowsCount = qMin(rowCount(), passwords.size());
    while (_nextRowToFit < rowsCount && sliceTimer.nsecsElapsed() < COLUMN_FIT_SLICE_NANOSECONDS)
        _measureRow(_nextRowToFit++);

    if (_nextRowToFit < rowsCount)
        _columnFitTimer.start();
    else
        _endColumnFit();
}

void PasswordTable::showEvent(QShowEvent *pointerEvent)
{
    QTableWidget::showEvent(pointerEvent);
    // A table reaches the window after its neighbours, at the end of the focus chain:
    // like a tab widget's page, it comes right after the tab bar.
    if (_pointerTabWidget != nullptr && _pointerTabWidget->window() == window())
        QWidget::setTabOrder(_pointerTabWidget->getTabBar(), this);
}

bool PasswordTable::viewportEvent(QEvent *pointerEvent)
{
    const QEvent::Type type = pointerEvent->type();
    if (type == QEvent::Show || type == QEvent::Resize)
    {
        // A table filled while hidden fits its columns when it is first shown.
        if (type == QEvent::Show && !_areColumnsFitted && !_isColumnFitPending)
        {
            _resizeColumns();
            _updatePasswordCells();
        }
        else
        {
            _followRowsInView();
        }
    }
    return QTableWidget::viewportEvent(pointerEvent);
}

int PasswordTable::sizeHintForColumn(int column) const
{
    // Every row, as an insertion measures each new one: the view alone would stop after a
    // thousand rows. Most password cells have no widget to ask: their width comes from the font.
    int width = 0;
    for (int row = 0; row < passwords.size(); row++)
        width = qMax(width, _getCellWidthHint(row, column));
    return width;
}

void PasswordTable::updateEditorGeometries()
{
    QTableWidget::updateEditorGeometries();
    _followRowsInView();
}

bool PasswordTable::_isUrl(const QString &text)
{
    const QString trimmedText = text.trimmed();
    return trimmedText.contains(QLatin1Char('.')) && !trimmedText.contains(QLatin1Char(' '));
}

void PasswordTable::setTabWidget(PasswordTabWidget *pointerTabWidget)
{
    _pointerTabWidget = pointerTabWidget;
    _slotTableWidgetItemSelectionChanged();
}

void PasswordTable::hideRecords()
{
    if (_areRecordsHidden)
        return;
    _hiddenView = {currentRow(), currentColumn(), selectedRanges(), verticalScrollBar()->value(), horizontalScrollBar()->value()};
    _areRecordsHidden = true;
    // A fit under way goes on when the rows are back.
    _columnFitTimer.stop();
    _pointerMenuDuplicateRowToTab->listTabs(nullptr, -1);
    _pointerMenuMoveRowToTab->listTabs(nullptr, -1);
    // Deleted now rather than from the event loop: each holds its row's password.
    for (const QPersistentModelIndex &cellIndex : qAsConst(_passwordCellIndexes))
    {
        QWidget *pointerCell = indexWidget(cellIndex);
        removeCellWidget(cellIndex.row(), cellIndex.column());
        delete pointerCell;
    }
    _passwordCellIndexes.clear();
    _shownPasswordIndexes.clear();
    setRowCount(0);
}

void PasswordTable::showRecords()
{
    if (!_areRecordsHidden)
        return;
    _areRecordsHidden = false;
    setRowCount(passwords.size());
    for (int index = 0; index < passwords.size(); index++)
        _fillRow(index);
    if (_isColumnFitPending)
        _columnFitTimer.start();
    else if (!_areColumnsFitted)
        _resizeColumns();

    // The scroll bars take the rows in before they are set.
    executeDelayedItemsLayout();
    // The view stays where it was, not where the current cell would bring it.
    const bool isAutoScrolling = hasAutoScroll();
    setAutoScroll(false);
    setCurrentCell(_hiddenView.currentRow, _hiddenView.currentColumn, QItemSelectionModel::NoUpdate);
    setAutoScroll(isAutoScrolling);
    for (const QTableWidgetSelectionRange &range : qAsConst(_hiddenView.selectedRanges))
    {
        if (range.bottomRow() < rowCount())
            setRangeSelected(range, true);
    }
    verticalScrollBar()->setValue(_hiddenView.verticalScrollValue);
    horizontalScrollBar()->setValue(_hiddenView.horizontalScrollValue);
    _hiddenView = {-1, -1, {}, 0, 0};
    _updatePasswordCells();
}

void PasswordTable::_noteHiddenRecordsChanged()
{
    _columnFitTimer.stop();
    _isColumnFitPending = false;
    _areColumnsFitted = false;
}

PasswordTabWidget *PasswordTable::_getTabWidget() const
{
    return _pointerTabWidget;
}

PasswordTable *PasswordTable::_getTargetTable(const QAction *pointerAction) const
{
    // The list of many tabs is one entry of its menu: triggered otherwise than by choosing
    // a tab in it, it names no tab.
    bool isTabIndex = false;
    const int tabIndex = pointerAction->data().toInt(&isTabIndex);
    const PasswordTabWidget *pointerTabWidget = _getTabWidget();
    if (pointerTabWidget == nullptr || !isTabIndex)
        return nullptr;
    return pointerTabWidget->getTable(tabIndex);
}

void PasswordTable::_insertRow(int rowIndex)
{
    insertRow(rowIndex);
    _fillRow(rowIndex);
}

void PasswordTable::_fillRow(int rowIndex)
{
    const Password &password = passwords.at(rowIndex);
    setItem(rowIndex, Password::FIELD_ID_NAME, new QTableWidgetItem(password.fields[Password::FIELD_ID_NAME]));
    setItem(rowIndex, Password::FIELD_ID_LOGIN, new QTableWidgetItem(password.fields[Password::FIELD_ID_LOGIN]));
    setItem(rowIndex, Password::FIELD_ID_URL, new WebSiteItem(password.fields[Password::FIELD_ID_URL]));
    setItem(rowIndex, Password::FIELD_ID_NOTE, new QTableWidgetItem(password.fields[Password::FIELD_ID_NOTE]));
}

void PasswordTable::_resizeColumns()
{
    _columnFitTimer.stop();
    _isColumnFitPending = false;
    _areColumnsFitted = false;
    // Measuring a hidden table is wasted: another load may replace it before it shows.
    if (!isVisible())
        return;

    // The rows in view at once, so that what the user sees fits; the others from the
    // event loop, a slice at a time, so that a full vault still shows within a frame.
    ensurePolished();
    for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        _fittedColumnWidths[column] = horizontalHeader()->sectionSizeHint(column);
    _isColumnFitPending = true;
    _nextRowToFit = 0;
    _fitColumnsToRowsInView();

    int firstRow = 0;
    int lastRow = -1;
    _getRowsInView(firstRow, lastRow);
    if (firstRow == 0 && lastRow >= qMin(rowCount(), passwords.size()) - 1)
        _endColumnFit();
    else
        _columnFitTimer.start();
}

void PasswordTable::_endColumnFit()
{
    _applyFittedColumnWidths();
    _isColumnFitPending = false;
    _areColumnsFitted = true;
}

void PasswordTable::_followRowsInView()
{
    if (_isColumnFitPending)
        _fitColumnsToRowsInView();
    _updatePasswordCells();
}

void PasswordTable::_fitColumnsToRowsInView()
{
    int firstRow = 0;
    int lastRow = -1;
    _getRowsInView(firstRow, lastRow);
    for (int row = firstRow; row <= lastRow; row++)
        _measureRow(row);
    _applyFittedColumnWidths();
}

void PasswordTable::_fitColumn(int column)
{
    // As resizeColumnToContents() does, keeping the width found.
    _setFittedColumnWidth(column, qMax(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column)));
}

void PasswordTable::_measureRow(int row)
{
    for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        _fittedColumnWidths[column] = qMax(_fittedColumnWidths[column], _getCellWidthHint(row, column));
}

void PasswordTable::_applyFittedColumnWidths()
{
    for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        _setFittedColumnWidth(column, _fittedColumnWidths[column]);
}

void PasswordTable::_setFittedColumnWidth(int column, int width)
{
    _fittedColumnWidths[column] = width;
    if (column == Password::FIELD_ID_URL)
        width = qMin(width, WEB_SITE_COLUMN_MAXIMUM_WIDTH);
    setColumnWidth(column, width);
}

int PasswordTable::_getCellWidthHint(int row, int column) const
{
    const int gridWidth = showGrid() ? 1 : 0;
    if (column == Password::FIELD_ID_PASSWORD)
        return PasswordTablePasswordItem::getWidthHint(passwords.at(row).fields[column]) + gridWidth;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = model()->index(row, column);
    return itemDelegateForIndex(index)->sizeHint(option, index).width() + gridWidth;
}

bool PasswordTable::_isPasswordShown(int row) const
{
    for (const QPersistentModelIndex &cellIndex : _shownPasswordIndexes)
    {
        if (cellIndex.row() == row)
            return true;
    }
    return false;
}

void PasswordTable::_getRowsInView(int &firstRow, int &lastRow) const
{
    // A viewport without height shows no row (rowAt() would then answer for none).
    firstRow = 0;
    lastRow = -1;
    if (rowCount() == 0 || viewport()->height() <= 0)
        return;
    firstRow = qMax(0, rowAt(0));
    lastRow = rowAt(viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = rowCount() - 1;
    // Code that writes passwords directly may leave more rows than records until refreshRows().
    lastRow = qMin(lastRow, passwords.size() - 1);
}

void PasswordTable::_updatePasswordCells()
{
    // The state of a removed row goes with it.
    _shownPasswordIndexes.removeIf([](const QPersistentModelIndex &cellIndex) { return !cellIndex.isValid(); });
    if (!isVisible())
        return;

    int firstRow = 0;
    int lastRow = -1;
    _getRowsInView(firstRow, lastRow);

    for (int cellIndex = _passwordCellIndexes.size() - 1; cellIndex >= 0; cellIndex--)
    {
        const int row = _passwordCellIndexes.at(cellIndex).row();
        if (row >= firstRow && row <= lastRow)
            continue;
        // An index of a removed row is invalid (row -1): its widget went with the row.
        if (row >= 0)
            removeCellWidget(row, Password::FIELD_ID_PASSWORD);
        _passwordCellIndexes.removeAt(cellIndex);
    }

    for (int row = firstRow; row <= lastRow; row++)
    {
        if (cellWidget(row, Password::FIELD_ID_PASSWORD) != nullptr)
            continue;
        PasswordTablePasswordItem *pointerCell = new PasswordTablePasswordItem(passwords.at(row).fields[Password::FIELD_ID_PASSWORD], _isPasswordShown(row));
        connect(pointerCell, &PasswordTablePasswordItem::passwordVisibilityToggled, this,
                &PasswordTable::_slotPasswordTablePasswordItemPasswordVisibilityToggled);
        setCellWidget(row, Password::FIELD_ID_PASSWORD, pointerCell);
        _passwordCellIndexes.append(QPersistentModelIndex(model()->index(row, Password::FIELD_ID_PASSWORD)));
    }
}
