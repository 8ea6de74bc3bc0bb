/*
 * Builds and parses memory images in the layout the tests put on a vault: each tab name ends with
 * 0x03, each field with 0x00, and 0x04 follows the last tab. plainImage() lays this out and fills
 * the rest of the memory with random bytes. encryptedImage() encrypts that in place with
 * Cryptography, and readEncryptedImage() reverses both, grouping fields by five. writeStateFile()
 * puts two images into a simulator state file.
 */
#include "VaultContent.h"

#include <QRandomGenerator>

#include "VaultState.h"
#include "services/Cryptography.h"
#include "services/Device.h"

namespace
{
    const int FORMAT_VERSION = Cryptography::WRITTEN_FORMAT_VERSION;
    const char FIELD_END = 0x00;
    const char TAB_NAME_END = 0x03;
    const char IMAGE_END = 0x04;
}

QByteArray VaultContent::plainImage(const QList<VaultTab> &tabs)
{
    QByteArray content;
    for (const VaultTab &tab : tabs)
    {
        content.append(tab.name.toUtf8()).append(TAB_NAME_END);
        for (const QStringList &record : tab.records)
        {
            for (const QString &field : record)
                content.append(field.toUtf8()).append(FIELD_END);
        }
    }
    content.append(IMAGE_END);

    QByteArray image(Device::MEMORY_SIZE, '\0');
    // Random filler past the end mark, so no test can depend on zeroed bytes after the content.
    for (char &byte : image)
        byte = static_cast<char>(QRandomGenerator::global()->generate());
    // For one tab "Mail" holding one record of five empty fields, the content is 'M','a','i','l',
    // 0x03, five 0x00 bytes and 0x04: eleven bytes at the start of the image.
    image.replace(0, content.size(), content);
    return image;
}

QByteArray VaultContent::encryptedImage(const QList<VaultTab> &tabs, const QString &password)
{
    QByteArray image = plainImage(tabs);
    if (Cryptography::encrypt(password, FORMAT_VERSION, reinterpret_cast<unsigned char *>(image.data())) != 0)
        return QByteArray();
    return image;
}

bool VaultContent::readEncryptedImage(const QByteArray &image, const QString &password, QList<VaultTab> &tabs)
{
    QByteArray plain = image;
    // Decryption works in place on a whole memory image, so any other size is refused first.
    if (plain.size() != Device::MEMORY_SIZE)
        return false;
    if (Cryptography::decrypt(password, FORMAT_VERSION, reinterpret_cast<unsigned char *>(plain.data())) != 0)
        return false;

    tabs.clear();
    QByteArray gathered;
    QStringList record;
    // Only the payload is scanned; reaching its end without an 0x04 makes the image invalid.
    for (int i = 0; i < Cryptography::getPayloadSize(FORMAT_VERSION); i++)
    {
        const char byte = plain[i];
        if (byte == IMAGE_END)
            return true;
        if (byte == TAB_NAME_END)
        {
            tabs.append(VaultTab{QString::fromUtf8(gathered), {}});
            gathered.clear();
            continue;
        }
        if (byte != FIELD_END)
        {
            gathered.append(byte);
            continue;
        }
        record.append(QString::fromUtf8(gathered));
        gathered.clear();
        // The fifth 0x00 completes a record, which joins the latest tab; a record before any tab
        // name makes the image invalid.
        if (record.size() < 5)
            continue;
        if (tabs.isEmpty())
            return false;
        tabs.last().records.append(record);
        record.clear();
    }
    return false;
}

bool VaultContent::writeStateFile(const QString &filePath, const QByteArray &mainMemory, const QByteArray &backupMemory)
{
    if (mainMemory.size() != Device::MEMORY_SIZE || backupMemory.size() != Device::MEMORY_SIZE)
        return false;

    // A blank vault (no name, no serial number, versions 1, backup not disabled) with these memories.
    VaultState state;
    state.memories[0] = mainMemory;
    state.memories[1] = backupMemory;
    state.setFilePath(filePath);
    QString errorMessage;
    return state.save(errorMessage);
}

QList<VaultTab> VaultContent::sampleTabs()
{
    return {
        {"Mail",
         {{"Home mail", "ada@example.org", "t7#Kq!2vLm", "https://mail.example.org", "Recovery codes in the drawer"},
          {"Work mail", "a.lovelace", "Zr4&pW9x", "mail.work.example", ""}}},
        {"Bank", {{"Checking account", "112233", "8841", "https://bank.example.com", "Café PIN: ÿ€"}}},
        {"Empty tab", {}},
    };
}
