#ifndef INCOMPLETE_MEMORY_RECORD_H
#define INCOMPLETE_MEMORY_RECORD_H

#include <QString>

#include "Device.h"

// For each vault (by USB serial number), the memory that may hold no complete image,
// kept in the settings file from run to run: a write starts with that memory, so that a
// cut leaves the other one whole, also in a later run that never read the vault. Writes
// record the memory they are about to touch before its first block, so the record is
// right whenever the program ends.
//
// Each call works on the file as it stands on disk, through a settings object of its
// own: another run may have changed the record since, and the program's store keeps
// the first error it ever met, which would refuse every later write.
class IncompleteMemoryRecord
{
public:
    // The top-level key: a map from USB serial number to memory.
    static const QString KEY;

    // False when the settings file cannot be read or a record of an older version
    // cannot be moved to the key. Otherwise true, with the recorded memory in
    // incompleteMemory, left as it was when the vault has no record.
    static bool read(const QString &usbSerialNumber, Device::Memory &incompleteMemory);
    // True once the file on disk names the memory for the vault.
    static bool note(const QString &usbSerialNumber, Device::Memory incompleteMemory);
    // True once the file on disk holds no record for the vault.
    static bool forget(const QString &usbSerialNumber);
};

#endif
