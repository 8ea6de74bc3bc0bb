#include "FormContentEditor.h"

#include <QByteArray>
#include <QStringDecoder>

#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "services/Cryptography.h"
#include "services/Device.h"
#include "services/SecureMemory.h"
#include "ui_FormContentEditor.h"

namespace
{
    // Longest stretch of the image a parse reads; it keeps every gathered text, with
    // room for a terminating zero, inside the scratch buffer.
    const int MEMORY_IMAGE_PARSE_WINDOW_SIZE = Device::MEMORY_SIZE - 4;

    const unsigned char MEMORY_IMAGE_FIELD_END = 0x00;
    const unsigned char MEMORY_IMAGE_TAB_NAME_END = 0x03;
    const unsigned char MEMORY_IMAGE_END = 0x04;

    // Appends a text and its end byte to the image when the room left allows it. The text
    // is written up to its first U+0000; U+0003 and U+0004 are left out, since they would
    // read back as separators (in UTF-8 their bytes never occur inside another character).
    bool writeImageText(unsigned char *pointerImage, int &offset, int &freeBytesCount, const QString &text, unsigned char endByte)
    {
        // A copy of a password in the clear: wiped on both ways out.
        QByteArray bytes = text.toUtf8();
        struct BytesWiper
        {
            QByteArray &bytes;
            ~BytesWiper() { SecureMemory::wipe(bytes); }
        } bytesWiper{bytes};
        const int fieldEndIndex = bytes.indexOf(static_cast<char>(MEMORY_IMAGE_FIELD_END));
        const int bytesCount = fieldEndIndex < 0 ? bytes.size() : fieldEndIndex;

        int writtenBytesCount = 0;
        for (int index = 0; index < bytesCount; index++)
        {
            const unsigned char byte = static_cast<unsigned char>(bytes.at(index));
            if (byte != MEMORY_IMAGE_TAB_NAME_END && byte != MEMORY_IMAGE_END)
                writtenBytesCount++;
        }

        freeBytesCount -= writtenBytesCount + 1;
        if (freeBytesCount < 0)
            return false;

        for (int index = 0; index < bytesCount; index++)
        {
            const unsigned char byte = static_cast<unsigned char>(bytes.at(index));
            if (byte != MEMORY_IMAGE_TAB_NAME_END && byte != MEMORY_IMAGE_END)
                pointerImage[offset++] = byte;
        }
        pointerImage[offset++] = endByte;
        return true;
    }

    // Decodes a gathered text; a text that is not valid UTF-8 was not written by us.
    // A leading U+FEFF is a character of the text like any other: QString::fromUtf8
    // would drop it, and each save would lose one more.
    QString decodeImageText(const unsigned char *pointerBytes, int bytesCount, bool &isWellFormed)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(QByteArrayView(pointerBytes, bytesCount));
        if (decoder.hasError())
            isWellFormed = false;
        return text;
    }
}

// ---------------------------------------------------------------------------------------
// Plain memory image
// ---------------------------------------------------------------------------------------

int FormContentEditor::_buildMemoryImage(unsigned char *pointerImage)
{
    // The room is checked before every write, so the image never passes the payload
    // capacity, which is smaller than the buffer.
    int freeBytesCount = Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION);
    int offset = 0;

    for (int tabIndex = 0; tabIndex < ui->tabWidget->count(); tabIndex++)
    {
        if (!writeImageText(pointerImage, offset, freeBytesCount, _getTabName(tabIndex), MEMORY_IMAGE_TAB_NAME_END))
            return -1;

        const PasswordTablePage *pointerPage = ui->tabWidget->getPage(tabIndex);
        for (const PasswordTable::Password &password : pointerPage->getPasswords())
        {
            for (const QString &field : password.fields)
            {
                if (!writeImageText(pointerImage, offset, freeBytesCount, field, MEMORY_IMAGE_FIELD_END))
                    return -1;
            }
        }
    }

    freeBytesCount--;
    if (freeBytesCount < 0)
        return -1;
    pointerImage[offset] = MEMORY_IMAGE_END;
    return freeBytesCount;
}

bool FormContentEditor::_parseMemoryImage(const unsigned char *pointerImage)
{
    // Thousands of tabs may come and go here: the tab bar lays them out once, at the end.
    ui->tabWidget->setTabsLayoutDeferred(true);
    ui->tabWidget->removeAllTabs();
    const bool isWellFormed = _addMemoryImageTabs(pointerImage);
    ui->tabWidget->setTabsLayoutDeferred(false);
    return isWellFormed;
}

bool FormContentEditor::_addMemoryImageTabs(const unsigned char *pointerImage)
{
    // Static: a whole memory is too large for the stack. It gathers passwords in the
    // clear, so it is wiped on every way out.
    static unsigned char gatheredBytes[Device::MEMORY_SIZE];
    struct GatheredBytesWiper
    {
        ~GatheredBytesWiper() { SecureMemory::wipe(gatheredBytes, sizeof(gatheredBytes)); }
    } gatheredBytesWiper;
    int gatheredBytesCount = 0;
    PasswordTablePage *pointerCurrentPage = nullptr;
    PasswordTable::Password password;
    int fieldIndex = 0;
    // A written image ends within the capacity, after a whole record or tab name.
    bool isWellFormed = true;
    const int capacity = Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION);

    for (int offset = 0; offset < MEMORY_IMAGE_PARSE_WINDOW_SIZE; offset++)
    {
        const unsigned char byte = pointerImage[offset];
        if (byte == MEMORY_IMAGE_END)
            return isWellFormed && offset < capacity && fieldIndex == 0 && gatheredBytesCount == 0;

        if (byte == MEMORY_IMAGE_TAB_NAME_END)
        {
            // A record begun before the name goes on in the new tab.
            if (fieldIndex != 0)
                isWellFormed = false;
            pointerCurrentPage = _addPasswordTableTab(decodeImageText(gatheredBytes, gatheredBytesCount, isWellFormed));
            gatheredBytesCount = 0;
            continue;
        }

        if (byte != MEMORY_IMAGE_FIELD_END)
        {
            gatheredBytes[gatheredBytesCount++] = byte;
            continue;
        }

        password.fields[fieldIndex] = decodeImageText(gatheredBytes, gatheredBytesCount, isWellFormed);
        gatheredBytesCount = 0;
        fieldIndex++;
        if (fieldIndex < PasswordTable::Password::FIELD_IDS_COUNT)
            continue;

        // Records before any tab name have nowhere to go: the image is not one of ours.
        if (pointerCurrentPage == nullptr)
            return false;
        pointerCurrentPage->getPasswords().append(password);
        fieldIndex = 0;
    }
    return false;
}
