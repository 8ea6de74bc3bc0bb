#ifndef PASSWORD_TABLE_PAGE_H
#define PASSWORD_TABLE_PAGE_H

#include <QList>
#include <QObject>
#include <QPointer>

#include "PasswordTable.h"

class QWidget;

// The content of one password tab. A table costs tens of kilobytes and about a
// millisecond to build, a widget costs a node of the accessibility tree, and a vault
// may hold over a hundred thousand tabs: a page is no widget, it keeps the tab's
// records itself until the tab is shown, or its table asked for, and only then
// builds the widget that shows it and the table, which takes the records over. A
// table released gives them back, and is built again when next needed.
class PasswordTablePage : public QObject
{
    Q_OBJECT

public:
    // The widget is built inside pointerWidgetParent, where the tab widget shows it: a
    // widget without a parent would be a window of its own, outside whatever covers the
    // tab widget.
    explicit PasswordTablePage(QWidget *pointerWidgetParent);
    // Deletes the widget too, wherever it stands.
    ~PasswordTablePage() override;

    // The tab's records, those of the table while it is built. A caller that writes
    // them calls refreshRows() afterwards.
    QList<PasswordTable::Password> &getPasswords();
    const QList<PasswordTable::Password> &getPasswords() const;
    // Rebuilds the table's rows from the records; a table not built yet has no rows.
    void refreshRows();
    // Builds the table when it is not built.
    PasswordTable *getTable();
    // nullptr while the table is not built.
    PasswordTable *getBuiltTable() const;
    // The widget that shows the table, built with it.
    QWidget *getWidget();
    // Deletes the widget and the table; the page keeps the records.
    void releaseTable();

signals:
    // Emitted each time the table is built, before it gets its rows: a receiver may
    // keep them hidden.
    void tableBuilt(PasswordTable *pointerTable);

private:
    QList<PasswordTable::Password> _passwords;
    QPointer<QWidget> _pointerWidgetParent;
    QPointer<QWidget> _pointerWidget;
    PasswordTable *_pointerTable;
};

#endif
