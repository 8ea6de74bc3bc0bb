#include "PasswordTablePage.h"

#include <QVBoxLayout>
#include <QWidget>

PasswordTablePage::PasswordTablePage(QObject *pointerParent)
    : QObject(pointerParent)
    , _pointerTable(nullptr)
{
}

PasswordTablePage::~PasswordTablePage()
{
    delete _pointerWidget;
}

QList<PasswordTable::Password> &PasswordTablePage::getPasswords()
{
    return _pointerTable != nullptr ? _pointerTable->passwords : _passwords;
}

const QList<PasswordTable::Password> &PasswordTablePage::getPasswords() const
{
    return _pointerTable != nullptr ? _pointerTable->passwords : _passwords;
}

void PasswordTablePage::refreshRows()
{
    if (_pointerTable != nullptr)
        _pointerTable->refreshRows();
}

PasswordTable *PasswordTablePage::getTable()
{
    if (_pointerTable != nullptr)
        return _pointerTable;

    _pointerWidget = new QWidget(nullptr);
    _pointerTable = new PasswordTable(nullptr);
    _pointerTable->passwords.swap(_passwords);
    _pointerTable->refreshRows();
    QVBoxLayout *pointerLayout = new QVBoxLayout(_pointerWidget);
    pointerLayout->setContentsMargins(0, 0, 0, 0);
    pointerLayout->addWidget(_pointerTable);
    // Added to a widget on screen, the table would otherwise show one event later, and
    // keep its first size until then: a row made current meanwhile (a search that lands
    // here) would be scrolled against a view of the wrong height.
    _pointerTable->show();
    pointerLayout->activate();
    emit tableBuilt(_pointerTable);
    return _pointerTable;
}

PasswordTable *PasswordTablePage::getBuiltTable() const
{
    return _pointerTable;
}

QWidget *PasswordTablePage::getWidget()
{
    getTable();
    return _pointerWidget;
}
