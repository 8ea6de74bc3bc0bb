#ifndef PASSWORD_TABLE_PAGE_H
#define PASSWORD_TABLE_PAGE_H

#include <QList>
#include <QWidget>

#include "PasswordTable.h"

// The content of one password tab. A table costs tens of kilobytes and about a
// millisecond to build, and a vault may hold thousands of tabs: a page keeps the tab's
// records itself until the tab is first shown, or its table asked for, and only then
// builds the table, which takes the records over.
class PasswordTablePage : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordTablePage(QWidget *pointerParent = nullptr);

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

signals:
    // Emitted once, when the table has been built and holds its rows.
    void tableBuilt(PasswordTable *pointerTable);

protected:
    void showEvent(QShowEvent *pointerEvent) override;

private:
    QList<PasswordTable::Password> _passwords;
    PasswordTable *_pointerTable;
};

#endif
