// Transfer speed of a whole device read and write against a simulated vault paced at
// the real line speed (115200 bit/s, 11520 bytes/s): the time of each as a ratio to the
// time its bytes take on the wire (target within 2%), and the CPU time the program
// spends meanwhile (target under 5% of the elapsed time). Also prints the cost of a
// prompt short answer and how long a silent vault takes to fail each kind of answer.
// A transfer that fails, or a silent vault that does not, ends it with status 1.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include "common/BenchmarkSupport.h"
#include "services/Device.h"

namespace
{
    constexpr double WIRE_BYTES_PER_SECOND = 11520.0;

    double cpuSeconds()
    {
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }

    // A running simulator registered in its own ports directory.
    class Simulator
    {
    public:
        Simulator(const QTemporaryDir &directory, const QStringList &arguments)
        {
            _portFilePath = directory.filePath(QStringLiteral("VOLDX-BENCH.port"));
            _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            _process.setStandardOutputFile(QProcess::nullDevice());
            _process.start(QStringLiteral(VAULT_SIMULATOR_PATH),
                           QStringList{QStringLiteral("--state"), directory.filePath(QStringLiteral("vault.state")), QStringLiteral("--ports-dir"),
                                       directory.path(), QStringLiteral("--usb-serial"), QStringLiteral("VOLDX-BENCH")} +
                               arguments);
            const QDeadlineTimer deadline(10000);
            while (!QFile::exists(_portFilePath) && !deadline.hasExpired() && !_process.waitForFinished(10))
                ;
        }

        ~Simulator()
        {
            _process.terminate();
            _process.waitForFinished(10000);
        }

        SerialPortDescription port() const { return SerialPortDescription::fromSimulatedPortFile(_portFilePath); }

    private:
        QString _portFilePath;
        QProcess _process;
    };

    struct Measure
    {
        double elapsedSeconds;
        double cpuSeconds;
    };

    template <typename Function> Measure measure(Function function)
    {
        QElapsedTimer timer;
        const double cpuStart = cpuSeconds();
        timer.start();
        function();
        return Measure{timer.nsecsElapsed() / 1e9, cpuSeconds() - cpuStart};
    }

    // Roads that went wrong: the benchmark then ends with a failure, so that its quick
    // run in the suite notices.
    int failuresCount = 0;

    void countFailure(bool isFailure)
    {
        if (isFailure)
            failuresCount++;
    }

    void printMeasure(const char *label, const Measure &result, double wireBytes, bool isSuccessful)
    {
        countFailure(!isSuccessful);
        const double wireSeconds = wireBytes / WIRE_BYTES_PER_SECOND;
        std::printf("%-34s %s  %8.3f s  wire %8.3f s  ratio %.4f  CPU %.3f s (%.2f%% of elapsed)\n", label, isSuccessful ? "ok    " : "FAILED",
                    result.elapsedSeconds, wireSeconds, result.elapsedSeconds / wireSeconds, result.cpuSeconds,
                    100.0 * result.cpuSeconds / result.elapsedSeconds);
    }

    void printSilentFailure(const char *label, int returnValue, const Measure &result, int attemptsCount)
    {
        countFailure(returnValue != -1);
        std::printf("%-34s %s after %.2f s (%.2f ms an attempt)\n", label, returnValue == -1 ? "fails" : "DID NOT FAIL", result.elapsedSeconds,
                    result.elapsedSeconds * 1000.0 / attemptsCount);
    }

