// Replays fuzz inputs through a target's entry point, as libFuzzer would run them:
// every argument is a file or a directory of files (not recursive). Fails when no
// input was found, so that a missing corpus cannot pass unnoticed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace
{
    std::vector<std::filesystem::path> collectInputs(int argumentsCount, char **arguments)
    {
        std::vector<std::filesystem::path> inputs;
        for (int index = 1; index < argumentsCount; index++)
        {
            const std::filesystem::path path(arguments[index]);
            if (!std::filesystem::is_directory(path))
            {
                inputs.push_back(path);
                continue;
            }
            for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(path))
            {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        }
        std::sort(inputs.begin(), inputs.end());
        return inputs;
    }

    bool readInput(const std::filesystem::path &path, std::vector<uint8_t> &bytes)
    {
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return !file.bad();
    }
}

int main(int argumentsCount, char **arguments)
{
    const std::vector<std::filesystem::path> inputs = collectInputs(argumentsCount, arguments);
    if (inputs.empty())
    {
        std::fprintf(stderr, "no fuzz input found\n");
        return 1;
    }

    std::vector<uint8_t> bytes;
    for (const std::filesystem::path &inputPath : inputs)
    {
        if (!readInput(inputPath, bytes))
        {
            std::fprintf(stderr, "cannot read %s\n", inputPath.c_str());
            return 1;
        }
        std::printf("replaying %s (%zu bytes)\n", inputPath.c_str(), bytes.size());
        std::fflush(stdout);
        // A copy of exactly the input's size, so that a read past its end is caught.
        const std::vector<uint8_t> input(bytes);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
