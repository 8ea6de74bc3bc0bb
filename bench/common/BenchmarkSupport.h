#ifndef BENCHMARK_SUPPORT_H
#define BENCHMARK_SUPPORT_H

#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "FormContentEditor.h"
#include "PasswordTable.h"

// What the benchmarks of the main window share: a private settings store, the window as
// a user finds it, a vault full to capacity, and the timing and printing of figures.
//
//     QTemporaryDir configurationDirectory;
//     BenchmarkSupport::usePrivateSettings(configurationDirectory);  // before QApplication
//     QApplication application(argc, argv);
//     if (!BenchmarkSupport::readArguments(argc, argv))               // --quick, or nothing
//         return 2;
//     FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
//     ... BenchmarkSupport::printAgainstBudget(58, "label", 50, BenchmarkSupport::measure(50, work), 16);
//     BenchmarkSupport::destroyWindow(pointerWindow);
namespace BenchmarkSupport
{
    const int TABS_COUNT = 10;

    // Reads a benchmark's command line, after QApplication took its own options: --quick
    // asks for the quick run, a few repetitions of every figure, so that CTest runs each
    // benchmark to its end in seconds (its figures then tell little). otherOptions are
    // the benchmark's own, which it reads itself. False, with the usage printed, for any
    // other argument.
    bool readArguments(int argumentsCount, char *arguments[], const QStringList &otherOptions = {});
    bool isQuickRun();
    // The repetitions of a figure: repetitionsCount, or at most a few in the quick run.
    // measure(), measureCommand() and printAgainstBudget() apply it themselves.
    int repetitions(int repetitionsCount);

    struct Figures
    {
        double medianMilliseconds;
        double maximumMilliseconds;
    };

    // Points the settings store at the directory, so the benchmark never touches the
    // user's own, and picks the offscreen platform unless one is set.
    void usePrivateSettings(const QTemporaryDir &configurationDirectory);

    // Opens the settings store, then shows the main window on the content editor,
    // published in pointerFormContentEditor.
    FormContentEditor *createWindow();
    // Closes the store, then deletes the window, in main()'s order.
    void destroyWindow(FormContentEditor *pointerWindow);

    PasswordTable::Password randomPassword(QRandomGenerator &generator);
    // Creates TABS_COUNT tabs and fills them in turn until the next record would not fit
    // any more; the tables have their rows.
    QList<PasswordTable *> fillFullVault(FormContentEditor &window, QRandomGenerator &generator, int &recordsCount);

    // Writes a plain memory image of these tabs, as the window would save them.
    void writeImage(const QList<QPair<QString, QList<PasswordTable::Password>>> &tabs, unsigned char *pointerImage);
    // Every record of the tables, in tab order, gathered in one tab.
    QList<QPair<QString, QList<PasswordTable::Password>>> gatherInOneTab(const QList<PasswordTable *> &tables);

    // Times work alone, with the event loop run between two runs, as between two
    // operations of the user.
    Figures measure(int repetitionsCount, const std::function<void()> &work);
    // Times a command as a click starts it: prepare and restore run around it, untimed,
    // and each run starts from an idle event loop (deferred deletions done too, or the
    // events posted by earlier runs pile up and every widget destroyed scans them all).
    Figures measureCommand(int repetitionsCount, const std::function<void()> &prepare, const std::function<void()> &work, const std::function<void()> &restore);
    // Does nothing: the prepare or restore step of a command that needs none.
    void nothing();

    // Prints the figures as fractions of a time budget (1.00 is the whole budget).
    void printAgainstBudget(int labelWidth, const char *pointerLabel, int repetitionsCount, const Figures &figures, double budgetMilliseconds);
    // Memory taken by a step, against a budget in megabytes.
    void printMemoryAgainstBudget(int labelWidth, const char *pointerLabel, double megabytes, double budgetMegabytes);
    // Bytes that the heap holds in use, whatever the allocator keeps for later.
    double getHeapBytesInUse();
}

#endif
