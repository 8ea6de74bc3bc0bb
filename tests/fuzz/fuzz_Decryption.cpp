// Cryptography::decrypt on arbitrary images and format versions. The first byte picks
// the version (unknown ones included), the second the length of the password taken
// from the bytes after it; the rest is the image, repeated to a whole memory.

#include <cstdint>
#include <cstring>

#include <QString>

#include "services/Cryptography.h"
#include "services/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int formatVersion = static_cast<int>(data[0] % 5) - 1;
    const size_t passwordSize = std::min<size_t>(data[1] % 32, size - 2);
    const QString password = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(passwordSize));
    const uint8_t *pointerImageBytes = data + 2 + passwordSize;
    const size_t imageBytesCount = size - 2 - passwordSize;

    static unsigned char image[Device::MEMORY_SIZE];
    std::memset(image, 0xFF, sizeof(image));
    for (size_t offset = 0; imageBytesCount > 0 && offset < sizeof(image); offset += imageBytesCount)
        std::memcpy(image + offset, pointerImageBytes, std::min(imageBytesCount, sizeof(image) - offset));

    const int returnValue = Cryptography::decrypt(password, formatVersion, image);
    if (returnValue < -1 || returnValue > 1)
        __builtin_trap();
    return 0;
}
