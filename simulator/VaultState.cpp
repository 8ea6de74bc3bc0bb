/*
 * Holds the simulated vault's two memories, its name and serial-number fields, its two versions,
 * its LED mode and its backup-disable flag, and keeps them all in one fixed-size file. A new state
 * fills the memories and fields with 0xFF. load() replaces them from the file when it exists, and
 * save() writes them back in the same order through QSaveFile, so the file is always replaced
 * whole.
 */
#include "VaultState.h"

#include <QFile>
#include <QSaveFile>

namespace
{
    const QByteArray FILE_MAGIC("PELMORA-SIMULATED-VAULT-1\n");
    // In file order: the 26-byte magic string, both memories, the name and serial fields, two
    // 16-bit versions, then the LED mode byte and the flag byte.
    constexpr int FILE_SIZE = 26 + 2 * VaultState::MEMORY_SIZE + VaultState::NAME_FIELD_SIZE + VaultState::SERIAL_NUMBER_FIELD_SIZE + 2 + 2 + 1 + 1;

    void appendBigEndian16(QByteArray &buffer, quint16 value)
    {
        buffer.append(static_cast<char>(value >> 8));
        buffer.append(static_cast<char>(value & 0xFF));
    }

    quint16 bigEndian16(const QByteArray &buffer, int position)
    {
        return static_cast<quint16>((static_cast<quint8>(buffer[position]) << 8) | static_cast<quint8>(buffer[position + 1]));
    }
}

VaultState::VaultState()
{
    memories[0] = QByteArray(MEMORY_SIZE, '\xFF');
    memories[1] = QByteArray(MEMORY_SIZE, '\xFF');
    nameField = QByteArray(NAME_FIELD_SIZE, '\xFF');
    serialNumberField = QByteArray(SERIAL_NUMBER_FIELD_SIZE, '\xFF');
}

bool VaultState::load(const QString &filePath, QString &errorMessage)
{
    static_assert(FILE_SIZE == 26 + 262144 + 64 + 16 + 6, "state file layout");
    _filePath = filePath;
    QFile file(filePath);
    // A missing file is no error: the defaults stay, and the kept path lets the first save create
    // the file.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
    {
        errorMessage = QStringLiteral("cannot read the state file %1: %2").arg(filePath, file.errorString());
        return false;
    }
    // Reading one byte more than expected makes a longer file fail the size check as well.
    const QByteArray content = file.read(FILE_SIZE + 1);
    if (content.size() != FILE_SIZE || !content.startsWith(FILE_MAGIC))
    {
        errorMessage = QStringLiteral("%1 is not a simulated vault state file").arg(filePath);
        return false;
    }
    int position = FILE_MAGIC.size();
    for (QByteArray &memory : memories)
    {
        memory = content.mid(position, MEMORY_SIZE);
        position += MEMORY_SIZE;
    }
    nameField = content.mid(position, NAME_FIELD_SIZE);
    position += NAME_FIELD_SIZE;
    serialNumberField = content.mid(position, SERIAL_NUMBER_FIELD_SIZE);
    position += SERIAL_NUMBER_FIELD_SIZE;
    // Versions are stored high byte first, as save() writes them.
    hardwareVersion = bigEndian16(content, position);
    firmwareVersion = bigEndian16(content, position + 2);
    ledMode = static_cast<quint8>(content[position + 4]);
    backupDisableFlag = static_cast<quint8>(content[position + 5]);
    return true;
}

void VaultState::setFilePath(const QString &filePath)
{
    _filePath = filePath;
}

bool VaultState::save(QString &errorMessage) const
{
    QByteArray content = FILE_MAGIC;
    content.reserve(FILE_SIZE);
    content.append(memories[0]).append(memories[1]).append(nameField).append(serialNumberField);
    appendBigEndian16(content, hardwareVersion);
    appendBigEndian16(content, firmwareVersion);
    content.append(static_cast<char>(ledMode));
    content.append(static_cast<char>(backupDisableFlag));

    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
    {
        errorMessage = QStringLiteral("cannot write the state file %1: %2").arg(_filePath, file.errorString());
        return false;
    }
    return true;
}
