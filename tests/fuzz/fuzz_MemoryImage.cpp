// The plain image parser as a round trip: whatever an image holds, what the window
// read from it, built into an image and read again, gives the same tabs, and an image
// the window built is never taken for damaged content.
//
// The first byte fills the memory past the input, so that inputs can end with erased
// bytes, zeros or anything else.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzApplication.h"
#include "FuzzTabs.h"
#include "services/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FormContentEditor &window = FuzzApplication::window();

    static unsigned char image[Device::MEMORY_SIZE];
    std::memset(image, data[0], sizeof(image));
    std::memcpy(image, data + 1, std::min(size - 1, sizeof(image)));
    FormContentEditorTestAccess::parseMemoryImage(window, image);
    const QList<FuzzTabs::Tab> readTabs = FuzzTabs::read(window);

    // More than a written image can carry (the parser reads past the payload): nothing to compare.
    static unsigned char rebuiltImage[Device::MEMORY_SIZE];
    if (FormContentEditorTestAccess::buildMemoryImage(window, rebuiltImage) < 0)
        return 0;
    if (!FormContentEditorTestAccess::parseMemoryImage(window, rebuiltImage))
        std::abort();
    if (!(FuzzTabs::read(window) == readTabs))
        std::abort();
    return 0;
}
