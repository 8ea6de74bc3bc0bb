// Decryption followed by parsing, as opening a vault runs them. With the first byte
// even, the rest is a memory image as read from a vault (short ones padded with erased
// bytes), decrypted with the test password and parsed when it opens. With it odd, the
// rest is plain content, followed by end markers: it is encrypted with the test password
// in the written format, must decrypt to the same bytes, and is parsed.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QString>

#include "FormContentEditorTestAccess.h"
#include "FuzzApplication.h"
#include "services/Cryptography.h"
#include "services/Device.h"

namespace
{
    const QString TEST_PASSWORD = QStringLiteral("fuzz-vault-password");

    void checkRoundTrip(FormContentEditor &window, unsigned char *pointerImage, size_t plainSize)
    {
        static unsigned char plainImage[Device::MEMORY_SIZE];
        std::memcpy(plainImage, pointerImage, sizeof(plainImage));
        if (Cryptography::encrypt(TEST_PASSWORD, Cryptography::WRITTEN_FORMAT_VERSION, pointerImage) != 0)
            std::abort();
        if (FormContentEditorTestAccess::decryptMemoryImage(window, TEST_PASSWORD, pointerImage) != 0)
            std::abort();
        const size_t payloadSize = static_cast<size_t>(Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION));
        if (std::memcmp(plainImage, pointerImage, std::min(plainSize, payloadSize)) != 0)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FormContentEditor &window = FuzzApplication::window();

    static unsigned char image[Device::MEMORY_SIZE];
    const size_t contentSize = std::min(size - 1, sizeof(image));
    const bool isPlainContent = (data[0] & 1) != 0;
    std::memset(image, isPlainContent ? 0x04 : 0xFF, sizeof(image));
    std::memcpy(image, data + 1, contentSize);

    if (isPlainContent)
        checkRoundTrip(window, image, contentSize);
    else if (FormContentEditorTestAccess::decryptMemoryImage(window, TEST_PASSWORD, image) != 0)
        return 0;
    FormContentEditorTestAccess::parseMemoryImage(window, image);
    return 0;
}
