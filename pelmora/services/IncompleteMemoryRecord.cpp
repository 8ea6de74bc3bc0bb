#include "IncompleteMemoryRecord.h"

#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include "Configuration.h"

const QString IncompleteMemoryRecord::KEY = QStringLiteral("IncompleteMemories");

namespace
{
    // Earlier versions kept one key per vault in this group, named by the percent-encoded
    // serial number.
    const QString OLD_GROUP = QStringLiteral("IncompleteMemory");

    bool isWrittenOut(QSettings &store)
    {
        store.sync();
        return store.status() == QSettings::NoError;
    }

    // The records of the old group join the map (a vault the map names already keeps
    // its entry) and the group goes.
    bool moveOldRecords(QSettings &store)
    {
        if (!store.childGroups().contains(OLD_GROUP))
            return true;
        QVariantMap records = store.value(IncompleteMemoryRecord::KEY).toMap();
        store.beginGroup(OLD_GROUP);
        for (const QString &encodedSerialNumber : store.childKeys())
        {
            const QString usbSerialNumber = QUrl::fromPercentEncoding(encodedSerialNumber.toLatin1());
            if (!records.contains(usbSerialNumber))
                records.insert(usbSerialNumber, store.value(encodedSerialNumber).toInt());
        }
        store.endGroup();
        store.remove(OLD_GROUP);
        store.setValue(IncompleteMemoryRecord::KEY, records);
        return isWrittenOut(store);
    }

    // The file read afresh, the old group moved. A record changed on a store that could
    // not be read would drop the other vaults' records.
    bool isReadAfresh(QSettings &store)
    {
        store.sync();
        return store.status() == QSettings::NoError && moveOldRecords(store);
    }

    // A store object of one process shares what it read from a file with the others
    // on that file, so the program's store sees the record as it is kept here.
    QString storeFileName()
    {
        return Configuration::pointerSettings->fileName();
    }
}

bool IncompleteMemoryRecord::read(const QString &usbSerialNumber, Device::Memory &incompleteMemory)
{
    QSettings store(storeFileName(), Configuration::pointerSettings->format());
    if (!isReadAfresh(store))
        return false;
    const QVariant value = store.value(KEY).toMap().value(usbSerialNumber);
    if (value.isValid())
        incompleteMemory = value.toInt() == Device::MEMORY_BACKUP ? Device::MEMORY_BACKUP : Device::MEMORY_MAIN;
    return true;
}

bool IncompleteMemoryRecord::note(const QString &usbSerialNumber, Device::Memory incompleteMemory)
{
    QSettings store(storeFileName(), Configuration::pointerSettings->format());
    if (!isReadAfresh(store))
        return false;
    QVariantMap records = store.value(KEY).toMap();
    records.insert(usbSerialNumber, static_cast<int>(incompleteMemory));
    store.setValue(KEY, records);
    return isWrittenOut(store);
}

bool IncompleteMemoryRecord::forget(const QString &usbSerialNumber)
{
    QSettings store(storeFileName(), Configuration::pointerSettings->format());
    if (!isReadAfresh(store))
        return false;
    QVariantMap records = store.value(KEY).toMap();
    if (records.remove(usbSerialNumber) == 0)
        return true;
    if (records.isEmpty())
        store.remove(KEY);
    else
        store.setValue(KEY, records);
    return isWrittenOut(store);
}
