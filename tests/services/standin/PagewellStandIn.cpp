// Stands in for the help browser in the launcher test: records its arguments and
// every byte it is sent, then stays alive until it is killed, as an open help
// window would. Recordings go to $PAGEWELL_STAND_IN_DIRECTORY/<pid>.arguments and
// <pid>.input.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
    // A stand-in left behind by a failed test goes away on its own.
    constexpr unsigned int LIFETIME_SECONDS = 60;

    bool writeAll(int fileDescriptor, const char *pointerData, size_t size)
    {
        while (size > 0)
        {
            const ssize_t written = write(fileDescriptor, pointerData, size);
            if (written <= 0)
                return false;
            pointerData += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }
}

int main(int argc, char *argv[])
{
    alarm(LIFETIME_SECONDS);
    const char *pointerDirectory = std::getenv("PAGEWELL_STAND_IN_DIRECTORY");
    if (pointerDirectory == nullptr)
        return 2;
    const std::string prefix = std::string(pointerDirectory) + "/" + std::to_string(getpid());

    // The input file exists before the arguments file: once the test sees the
    // arguments, it can read the input.
    const int inputFile = open((prefix + ".input").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string arguments;
    for (int index = 1; index < argc; index++)
        arguments += std::string(argv[index]) + "\n";
    const std::string argumentsPath = prefix + ".arguments";
    const int argumentsFile = open((argumentsPath + ".part").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (inputFile < 0 || argumentsFile < 0 || !writeAll(argumentsFile, arguments.data(), arguments.size()))
        return 3;
    close(argumentsFile);
    rename((argumentsPath + ".part").c_str(), argumentsPath.c_str());

    char buffer[4096];
    ssize_t count;
    while ((count = read(STDIN_FILENO, buffer, sizeof(buffer))) > 0)
        writeAll(inputFile, buffer, static_cast<size_t>(count));

    pause();
    return 0;
}
