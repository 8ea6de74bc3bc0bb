// Cryptography::decrypt on arbitrary images and format versions. The first byte picks
// the version (its low 7 bits modulo 5, unknown ones included), the second the length of the
// password taken from the bytes after it; the rest is the image, repeated to a whole
// memory. With the first byte's high bit set, the image is first encrypted with that
// password in that version: where the version encrypts, the password must then open it
// and give back its payload, and another password must not.

#include <cstdint>
#include <cstring>

#include <QString>

#include "services/Cryptography.h"
#include "services/Device.h"

namespace
{
    // Static: a whole memory is too large for the stack.
    unsigned char image[Device::MEMORY_SIZE];

    // image holds the encrypted memory whose plain bytes repeat the given ones.
    void checkOpensWithItsPasswordOnly(const QString &password, int formatVersion, const uint8_t *pointerImageBytes, size_t imageBytesCount)
    {
        static unsigned char copy[Device::MEMORY_SIZE];
        std::memcpy(copy, image, sizeof(copy));
        if (Cryptography::decrypt(password + QLatin1Char('!'), formatVersion, copy) != 1)
            __builtin_trap();
        if (Cryptography::decrypt(password, formatVersion, image) != 0)
            __builtin_trap();
        const size_t payloadSize = static_cast<size_t>(Cryptography::getPayloadSize(formatVersion));
        for (size_t offset = 0; imageBytesCount > 0 && offset < payloadSize; offset += imageBytesCount)
        {
            if (std::memcmp(image + offset, pointerImageBytes, std::min(imageBytesCount, payloadSize - offset)) != 0)
                __builtin_trap();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int formatVersion = static_cast<int>((data[0] & 0x7F) % 5) - 1;
    const size_t passwordSize = std::min<size_t>(data[1] % 32, size - 2);
    const QString password = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(passwordSize));
    const uint8_t *pointerImageBytes = data + 2 + passwordSize;
    const size_t imageBytesCount = size - 2 - passwordSize;

    std::memset(image, 0xFF, sizeof(image));
    for (size_t offset = 0; imageBytesCount > 0 && offset < sizeof(image); offset += imageBytesCount)
        std::memcpy(image + offset, pointerImageBytes, std::min(imageBytesCount, sizeof(image) - offset));

    if ((data[0] & 0x80) != 0)
    {
        if (Cryptography::encrypt(password, formatVersion, image) == 0)
        {
            checkOpensWithItsPasswordOnly(password, formatVersion, pointerImageBytes, imageBytesCount);
            return 0;
        }
        if (formatVersion == Cryptography::WRITTEN_FORMAT_VERSION)
            __builtin_trap();
    }
    const int returnValue = Cryptography::decrypt(password, formatVersion, image);
    if (returnValue < -1 || returnValue > 1)
        __builtin_trap();
    return 0;
}