    int fail(const char *message)
    {
        std::fprintf(stderr, "transfer: %s\n", message);
        return 1;
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    // The quick run checks the roads, not the speed: an unpaced vault.
    const QString baudRate = BenchmarkSupport::isQuickRun() ? QStringLiteral("0") : QStringLiteral("115200");
    QTemporaryDir directory;
    if (!directory.isValid())
        return fail("no temporary directory");

    std::printf("Whole-memory silence budget %d ms; line speed 115200 bit/s (11520 bytes/s)\n", Device::MEMORY_ANSWER_SILENCE_MILLISECONDS);
    {
        Simulator simulator(directory, {QStringLiteral("--baud"), baudRate, QStringLiteral("--name"), QStringLiteral("Bench")});
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the simulated vault");

        // Prompt short answers: 2 request bytes, 4 answer bytes.
        QList<double> versionTimes;
        for (int round = 0; round < BenchmarkSupport::repetitions(50); round++)
        {
            unsigned int hardwareVersion = 0;
            unsigned int firmwareVersion = 0;
            QElapsedTimer timer;
            timer.start();
            if (pointerDevice->readVersions(hardwareVersion, firmwareVersion) != 0)
                return fail("version request failed");
            versionTimes.append(timer.nsecsElapsed() / 1e6);
        }
        std::sort(versionTimes.begin(), versionTimes.end());
        std::printf("%-34s median %.3f ms  max %.3f ms  wire %.3f ms\n", "short answer (read versions)", versionTimes.at(versionTimes.size() / 2),
                    versionTimes.last(), 6 / WIRE_BYTES_PER_SECOND * 1000.0);

        bool isSuccessful = true;
        QList<double> blockTimes;
        const Measure write = measure(
            [&]()
            {
                QElapsedTimer blockTimer;
                for (Device::Memory memory : {Device::MEMORY_MAIN, Device::MEMORY_BACKUP})
                {
                    unsigned char *pointerImage = pointerDevice->getMemoryImage(memory);
                    for (int index = 0; index < Device::MEMORY_SIZE; index++)
                        pointerImage[index] = static_cast<unsigned char>(index * 7 + memory);
                    isSuccessful = isSuccessful && pointerDevice->selectMemory(memory) == 0;
                    for (int block = 0; block < Device::MEMORY_BLOCKS_COUNT && isSuccessful; block++)
                    {
                        blockTimer.start();
                        isSuccessful = pointerDevice->writeBlock(block, pointerImage + block * Device::MEMORY_BLOCK_SIZE) == 0;
                        blockTimes.append(blockTimer.nsecsElapsed() / 1e6);
                    }
                }
            });
        // Per memory: selection (3 + 1 bytes), 512 blocks of 260 bytes with a 1-byte acknowledge.
        printMeasure("write both memories (1024 blocks)", write, 2 * (4 + Device::MEMORY_BLOCKS_COUNT * 261.0), isSuccessful);
        std::printf("%-34s %.3f s (block bytes alone, 266240 bytes)\n", "", 266240 / WIRE_BYTES_PER_SECOND);
        std::sort(blockTimes.begin(), blockTimes.end());
        std::printf("%-34s min %.3f ms  median %.3f ms  max %.3f ms  wire %.3f ms\n", "one block with its acknowledge", blockTimes.first(),
                    blockTimes.at(blockTimes.size() / 2), blockTimes.last(), 261 / WIRE_BYTES_PER_SECOND * 1000.0);

        const Measure read =
            measure([&]() { isSuccessful = pointerDevice->readMemory(Device::MEMORY_MAIN) == 0 && pointerDevice->readMemory(Device::MEMORY_BACKUP) == 0; });
        // Per memory: selection (4 bytes), request (2 bytes), 131072 bytes of answer.
        printMeasure("read both memories", read, 2 * (6.0 + Device::MEMORY_SIZE), isSuccessful);
        std::printf("%-34s %.3f s (memory bytes alone, 262144 bytes)\n", "", 262144 / WIRE_BYTES_PER_SECOND);

        pointerDevice->close();
        delete pointerDevice;
    }

    {
        // The floor under the paced figures: one block round trip through the
        // pseudo-terminal and the simulator without any pacing.
        Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0")});
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the unpaced vault");
        bool isSuccessful = pointerDevice->selectMemory(Device::MEMORY_MAIN) == 0;
        const Measure unpaced = measure(
            [&]()
            {
                for (int block = 0; block < Device::MEMORY_BLOCKS_COUNT && isSuccessful; block++)
                    isSuccessful = pointerDevice->writeBlock(block, pointerDevice->getMemoryImage(Device::MEMORY_MAIN)) == 0;
            });
        countFailure(!isSuccessful);
        std::printf("%-34s %s  %.3f ms a block round trip\n", "unpaced block writes (512)", isSuccessful ? "ok    " : "FAILED",
                    unpaced.elapsedSeconds * 1000.0 / Device::MEMORY_BLOCKS_COUNT);
        pointerDevice->close();
        delete pointerDevice;
    }

    {
        // Answers the name request of open(), then nothing.
        Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--silent-after"), QStringLiteral("1")});
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the silent vault");
        unsigned int hardwareVersion = 0;
        unsigned int firmwareVersion = 0;
        int returnValue = 0;
        const Measure silent = measure([&]() { returnValue = pointerDevice->readVersions(hardwareVersion, firmwareVersion); });
        printSilentFailure("silent vault, short command", returnValue, silent, 2000);
        static const unsigned char block[Device::MEMORY_BLOCK_SIZE] = {};
        const Measure silentBlock = measure([&]() { returnValue = pointerDevice->writeBlock(0, block); });
        printSilentFailure("silent vault, block acknowledge", returnValue, silentBlock, 3000);
        const Measure silentClose = measure([&]() { pointerDevice->close(); });
        printSilentFailure("silent vault, close", -1, silentClose, 2000);
        delete pointerDevice;
    }

    {
        Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--no-answer"), QStringLiteral("read-memory:1")});
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the vault that sends no memory");
        int returnValue = 0;
        const Measure silentMemory = measure([&]() { returnValue = pointerDevice->readMemory(Device::MEMORY_MAIN); });
        printSilentFailure("memory that never begins", returnValue, silentMemory, 6000);
        pointerDevice->close();
        delete pointerDevice;
    }

    {
        // The memory begins, then stops: given up after its silence budget, not 42 s.
        Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--short-answer"), QStringLiteral("read-memory:1:1")});
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the vault that stops mid-memory");
        int returnValue = 0;
        const Measure stalledMemory = measure([&]() { returnValue = pointerDevice->readMemory(Device::MEMORY_MAIN); });
        countFailure(returnValue != -1);
        std::printf("%-34s %s after %.2f s (silence budget %.1f s)\n", "memory that stops after 1 byte", returnValue == -1 ? "fails" : "DID NOT FAIL",
                    stalledMemory.elapsedSeconds, Device::MEMORY_ANSWER_SILENCE_MILLISECONDS / 1000.0);
        pointerDevice->close();
        delete pointerDevice;
    }

    return failuresCount == 0 ? 0 : 1;
}
