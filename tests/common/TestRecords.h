#ifndef TEST_RECORDS_H
#define TEST_RECORDS_H

// Header only: password records for the tests that link the window code, and their
// fields as plain lists to compare with.

#include <QList>
#include <QStringList>
#include <iterator>

#include "PasswordTable.h"

using Records = QList<QStringList>;

// A record from its fields in stored order (name, login, password, web site, note);
// missing fields are empty.
inline PasswordTable::Password makePassword(const QStringList &fields)
{
    PasswordTable::Password record;
    for (int fieldId = 0; fieldId < PasswordTable::Password::FIELD_IDS_COUNT; fieldId++)
        record.fields[fieldId] = fields.value(fieldId);
    return record;
}

inline QStringList fieldsOf(const PasswordTable::Password &record)
{
    return QStringList(std::begin(record.fields), std::end(record.fields));
}

inline Records toRecords(const QList<PasswordTable::Password> &passwords)
{
    Records records;
    for (const PasswordTable::Password &password : passwords)
        records.append(fieldsOf(password));
    return records;
}

inline Records toRecords(const PasswordTable *pointerTable)
{
    return toRecords(pointerTable->passwords);
}

#endif
