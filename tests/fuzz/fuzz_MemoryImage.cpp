// The plain image parser against a reference reading of the grammar (FuzzImageGrammar.h):
// the window takes an image for whole exactly when the grammar does, and then reads the
// same tabs and records; and as a round trip, what the window read from any image, built
// into an image and read again, gives the same tabs, and an image the window built is
// never taken for damaged content.
//
// The first byte says what fills the memory past the input: 0 zero bytes, 1 to 127
// end markers (a short image, the quick case), 128 to 255 that byte itself (255 is an
// erased memory).

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzApplication.h"
#include "FuzzImageGrammar.h"
#include "FuzzTabs.h"
#include "services/Cryptography.h"
#include "services/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FormContentEditor &window = FuzzApplication::window();

    static unsigned char image[Device::MEMORY_SIZE];
    const unsigned char padding = data[0] == 0 || data[0] >= 0x80 ? data[0] : 0x04;
    std::memset(image, padding, sizeof(image));
    std::memcpy(image, data + 1, std::min(size - 1, sizeof(image)));
    const bool isWellFormed = FormContentEditorTestAccess::parseMemoryImage(window, image);
    const QList<FuzzTabs::Tab> readTabs = FuzzTabs::read(window);

    // The verdict: a damaged image taken for whole, or a whole one for damaged, is a fault
    // however well it then rebuilds.
    QList<FuzzTabs::Tab> referenceTabs;
    const size_t capacity = static_cast<size_t>(Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION));
    if (FuzzImageGrammar::read(image, capacity, referenceTabs) != isWellFormed)
        std::abort();
    if (isWellFormed && !(referenceTabs == readTabs))
        std::abort();

    // More than a written image can carry (the parser reads past the payload): nothing to compare.
    static unsigned char rebuiltImage[Device::MEMORY_SIZE];
    if (FormContentEditorTestAccess::buildMemoryImage(window, rebuiltImage) < 0)
        return 0;
    FuzzApplication::handlePostedEvents();
    if (!FormContentEditorTestAccess::parseMemoryImage(window, rebuiltImage))
        std::abort();
    if (!(FuzzTabs::read(window) == readTabs))
        std::abort();
    return 0;
}
