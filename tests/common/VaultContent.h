#ifndef VAULT_CONTENT_H
#define VAULT_CONTENT_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Vault memory images for tests, built and read here independently of the window's own
// image code, so that a test can both prepare a vault and check what a save left in it.
// A record is its five fields in stored order: name, login, password, web site, note.
struct VaultTab
{
    QString name;
    QList<QStringList> records;

    bool operator==(const VaultTab &other) const { return name == other.name && records == other.records; }
};

namespace VaultContent
{
    // The plain image (tab name, 0x03, fields each ended by 0x00, final 0x04), padded
    // with random bytes to a whole memory.
    QByteArray plainImage(const QList<VaultTab> &tabs);
    // plainImage() encrypted with the password in the format every save writes.
    QByteArray encryptedImage(const QList<VaultTab> &tabs, const QString &password);
    // Decrypts an image and reads its tabs; false when the password does not open it.
    bool readEncryptedImage(const QByteArray &image, const QString &password, QList<VaultTab> &tabs);
    // Writes a simulator state file holding these memories, with no name and no serial
    // number (the simulator's --name and --serial-number options set them).
    bool writeStateFile(const QString &filePath, const QByteArray &mainMemory, const QByteArray &backupMemory);
    // A few tabs of made-up records.
    QList<VaultTab> sampleTabs();
}

#endif
