#ifndef VAULTSTATE_H
#define VAULTSTATE_H

#include <QByteArray>
#include <QString>

// Everything a vault keeps across power cycles, stored in one file. A missing file is
// a blank vault: memories and fields erased (0xFF), as the firmware leaves them.
class VaultState
{
public:
    static constexpr int MEMORY_SIZE = 131072;
    static constexpr int NAME_FIELD_SIZE = 64;
    static constexpr int SERIAL_NUMBER_FIELD_SIZE = 16;

    VaultState();

    // Loads the file, or starts blank when it does not exist. False (with a message)
    // when it exists but is not a state file.
    bool load(const QString &filePath, QString &errorMessage);
    // Names the file that save() writes, without reading it.
    void setFilePath(const QString &filePath);
    // Writes the whole state to a temporary file, then renames it over the state file.
    bool save(QString &errorMessage) const;

    QByteArray memories[2];
    QByteArray nameField;
    QByteArray serialNumberField;
    quint16 hardwareVersion = 1;
    quint16 firmwareVersion = 1;
    quint8 ledMode = 1;
    quint8 backupDisableFlag = 0xFF;

private:
    QString _filePath;
};

#endif
