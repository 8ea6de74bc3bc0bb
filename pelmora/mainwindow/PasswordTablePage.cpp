#include "PasswordTablePage.h"

#include <QVBoxLayout>

PasswordTablePage::PasswordTablePage(QWidget *pointerParent)
    : QWidget(pointerParent)
    , _pointerTable(nullptr)
{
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

    _pointerTable = new PasswordTable(nullptr);
    _pointerTable->passwords.swap(_passwords);
    _pointerTable->refreshRows();
    // Made with the table: a new layout posts a request that Qt compares with every
    // event waiting, and opening makes thousands of pages before the events are handled.
    QVBoxLayout *pointerLayout = new QVBoxLayout(this);
    pointerLayout->setContentsMargins(0, 0, 0, 0);
    pointerLayout->addWidget(_pointerTable);
    // Added to a page on screen, the table would otherwise show one event later, and keep
    // its first size until then: a row made current meanwhile (a search that lands here)
    // would be scrolled against a view of the wrong height.
    _pointerTable->show();
    pointerLayout->activate();
    emit tableBuilt(_pointerTable);
    return _pointerTable;
}

PasswordTable *PasswordTablePage::getBuiltTable() const
{
    return _pointerTable;
}

void PasswordTablePage::showEvent(QShowEvent *pointerEvent)
{
    getTable();
    QWidget::showEvent(pointerEvent);
}
