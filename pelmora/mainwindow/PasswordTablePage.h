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
// records itself until the tab is first shown, or its table asked for, and only then
// builds the widget that shows it and the table, which takes the records over.
class PasswordTablePage : public QObject
{
    Q_OBJECT

public:
    explicit PasswordTablePage(QObject *pointerParent = nullptr);
    // Deletes the widget too, wherever it stands.
    ~PasswordTablePage() override;

    // The tab's records, those of the table once it is built. A caller that writes them
    // calls refreshRows() afterwards.
    QList<PasswordTable::Password> &getPasswords();
    const QList<PasswordTable::Password> &getPasswords() const;
    // Rebuilds the table's rows from the records; a table not built yet has no rows.
    void refreshRows();
    // Builds the table on the first call.
    PasswordTable *getTable();
    // nullptr until the table is built.
    PasswordTable *getBuiltTable() const;
    // The widget that shows the table, built with it; without a parent until the tab
    // widget shows it.
    QWidget *getWidget();

signals:
    // Emitted once, when the table has been built and holds its rows.
    void tableBuilt(PasswordTable *pointerTable);

private:
    QList<PasswordTable::Password> _passwords;
    QPointer<QWidget> _pointerWidget;
    PasswordTable *_pointerTable;
};

#endif
