/*
 * Gives the benchmarks a shared harness: readArguments sets a process-wide quick flag, and
 * repetitions() then caps every repetition count with it. measure() and measureCommand() time a
 * callback that many times and reduce the durations to a median and a maximum through figuresOf.
 * createWindow and destroyWindow bracket a run and keep the global pointerFormContentEditor in
 * step. fillFullVault grows random records until the window's memory image no longer fits, and
 * writeImage lays tabs out as UTF-8 texts, each ended by a marker byte, in a buffer the caller
 * provides.
 */
#include "BenchmarkSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../../tests/common/FormContentEditorTestAccess.h"
#include "services/Configuration.h"
#include "services/Device.h"

namespace
{
    // Cap on repetitions in a quick run; a figure asked for with fewer keeps its own count, so
    // repetitions(1) stays 1.
    const int QUICK_REPETITIONS_COUNT = 2;

    // Set only by readArguments and never cleared, so one --quick affects every later
    // repetitions() call in the process.
    bool isQuick = false;

    QString randomText(QRandomGenerator &generator, int minimumLength, int maximumLength)
    {
        static const QString characters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-@!\xC3\xA9");
        // bounded's upper bound is exclusive, hence the +1: randomText(generator, 6, 18) yields 6
        // to 18 characters inclusive.
        const int length = generator.bounded(minimumLength, maximumLength + 1);
        QString text;
        text.reserve(length);
        for (int index = 0; index < length; index++)
            text.append(characters.at(generator.bounded(static_cast<int>(characters.size()))));
        return text;
    }

    double millisecondsOf(const std::function<void()> &work)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        // nsecsElapsed counts nanoseconds, and dividing by 1e6 gives fractional milliseconds:
        // 2,500,000 ns becomes 2.5 ms.
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    BenchmarkSupport::Figures figuresOf(std::vector<double> &durations)
    {
        // Sorts the caller's vector in place and needs at least one duration, since at() throws on
        // an empty vector. The median is the element at size / 2, the upper middle for even
        // counts: 3 and 5 ms give a median of 5 ms.
        std::sort(durations.begin(), durations.end());
        return {durations.at(durations.size() / 2), durations.back()};
    }
}

bool BenchmarkSupport::readArguments(int argumentsCount, char *arguments[], const QStringList &otherOptions)
{
    for (int index = 1; index < argumentsCount; index++)
    {
        // The benchmark's own options are skipped because it reads them itself. Every other
        // argument must be exactly --quick, and the first one that is not prints the usage and
        // returns false.
        if (otherOptions.contains(QString::fromLocal8Bit(arguments[index])))
            continue;
        if (std::strcmp(arguments[index], "--quick") != 0)
        {
            std::fprintf(stderr, "usage: %s [--quick]", arguments[0]);
            for (const QString &option : otherOptions)
                std::fprintf(stderr, " [%s]", qPrintable(option));
            std::fprintf(stderr, "\n  --quick  a few repetitions of every figure, to see the benchmark run to its end\n");
            return false;
        }
        isQuick = true;
    }
    if (isQuick)
        std::printf("Quick run: %d repetitions at most of each figure, which tell little.\n\n", QUICK_REPETITIONS_COUNT);
    return true;
}

bool BenchmarkSupport::isQuickRun()
{
    return isQuick;
}

int BenchmarkSupport::repetitions(int repetitionsCount)
{
    // In a quick run repetitions(50) gives 2; otherwise the requested count comes back unchanged.
    return isQuick ? std::min(repetitionsCount, QUICK_REPETITIONS_COUNT) : repetitionsCount;
}

