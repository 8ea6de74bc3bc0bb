/*
 * Zeroes secret buffers through mbedtls_platform_zeroize. The string overloads zero the characters
 * only when the string alone holds them; a shared string is just emptied.
 */
#include "SecureMemory.h"

#include <QByteArray>
#include <QString>

#include <mbedtls/platform_util.h>

void SecureMemory::wipe(void *pointerBuffer, std::size_t size)
{
    mbedtls_platform_zeroize(pointerBuffer, size);
}

void SecureMemory::wipe(QByteArray &bytes)
{
    // data() would detach a shared array and wipe only the new copy.
    if (!bytes.isDetached())
    {
        bytes.clear();
        return;
    }
    wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

void SecureMemory::wipe(QString &text)
{
    if (!text.isDetached())
    {
        text.clear();
        return;
    }
    // The size is in bytes: the number of characters times sizeof(QChar).
    wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void SecureMemory::wipeInPlace(QString &text)
{
    if (!text.isDetached())
    {
        text.clear();
        return;
    }
    wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    // truncate(0) keeps the zeroed buffer, whereas clear() gives it up.
    text.truncate(0);
}

QString SecureMemory::ownedCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}
