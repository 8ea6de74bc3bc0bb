#include "PasswordTablePage.h"

#include <QVBoxLayout>
#include <QWidget>

PasswordTablePage::PasswordTablePage(QWidget *pointerWidgetParent)
    : QObject(nullptr)
    , _pointerWidgetParent(pointerWidgetParent)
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

    // Built inside its parent from the start, so that whatever covers the parent covers
    // it too from its first accessibility event on, and hidden there until shown.
    _pointerWidget = new QWidget(_pointerWidgetParent);
    _pointerWidget->hide();
    _pointerTable = new PasswordTable(_pointerWidget);
    _pointerTable->passwords.swap(_passwords);
    emit tableBuilt(_pointerTable);
    _pointerTable->refreshRows();
    QVBoxLayout *pointerLayout = new QVBoxLayout(_pointerWidget);
    pointerLayout->setContentsMargins(0, 0, 0, 0);
    pointerLayout->addWidget(_pointerTable);
    // Added to a widget on screen, the table would otherwise show one event later, and
    // keep its first size until then: a row made current meanwhile (a search that lands
    // here) would be scrolled against a view of the wrong height.
    _pointerTable->show();
    pointerLayout->activate();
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

void PasswordTablePage::releaseTable()
{
    if (_pointerTable == nullptr)
        return;
    _passwords.swap(_pointerTable->passwords);
    _pointerTable = nullptr;
    delete _pointerWidget;
}
