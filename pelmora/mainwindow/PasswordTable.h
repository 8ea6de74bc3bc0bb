#ifndef PASSWORD_TABLE_H
#define PASSWORD_TABLE_H

#include <QAction>
#include <QList>
#include <QMultiMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>

class QShortcut;
class PasswordTabWidget;
class PasswordTableTabMenu;

// The records of one tab and the table that shows them, one row per record. Only the rows
// in view have a password cell widget; whether a row's password is shown is kept here.
class PasswordTable : public QTableWidget
{
    Q_OBJECT

public:
    // One password record; its field ids are also the table columns and the stored order.
    class Password
    {
    public:
        enum FieldId
        {
            FIELD_ID_NAME = 0,
            FIELD_ID_LOGIN = 1,
            FIELD_ID_PASSWORD = 2,
            FIELD_ID_URL = 3,
            FIELD_ID_NOTE = 4,
            FIELD_IDS_COUNT = 5
        };

        void clear();

        QString fields[FIELD_IDS_COUNT];
    };

    explicit PasswordTable(QWidget *pointerParent = nullptr);
    ~PasswordTable() override;

    // Inserts a copy after every record whose name is not greater (ignoring case); returns its row.
    int insertPassword(const Password &password);
    void removePassword(int index);
    // Rebuilds every row from passwords, after code that wrote the list directly; every
    // password is masked again.
    void refreshRows();
    // Records of one name stay in the table's order in the map.
    void getPasswords(QMultiMap<QString, Password> &passwordsMap);
    void setPasswords(const QMultiMap<QString, Password> &passwordsMap);

    // The address that a double click on this web-site text opens: http and https only, a text
    // without a scheme as https; an empty URL when nothing must be opened.
    static QUrl getWebSiteUrlToOpen(const QString &webSite);

    // True once every row has been measured since the rows were last rebuilt: a shown table
    // fits the rows in view at once and the others a slice at a time from the event loop.
    bool areColumnsFitted() const;

    // The tab widget whose tab this table shows: its row menus list that widget's tabs.
    void setTabWidget(PasswordTabWidget *pointerTabWidget);

    // Under the lock the table holds no record: no row, no cell, no password cell and no
    // tab named in its row menus, so that nothing that reads the widget (an interface Qt
    // kept of it included) has anything to tell; the records stay in passwords, and
    // changes to them wait. Shown again, the rows come back with the current cell, the
    // selection and the scroll position as they were.
    void hideRecords();
    void showRecords();

    // Record i is shown in row i.
    QList<Password> passwords;

signals:
    void dataCopied();
    void dataModified();

protected:
    void showEvent(QShowEvent *pointerEvent) override;
    bool viewportEvent(QEvent *pointerEvent) override;
    int sizeHintForColumn(int column) const override;
    // Called by the view after every change of its layout: row heights (a divider dragged
    // too), rows hidden, inserted or removed, a resize.
    void updateEditorGeometries() override;

private slots:
    void _slotTableWidgetItemSelectionChanged();
    void _slotTableWidgetCellDoubleClicked(int row, int column);
    void _slotActionCopyTableDataTriggered();
    void _slotMenuDuplicateRowToTabTriggered(QAction *pointerAction);
    void _slotMenuMoveRowToTabTriggered(QAction *pointerAction);
    void _slotMenuDuplicateRowToTabAboutToShow();
    void _slotMenuMoveRowToTabAboutToShow();
    void _slotVerticalScrollBarValueChanged();
    void _slotPasswordTablePasswordItemPasswordVisibilityToggled(bool isPasswordVisible);
    // Measures rows of the pending fit for a slice of time, then ends the fit or asks the
    // event loop for the next slice.
    void _slotColumnFitTimerTimeout();

private:
    QAction _actionCopyTableData;
    QAction _actionEditPassword;
    QAction _actionDuplicateRowToTab;
    QAction _actionMoveRowToTab;
    QShortcut *_pointerShortcutCopy;
    // A table built before its tab is first shown lies outside the tab widget meanwhile.
    QPointer<PasswordTabWidget> _pointerTabWidget;
    // The submenus of the duplicate and move actions: they read the tabs of the tab
    // widget when they are about to show, so that no change of tab has to tell them.
    PasswordTableTabMenu *_pointerMenuDuplicateRowToTab;
    PasswordTableTabMenu *_pointerMenuMoveRowToTab;
    // Cells of the password column that have their widget, and those whose password is
    // shown; both follow their rows when rows above are inserted or removed.
    QList<QPersistentModelIndex> _passwordCellIndexes;
    QList<QPersistentModelIndex> _shownPasswordIndexes;
    // The widths that the columns were fitted to, before the web-site limit; valid only
    // while the columns are fitted or being fitted, which waits for a hidden table to be
    // shown. While the fit is pending, the rows from _nextRowToFit on are still to measure.
    bool _areColumnsFitted;
    bool _isColumnFitPending;
    int _nextRowToFit;
    int _fittedColumnWidths[Password::FIELD_IDS_COUNT];
    QTimer _columnFitTimer;
    // What showRecords() gives back.
    struct HiddenView
    {
        int currentRow;
        int currentColumn;
        QList<QTableWidgetSelectionRange> selectedRanges;
        int verticalScrollValue;
        int horizontalScrollValue;
    };
    bool _areRecordsHidden;
    HiddenView _hiddenView;

    static bool _isUrl(const QString &text);
    PasswordTabWidget *_getTabWidget() const;
    PasswordTable *_getTargetTable(const QAction *pointerAction) const;
    // The records changed while hidden: the rows and the widths are made anew when shown.
    void _noteHiddenRecordsChanged();
    void _insertRow(int rowIndex);
    // Fills the items of an existing row from the record with the same index.
    void _fillRow(int rowIndex);
    // Starts fitting the columns anew when the table is shown.
    void _resizeColumns();
    void _endColumnFit();
    // Whatever changed which rows are in view: they get their cells, and while the fit is
    // pending they fit at once.
    void _followRowsInView();
    void _fitColumnsToRowsInView();
    void _fitColumn(int column);
    // Takes the row into the fitted widths without widening the columns yet.
    void _measureRow(int row);
    void _applyFittedColumnWidths();
    void _setFittedColumnWidth(int column, int width);
    // The width that the cell asks for, as the fitting of its column measures it.
    int _getCellWidthHint(int row, int column) const;
    bool _isPasswordShown(int row) const;
    // The rows that the viewport shows; none (last below first) when it shows no row.
    void _getRowsInView(int &firstRow, int &lastRow) const;
    // Gives the rows in view their password cell and takes it from the others.
    void _updatePasswordCells();
};

#endif
