#ifndef PASSWORD_TABLE_H
#define PASSWORD_TABLE_H

#include <QAction>
#include <QList>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QUrl>

class QShortcut;
class QTabWidget;

// The records of one tab and the table that shows them, one row per record.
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
    // Rebuilds every row from passwords, after code that wrote the list directly.
    void refreshRows();
    void setTabNames(const QStringList &tabNames, int currentTabIndex);
    void getPasswords(QMultiMap<QString, Password> &passwordsMap);
    void setPasswords(const QMultiMap<QString, Password> &passwordsMap);

    // The address that a double click on this web-site text opens: http and https only, a text
    // without a scheme as https; an empty URL when nothing must be opened.
    static QUrl getWebSiteUrlToOpen(const QString &webSite);

    // Record i is shown in row i.
    QList<Password> passwords;

signals:
    void dataCopied();
    void dataModified();

private slots:
    void _slotTableWidgetItemSelectionChanged();
    void _slotTableWidgetCellDoubleClicked(int row, int column);
    void _slotActionCopyTableDataTriggered();
    void _slotMenuDuplicateRowToTabTriggered(QAction *pointerAction);
    void _slotMenuMoveRowToTabTriggered(QAction *pointerAction);

private:
    QAction _actionCopyTableData;
    QAction _actionEditPassword;
    QAction _actionDuplicateRowToTab;
    QAction _actionMoveRowToTab;
    QShortcut *_pointerShortcutCopy;

    static bool _isUrl(const QString &text);
    QTabWidget *_getTabWidget() const;
    PasswordTable *_getTargetTable(const QAction *pointerAction) const;
    void _insertRow(int rowIndex);
    // Fills the five cells of an existing row from the record with the same index.
    void _fillRow(int rowIndex);
    void _resizeColumns();
};

#endif