void BenchmarkSupport::usePrivateSettings(const QTemporaryDir &configurationDirectory)
{
    // Redirects XDG_CONFIG_HOME to the temporary directory, which is removed when the
    // QTemporaryDir is destroyed. A QT_QPA_PLATFORM the caller already set is left alone.
    qputenv("XDG_CONFIG_HOME", configurationDirectory.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

FormContentEditor *BenchmarkSupport::createWindow()
{
    // The configuration is initialized before the window is constructed, and the window is
    // published in the global pointer before it is shown.
    Configuration::initialize();
    FormContentEditor *pointerWindow = new FormContentEditor();
    pointerFormContentEditor = pointerWindow;
    pointerWindow->resize(1172, 698);
    pointerWindow->show();
    pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    return pointerWindow;
}

void BenchmarkSupport::destroyWindow(FormContentEditor *pointerWindow)
{
    // Reverses createWindow: the configuration is closed, the window deleted, then the global
    // pointer cleared so nothing reads a deleted window.
    Configuration::uninitialize();
    delete pointerWindow;
    pointerFormContentEditor = nullptr;
}

PasswordTable::Password BenchmarkSupport::randomPassword(QRandomGenerator &generator)
{
    PasswordTable::Password password;
    password.fields[PasswordTable::Password::FIELD_ID_NAME] = randomText(generator, 6, 18);
    password.fields[PasswordTable::Password::FIELD_ID_LOGIN] = randomText(generator, 10, 24) + "@example.com";
    password.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = randomText(generator, 12, 20);
    password.fields[PasswordTable::Password::FIELD_ID_URL] = "https://" + randomText(generator, 5, 12) + ".example.com";
    // The note is filled in about one record in four, since bounded(4) returns 0 to 3; otherwise
    // it stays empty.
    password.fields[PasswordTable::Password::FIELD_ID_NOTE] = generator.bounded(4) == 0 ? randomText(generator, 5, 30) : QString();
    return password;
}

QList<PasswordTable *> BenchmarkSupport::fillFullVault(FormContentEditor &window, QRandomGenerator &generator, int &recordsCount)
{
    // Static, so the full-size image lives outside the stack; it only serves the fit test and its
    // content is never read here.
    static unsigned char image[Device::MEMORY_SIZE];
    QList<PasswordTable *> tables;
    for (int tabIndex = 0; tabIndex < TABS_COUNT; tabIndex++)
        tables.append(FormContentEditorTestAccess::createTab(window, QString("Tab %1").arg(tabIndex + 1)));
    // Records go round robin, record n to tab n % TABS_COUNT. When buildMemoryImage returns a
    // negative value, the overflowing record is removed, so recordsCount ends as the count kept:
    // if index 4320 fails, 4320 records stay, 432 per tab.
    for (recordsCount = 0;; recordsCount++)
    {
        PasswordTable *pointerTable = tables.at(recordsCount % TABS_COUNT);
        pointerTable->passwords.append(randomPassword(generator));
        if (FormContentEditorTestAccess::buildMemoryImage(window, image) < 0)
        {
            pointerTable->passwords.removeLast();
            break;
        }
    }
    // Rows are built once after filling, not on every append.
    for (PasswordTable *pointerTable : tables)
        pointerTable->refreshRows();
    return tables;
}

BenchmarkSupport::Figures BenchmarkSupport::measure(int repetitionsCount, const std::function<void()> &work)
{
    std::vector<double> durations;
    for (int repetition = 0; repetition < repetitions(repetitionsCount); repetition++)
    {
        // Pending events are handled untimed before each run. The loop condition calls
        // repetitions() each time, so it uses the capped count.
        QCoreApplication::processEvents();
        durations.push_back(millisecondsOf(work));
    }
    return figuresOf(durations);
}

BenchmarkSupport::Figures BenchmarkSupport::measureCommand(int repetitionsCount, const std::function<void()> &prepare, const std::function<void()> &work,
                                                           const std::function<void()> &restore)
{
    std::vector<double> durations;
    for (int repetition = 0; repetition < repetitions(repetitionsCount); repetition++)
    {
        prepare();
        // Deferred deletions are flushed explicitly after prepare, then the remaining events, all
        // before the timer starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        durations.push_back(millisecondsOf(work));
        restore();
    }
    return figuresOf(durations);
}

void BenchmarkSupport::nothing()
{
}

void BenchmarkSupport::printAgainstBudget(int labelWidth, const char *pointerLabel, int repetitionsCount, const Figures &figures, double budgetMilliseconds)
{
    // Ratios are divided by the budget: a median of 8 ms against 16 ms prints 0.50. The run count
    // printed is the capped one.
    std::printf("%-*s median %5.2f  max %5.2f  of %g ms  (%7.2f / %7.2f ms, %d runs)\n", labelWidth, pointerLabel,
                figures.medianMilliseconds / budgetMilliseconds, figures.maximumMilliseconds / budgetMilliseconds, budgetMilliseconds,
                figures.medianMilliseconds, figures.maximumMilliseconds, repetitions(repetitionsCount));
}

void BenchmarkSupport::printMemoryAgainstBudget(int labelWidth, const char *pointerLabel, double megabytes, double budgetMegabytes)
{
    std::printf("%-*s        %5.2f       of %g MB  (%7.1f MB)\n", labelWidth, pointerLabel, megabytes / budgetMegabytes, budgetMegabytes, megabytes);
}

double BenchmarkSupport::getHeapBytesInUse()
{
    const struct mallinfo2 information = mallinfo2();
    // uordblks counts bytes in allocated arena chunks and hblkhd bytes in mmapped blocks. Free
    // memory that the allocator retains is in neither.
    return static_cast<double>(information.uordblks + information.hblkhd);
}

void BenchmarkSupport::writeImage(const QList<QPair<QString, QList<PasswordTable::Password>>> &tabs, unsigned char *pointerImage)
{
    // offset is the write cursor shared with the lambda. The buffer must hold every text's UTF-8
    // bytes plus one end byte each, plus one final byte, and nothing here checks its size.
    int offset = 0;
    auto write = [&](const QString &text, unsigned char endByte)
    {
        const QByteArray bytes = text.toUtf8();
        std::memcpy(pointerImage + offset, bytes.constData(), bytes.size());
        offset += bytes.size();
        pointerImage[offset++] = endByte;
    };
    for (const auto &tab : tabs)
    {
        // Each tab name ends with 0x03 and each field with 0x00, empty fields included, so an
        // empty field is just its end byte; 0x04 follows everything.
        write(tab.first, 0x03);
        for (const PasswordTable::Password &password : tab.second)
        {
            for (const QString &field : password.fields)
                write(field, 0x00);
        }
    }
    pointerImage[offset] = 0x04;
}

QList<QPair<QString, QList<PasswordTable::Password>>> BenchmarkSupport::gatherInOneTab(const QList<PasswordTable *> &tables)
{
    QList<PasswordTable::Password> passwords;
    for (const PasswordTable *pointerTable : tables)
        passwords += pointerTable->passwords;
    // Sorted by the first field, ignoring case. std::sort is not stable, so records with equal
    // first fields may come in any order.
    std::sort(passwords.begin(), passwords.end(),
              [](const PasswordTable::Password &first, const PasswordTable::Password &second)
              { return QString::compare(first.fields[0], second.fields[0], Qt::CaseInsensitive) < 0; });
    return {{"All", passwords}};
}
