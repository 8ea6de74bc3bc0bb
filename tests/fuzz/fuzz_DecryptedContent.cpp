// Decryption followed by parsing, as opening a vault runs them. The input is plain
// content; the first byte says what fills the memory past it, as in fuzz_MemoryImage.cpp
// (0 zero bytes, 1 to 127 end markers, 128 to 255 that byte). The whole memory is
// encrypted with the test password in the written format, so that every input passes
// the check value: the window must open it with that password and give back its payload
// unchanged, which it then parses (the verdict itself is fuzz_MemoryImage.cpp's).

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
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FormContentEditor &window = FuzzApplication::window();

    static unsigned char plainImage[Device::MEMORY_SIZE];
    const unsigned char padding = data[0] == 0 || data[0] >= 0x80 ? data[0] : 0x04;
    std::memset(plainImage, padding, sizeof(plainImage));
    std::memcpy(plainImage, data + 1, std::min(size - 1, sizeof(plainImage)));

    static unsigned char image[Device::MEMORY_SIZE];
    std::memcpy(image, plainImage, sizeof(image));
    if (Cryptography::encrypt(TEST_PASSWORD, Cryptography::WRITTEN_FORMAT_VERSION, image) != 0)
        std::abort();
    if (FormContentEditorTestAccess::decryptMemoryImage(window, TEST_PASSWORD, image) != 0)
        std::abort();
    const size_t payloadSize = static_cast<size_t>(Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION));
    if (std::memcmp(plainImage, image, payloadSize) != 0)
        std::abort();

    FormContentEditorTestAccess::parseMemoryImage(window, image);
    return 0;
}
