// Transfer speed of a whole device read and write against a simulated vault paced at
// the real line speed (115200 bit/s, 11520 bytes/s): the time of each as a ratio to the
// time its bytes take on the wire (targets: read within 0.5%, write within 2.5%), and
// the CPU time the program spends meanwhile. Then the same transfers through the real
// window (opening, saving with its read-back, erasing, copying): the longest time the
// event loop was held (target 50 ms) and, while a memory is read, how often the
// progress bar moves (target at least once a second). Also prints the cost of a
// prompt short answer and how long a silent or stalling vault takes to fail.
// A transfer that fails, or a silent vault that does not, ends it with status 1.

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <time.h>

#include "../tests/common/DeviceRoadDriver.h"
#include "../tests/common/FormContentEditorTestAccess.h"
#include "../tests/common/MainWindowFixture.h"
#include "../tests/common/StepwiseMemoryRead.h"
#include "FormContentEditor.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"
#include "services/Device.h"

namespace
{
    // Ten line bits per byte: 115200 bit/s / 10 = 11520 bytes/s, the rate every "wire" time below
    // divides by.
    constexpr double WIRE_BYTES_PER_SECOND = 11520.0;

    // Sums user and system processor time of the whole process. Microseconds are added before
    // dividing, so 1 s 500000 µs user plus 0 s 250000 µs system gives 1.75 s.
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
        // The constructor does not fail. When the simulator never registers, callers find out
        // through isRegistered() or a failing Device::open().
        Simulator(const QTemporaryDir &directory, const QStringList &arguments, const QString &usbSerialNumber = QStringLiteral("VOLDX-BENCH"))
        {
            // The simulator announces itself by creating this file in the ports directory;
            // isRegistered() and port() both depend on it.
            _portFilePath = directory.filePath(usbSerialNumber + QStringLiteral(".port"));
            _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            _process.setStandardOutputFile(QProcess::nullDevice());
            // The fixed state, ports and serial options come first and the caller's arguments are
            // appended. Each serial number has its own state file, so vaults started in the same
            // directory do not share contents.
            _process.start(QStringLiteral(VAULT_SIMULATOR_PATH),
                           QStringList{QStringLiteral("--state"), directory.filePath(usbSerialNumber + QStringLiteral(".state")), QStringLiteral("--ports-dir"),
                                       directory.path(), QStringLiteral("--usb-serial"), usbSerialNumber} +
                               arguments);
            // Polls for at most 10 s. Each waitForFinished(10) waits up to 10 ms, which paces the
            // loop, and it returns true if the process has exited, which ends the wait early.
            const QDeadlineTimer deadline(10000);
            while (!QFile::exists(_portFilePath) && !deadline.hasExpired() && !_process.waitForFinished(10))
                ;
        }

        // Leaving a scope that holds a Simulator terminates its process, so each scoped block in
        // the benchmarks owns exactly one vault.
        ~Simulator() { stop(); }

        void stop()
        {
            // Makes stop() harmless to repeat: the copy road stops the source explicitly, and the
            // destructor calls stop() again later.
            if (_process.state() == QProcess::NotRunning)
                return;
            // Asks the process to end, then blocks for up to 10 s waiting for it to exit.
            _process.terminate();
            _process.waitForFinished(10000);
        }

        bool isRegistered() const { return QFile::exists(_portFilePath); }

        // Only meaningful after registration, because the description is read from the port file.
        SerialPortDescription port() const { return SerialPortDescription::fromSimulatedPortFile(_portFilePath); }

    private:
        QString _portFilePath;
        QProcess _process;
    };

    // Wall-clock seconds and process CPU seconds of one measured call.
    struct Measure
    {
        double elapsedSeconds;
        double cpuSeconds;
    };

    // The CPU clock is sampled outside the wall timer on both sides, so the CPU figure brackets
    // the elapsed one. Callers return their results through reference captures.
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

    // Ratio is elapsed / wire time. For a full write of 2 × (4 + 512 × 261) = 267272 bytes, wire
    // time is 267272 / 11520 ≈ 23.20 s, so a 23.43 s run prints a ratio of about 1.0100.
    void printMeasure(const char *label, const Measure &result, double wireBytes, bool isSuccessful)
    {
        countFailure(!isSuccessful);
        const double wireSeconds = wireBytes / WIRE_BYTES_PER_SECOND;
        std::printf("%-34s %s  %8.3f s  wire %8.3f s  ratio %.4f  CPU %.3f s (%.2f%% of elapsed)\n", label, isSuccessful ? "ok    " : "FAILED",
                    result.elapsedSeconds, wireSeconds, result.elapsedSeconds / wireSeconds, result.cpuSeconds,
                    100.0 * result.cpuSeconds / result.elapsedSeconds);
    }

    // Only -1 counts as the expected failure; any other return value adds to failuresCount. The
    // per-attempt figure is elapsed divided by the caller's count, so 2.0 s over 2000 prints 1.00
    // ms.
    void printSilentFailure(const char *label, int returnValue, const Measure &result, int attemptsCount)
    {
        countFailure(returnValue != -1);
        std::printf("%-34s %s after %.2f s (%.2f ms an attempt)\n", label, returnValue == -1 ? "fails" : "DID NOT FAIL", result.elapsedSeconds,
                    result.elapsedSeconds * 1000.0 / attemptsCount);
    }

    // The longest time the event loop was held while a road ran: a 1 ms timer notes the
    // gaps between its ticks, each put down to the page on screen all along, or to the
    // page changes (the work between two pages: encryption, decryption, the tables).
    class LoopMonitor : public QObject
    {
    public:
        // A 1 ms precise timer can only fire when the event loop is free. The gap measured between
        // two ticks is therefore how long the loop was held in between.
        explicit LoopMonitor(const MainWindowFixture &fixture)
            : _fixture(fixture)
        {
            _timer.setTimerType(Qt::PreciseTimer);
            _timer.setInterval(1);
            QObject::connect(&_timer, &QTimer::timeout, this, [this]() { _tick(); });
        }

        void start()
        {
            // Each start clears every figure, so printHold reports one road only.
            _longestMilliseconds.clear();
            _transferHoldsMilliseconds.clear();
            _longestTransferHoldCpuMilliseconds = 0.0;
            // Sets the CPU baseline and the starting view so the first tick measures from here and
            // not from the previous road.
            _threadCpuMilliseconds = threadCpuMilliseconds();
            _viewId = _fixture.currentViewId();
            _sinceTick.start();
            _timer.start();
        }

        void stop() { _timer.stop(); }

        // Bucket key for ticks whose view differs from the view at the previous tick.
        static constexpr int PAGE_CHANGE = -1;

        // A view with no ticks yet reports 0.
        double longestMilliseconds(int viewId) const { return _longestMilliseconds.value(viewId, 0.0); }

        // The hold that this share of the read and write views' holds stays under.
        double transferHoldQuantileMilliseconds(double share) const
        {
            // With no hold recorded on the read or write views, the quantile is 0.
            if (_transferHoldsMilliseconds.isEmpty())
                return 0.0;
            QList<double> holds = _transferHoldsMilliseconds;
            std::sort(holds.begin(), holds.end());
            // Index is share × count, clamped to the last element. With 2000 holds and 0.999 it
            // picks index 1998; with 10 holds 9.99 truncates to 9, the largest.
            return holds.at(std::min<qsizetype>(holds.size() - 1, static_cast<qsizetype>(share * holds.size())));
        }

        // The processor time of this thread during the longest hold of the transfer
        // views: near the hold, the program worked; far below it, it waited or was not run.
        double longestTransferHoldCpuMilliseconds() const { return _longestTransferHoldCpuMilliseconds; }

        // On any page, the transfer views included, but not at the page changes.
        double longestOnPagesMilliseconds() const
        {
            // Maximum over every view bucket, skipping the page-change bucket.
            double longest = 0.0;
            for (auto entry = _longestMilliseconds.cbegin(); entry != _longestMilliseconds.cend(); ++entry)
            {
                if (entry.key() != PAGE_CHANGE)
                    longest = std::max(longest, entry.value());
            }
            return longest;
        }

    private:
        // The fixture must outlive the monitor. In runWindowRoads it is declared first, so it is
        // destroyed last.
        const MainWindowFixture &_fixture;
        QTimer _timer;
        QElapsedTimer _sinceTick;
        FormContentEditor::ViewId _viewId = FormContentEditor::VIEW_ID_CONTENT_EDITOR;
        // Longest gap seen per view id, plus the PAGE_CHANGE key.
        QHash<int, double> _longestMilliseconds;
        // Every gap seen on the read or write view, kept for the quantile.
        QList<double> _transferHoldsMilliseconds;
        double _longestTransferHoldCpuMilliseconds = 0.0;
        double _threadCpuMilliseconds = 0.0;

        // Processor time of the calling thread only; ticks run in the GUI thread, so that is the
        // thread measured.
        static double threadCpuMilliseconds()
        {
            timespec time;
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
            return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
        }

        void _tick()
        {
            // Wall gap since the previous tick; restarting the timer right away makes the gaps
            // cover time without overlap.
            const double milliseconds = _sinceTick.nsecsElapsed() / 1e6;
            _sinceTick.start();
            const double cpuMilliseconds = threadCpuMilliseconds();
            // Processor time this thread used over the same gap, which lets a long hold be told
            // apart from waiting or descheduling.
            const double holdCpuMilliseconds = cpuMilliseconds - _threadCpuMilliseconds;
            _threadCpuMilliseconds = cpuMilliseconds;
            const FormContentEditor::ViewId viewId = _fixture.currentViewId();
            // A gap is credited to a view only if the same view was current at both ends. A gap
            // spanning a switch goes to PAGE_CHANGE.
            const int bucket = viewId == _viewId ? viewId : PAGE_CHANGE;
            if (bucket == FormContentEditor::VIEW_ID_READ_DEVICE || bucket == FormContentEditor::VIEW_ID_WRITE_DEVICE)
            {
                // Checked before this gap updates the maxima, so the CPU figure is kept only when
                // this gap is a new longest across both transfer views.
                if (milliseconds > longestMilliseconds(FormContentEditor::VIEW_ID_READ_DEVICE) &&
                    milliseconds > longestMilliseconds(FormContentEditor::VIEW_ID_WRITE_DEVICE))
                    _longestTransferHoldCpuMilliseconds = holdCpuMilliseconds;
                _transferHoldsMilliseconds.append(milliseconds);
            }
            // operator[] inserts 0.0 for an unseen bucket, so std::max then starts from zero.
            double &longest = _longestMilliseconds[bucket];
            longest = std::max(longest, milliseconds);
            // Remembered for the next tick's same-view test.
            _viewId = viewId;
        }
    };

    // The read view's progress: how many times it moved while a memory was read, and
    // the longest wait between two moves.
    class ProgressMonitor
    {
    public:
        // Watches the read view's progress bar for its whole life; reset() separates one read from
        // another.
        explicit ProgressMonitor(QProgressBar *pointerProgressBar)
        {
            // _context is the connection's context object, so the connection and its lambda
            // capturing this end when the monitor is destroyed.
            QObject::connect(pointerProgressBar, &QProgressBar::valueChanged, &_context,
                             [this](int value)
                             {
                                 const qint64 now = _clock.nsecsElapsed();
                                 // A move to 0 is the view entered anew, not progress.
                                 if (value > 0 && !_times.isEmpty())
                                     _longestGapSeconds = std::max(_longestGapSeconds, (now - _times.last()) / 1e9);
                                 // Only positive values are timed; a return to 0 neither opens nor
                                 // closes a gap.
                                 if (value > 0)
                                     _times.append(now);
                             });
            _clock.start();
        }

        // Called just before the open's click, so moves from earlier reads do not count.
        void reset()
        {
            _times.clear();
            _longestGapSeconds = 0.0;
            _clock.start();
        }

        void print(const char *pointerLabel) const
        {
            // Rate is (moves − 1) over the span between first and last move. For example, 11 moves
            // over 5 s gives 2.0 a second; zero or one move prints a rate of 0.
            const double seconds = _times.size() > 1 ? (_times.last() - _times.first()) / 1e9 : 0.0;
            std::printf("%-34s %lld moves in %.2f s: %.1f a second (target at least 1); longest wait %.3f s\n", pointerLabel,
                        static_cast<long long>(_times.size()), seconds, seconds > 0 ? (_times.size() - 1) / seconds : 0.0, _longestGapSeconds);
        }

    private:
        // Exists only to bound the connection's lifetime.
        QObject _context;
        QElapsedTimer _clock;
        QList<qint64> _times;
        double _longestGapSeconds = 0.0;
    };

    // A full paced transfer takes close to a minute, so three minutes leaves room before a road
    // counts as stuck.
    constexpr int ROAD_TIMEOUT_MILLISECONDS = 180000;

    // The machine's load over the last minute, as the kernel reports it.
    QString loadAverage()
    {
        // The first space-separated field of /proc/loadavg is the one-minute average. Where the
        // file cannot be opened, "unknown" is printed.
        QFile file(QStringLiteral("/proc/loadavg"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("unknown");
        return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
    }

    // The headline hold is the larger of the read and write views' longest gaps. Gaps on other
    // views and at page changes are printed after it.
    void printHold(const char *pointerLabel, const LoopMonitor &monitor, bool isSuccessful)
    {
        countFailure(!isSuccessful);
        const double readMilliseconds = monitor.longestMilliseconds(FormContentEditor::VIEW_ID_READ_DEVICE);
        const double writeMilliseconds = monitor.longestMilliseconds(FormContentEditor::VIEW_ID_WRITE_DEVICE);
        std::printf("%-38s %s longest hold while transferring %6.1f ms (target 50 ms; %.1f ms of it on the processor): read view %6.1f ms, "
                    "write view %6.1f ms; 99.9%% of holds under %.1f ms; elsewhere %6.1f ms, at a page change %6.1f ms; load average %s\n",
                    pointerLabel, isSuccessful ? "ok    " : "FAILED", std::max(readMilliseconds, writeMilliseconds),
                    monitor.longestTransferHoldCpuMilliseconds(), readMilliseconds, writeMilliseconds, monitor.transferHoldQuantileMilliseconds(0.999),
                    monitor.longestOnPagesMilliseconds(), monitor.longestMilliseconds(LoopMonitor::PAGE_CHANGE), qPrintable(loadAverage()));
    }

    // Looks up any QAbstractButton, so the same helper can press both push buttons and the
    // wizards' exit buttons.
    void click(const DeviceRoadDriver &road, FormContentEditor::ViewId viewId, const char *pointerObjectName)
    {
        road.find<QAbstractButton>(viewId, pointerObjectName)->click();
    }

    // True when one of the given views becomes current within the road timeout. Callers then check
    // which one, since a message box there means an error.
    bool waitForOneOf(const MainWindowFixture &fixture, const QList<FormContentEditor::ViewId> &viewIds)
    {
        return DeviceRoadDriver::waitUntil([&]() { return viewIds.contains(fixture.currentViewId()); }, ROAD_TIMEOUT_MILLISECONDS);
    }

    // Says Yes to the copy's modal confirmation as soon as it shows.
    class ConfirmationAnswerer
    {
    public:
        // Every 20 ms it looks for an active modal message box with a Yes button and clicks it.
        // Timers still fire inside a modal dialog's nested event loop, which lets the wizard's
        // confirmation be answered without a human.
        ConfirmationAnswerer()
        {
            _timer.setInterval(20);
            QObject::connect(&_timer, &QTimer::timeout,
                             []()
                             {
                                 QMessageBox *pointerBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                                 if (pointerBox != nullptr && pointerBox->button(QMessageBox::Yes) != nullptr)
                                     pointerBox->button(QMessageBox::Yes)->click();
                             });
            _timer.start();
        }

    private:
        QTimer _timer;
    };

    // Save (write and read-back), open (read), copy (source read, target write and
    // read-back) and erase (write and read-back), through the window's own pages.
    void runWindowRoads(const QTemporaryDir &portsDirectory, const QString &baudRate)
    {
        // One password for the save, the open and the copy's source.
        const QString password = QStringLiteral("bench transfer password");
        // Source vault: saved to, opened, then read as the copy's source.
        Simulator source(portsDirectory, {QStringLiteral("--baud"), baudRate, QStringLiteral("--name"), QStringLiteral("Source")},
                         QStringLiteral("VOLDX-SOURCE"));
        // The fixture is declared before the driver and the monitors that hold references to it,
        // so it is destroyed after them.
        MainWindowFixture fixture;
        FormContentEditor &window = *fixture.pointerWindow;
        DeviceRoadDriver road(fixture);
        LoopMonitor monitor(fixture);
        // The read view's bar is found once; the same widget serves every later read.
        ProgressMonitor progress(road.find<QProgressBar>(FormContentEditor::VIEW_ID_READ_DEVICE, "progressBar"));
        ConfirmationAnswerer answerer;

        // One record gives the save something to write and the open a single tab to check
        // afterwards.
        PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(window, QStringLiteral("Bench"));
        PasswordTable::Password record;
        record.fields[PasswordTable::Password::FIELD_ID_NAME] = QStringLiteral("Account");
        record.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = QStringLiteral("p4ss-Wq8#zL");
        pointerTable->passwords.append(record);
        pointerTable->refreshRows();

        // Entering the new password and confirming is not timed; the monitor starts only at Yes.
        road.changePasswordThenSaveEntry()->trigger();
        road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditFirstPasswordField")->setText(password);
        road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditSecondPasswordField")->setText(password);
        click(road, FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk");
        road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, ROAD_TIMEOUT_MILLISECONDS);
        // Started just before Yes, so the hold figures cover the write and read-back alone.
        monitor.start();
        click(road, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonYes");
        road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, ROAD_TIMEOUT_MILLISECONDS);
        monitor.stop();
        // Success is judged only by the result box's title.
        printHold("window: save (write, read-back)", monitor, road.messageBoxTitle() == QLatin1String("Write success"));
        click(road, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonOk");

        road.openThroughMenu();
        road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField")->setText(password);
        QPushButton *pointerOk = road.find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonOk");
        // click() on a disabled button does nothing, so the OK button is enabled directly before
        // clicking it.
        pointerOk->setEnabled(true);
        monitor.start();
        // Clears earlier moves so the printed rate belongs to this read alone.
        progress.reset();
        pointerOk->click();
        bool isSuccessful = road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, ROAD_TIMEOUT_MILLISECONDS);
        monitor.stop();
        // Besides reaching the editor, the open must show exactly the one tab that was saved.
        printHold("window: open (read)", monitor, isSuccessful && road.shownTabs().size() == 1);
        progress.print("window: open, read progress");

        // Page 2's Next, with the password set, starts the source read; monitoring begins right
        // before it.
        fixture.find<QAction>("actionCopyDevice")->trigger();
        click(road, FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext");
        road.find<QLineEdit>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "lineEditPassword")->setText(password);
        monitor.start();
        click(road, FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext");
        // Message-box page means the read failed; only page 3 counts as success.
        isSuccessful = waitForOneOf(fixture, {FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG}) &&
                       fixture.currentViewId() == FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3;
        // The vaults are swapped while the wizard waits on page 3. The simulator start blocks the
        // loop without ticks, but both ends of that gap are on page 3, so it lands in "elsewhere"
        // and not in the transfer figures.
        source.stop();
        // A different serial number gives the target its own port and state files.
        Simulator target(portsDirectory, {QStringLiteral("--baud"), baudRate, QStringLiteral("--name"), QStringLiteral("Target")},
                         QStringLiteral("VOLDX-TARGET"));
        // No registered target means the write step is skipped and the copy is reported as failed.
        isSuccessful = isSuccessful && target.isRegistered();
        if (isSuccessful)
        {
            // Next on page 3 starts the target write and its read-back; page 4 means both
            // succeeded.
            click(road, FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext");
            isSuccessful = waitForOneOf(fixture, {FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG}) &&
                           fixture.currentViewId() == FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4;
        }
        // The monitor runs from the source read to the target's result, so the copy figure covers
        // all three transfers.
        monitor.stop();
        printHold("window: copy (read, write, read-back)", monitor, isSuccessful);
        if (isSuccessful)
            click(road, FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4, "pushButtonExit");

        // Erasing needs its confirmation box ticked before page 2's Next starts the write and
        // read-back.
        fixture.find<QAction>("actionEraseDevice")->trigger();
        click(road, FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1, "pushButtonNext");
        road.find<QCheckBox>(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxConfirmation")->setChecked(true);
        monitor.start();
        click(road, FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "pushButtonNext");
        // As with the copy, reaching page 3 is success and a message box is failure.
        isSuccessful = waitForOneOf(fixture, {FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG}) &&
                       fixture.currentViewId() == FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3;
        monitor.stop();
        printHold("window: erase (write, read-back)", monitor, isSuccessful);
        if (isSuccessful)
            click(road, FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, "pushButtonExit");
    }

    // Prints to stderr and returns 1 so main can return the result directly.
    int fail(const char *message)
    {
        std::fprintf(stderr, "transfer: %s\n", message);
        return 1;
    }
}

namespace
{
    // How long a silent or stalling vault takes to fail each kind of answer; 1 when a
    // vault could not be opened.
    int runSilentVaults(const QTemporaryDir &directory)
    {
        {
            // Answers the name request of open(), then nothing.
            Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--silent-after"), QStringLiteral("1")});
            // The device is built from the description read from the simulator's port file.
            Device *pointerDevice = new Device(simulator.port());
            // The simulator answers open's request, so open must return 0 before the timed
            // silences begin.
            if (pointerDevice->open() != 0)
                return fail("cannot open the silent vault");
            unsigned int hardwareVersion = 0;
            unsigned int firmwareVersion = 0;
            int returnValue = 0;
            // The vault sends nothing back, so the call's own timeout is what gets timed; -1 is
            // expected.
            const Measure silent = measure([&]() { returnValue = pointerDevice->readVersions(hardwareVersion, firmwareVersion); });
            printSilentFailure("silent vault, short command", returnValue, silent, 2000);
            // Zero-filled by the empty initializer; with no answer coming, only the wait for the
            // acknowledge is measured.
            static const unsigned char block[Device::MEMORY_BLOCK_SIZE] = {};
            const Measure silentBlock = measure([&]() { returnValue = pointerDevice->writeBlock(0, block); });
            printSilentFailure("silent vault, block acknowledge", returnValue, silentBlock, 3000);
            const Measure silentClose = measure([&]() { pointerDevice->close(); });
            // Passes -1 so closing is never counted as a failure; only its duration is printed.
            printSilentFailure("silent vault, close", -1, silentClose, 2000);
            delete pointerDevice;
        }

        {
            // Answers everything except the first memory read, so the read waits for a memory that
            // never begins.
            Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--no-answer"), QStringLiteral("read-memory:1")});
            Device *pointerDevice = new Device(simulator.port());
            if (pointerDevice->open() != 0)
                return fail("cannot open the vault that sends no memory");
            int returnValue = 0;
            // Reads the main memory step by step; -1 is expected.
            const Measure silentMemory = measure([&]() { returnValue = readMemoryInSteps(*pointerDevice, Device::MEMORY_MAIN); });
            printSilentFailure("memory that never begins", returnValue, silentMemory, 6000);
            pointerDevice->close();
            delete pointerDevice;
        }

        {
            // The memory begins, then stops: given up after its silence budget, not 42 s.
            Simulator simulator(directory,
                                {QStringLiteral("--baud"), QStringLiteral("0"), QStringLiteral("--short-answer"), QStringLiteral("read-memory:1:1")});
            Device *pointerDevice = new Device(simulator.port());
            if (pointerDevice->open() != 0)
                return fail("cannot open the vault that stops mid-memory");
            int returnValue = 0;
            // The read receives one byte and then silence, so it should give up after the silence
            // budget.
            const Measure stalledMemory = measure([&]() { returnValue = readMemoryInSteps(*pointerDevice, Device::MEMORY_MAIN); });
            countFailure(returnValue != -1);
            std::printf("%-34s %s after %.2f s (silence budget %.1f s)\n", "memory that stops after 1 byte", returnValue == -1 ? "fails" : "DID NOT FAIL",
                        stalledMemory.elapsedSeconds, Device::MEMORY_ANSWER_SILENCE_MILLISECONDS / 1000.0);
            pointerDevice->close();
            delete pointerDevice;
        }
        // Returns 0 once all three vaults opened. Whether each failed as expected is tracked in
        // failuresCount, not here.
        return 0;
    }

}

int main(int argc, char *argv[])
{
    // A private settings store (the window fixture empties the store it starts with) and
    // a ports directory of the window's own vaults.
    QTemporaryDir configurationDirectory;
    // A ports directory for the window's vaults only, separate from the one used by the device
    // benches.
    QTemporaryDir windowPortsDirectory;
    if (!configurationDirectory.isValid() || !windowPortsDirectory.isValid())
        return fail("no temporary directory");
    // These variables must be set before QApplication is constructed: the platform plugin and the
    // settings location are fixed when the application starts.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurationDirectory.path()));
    qputenv("PELMORA_SIMULATED_PORTS_DIR", QFile::encodeName(windowPortsDirectory.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Line buffering makes each figure appear as soon as it is printed, even when output is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Exit status 2 means the arguments were not accepted, as opposed to 1 for a failed road.
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    // The quick run checks the roads, not the speed: an unpaced vault.
    const QString baudRate = BenchmarkSupport::isQuickRun() ? QStringLiteral("0") : QStringLiteral("115200");
    // Holds the vaults driven directly through Device, away from the window's ports.
    QTemporaryDir directory;
    if (!directory.isValid())
        return fail("no temporary directory");

    std::printf("Whole-memory silence budget %d ms; line speed 115200 bit/s (11520 bytes/s)\n", Device::MEMORY_ANSWER_SILENCE_MILLISECONDS);
    {
        // A paced vault unless this is the quick run.
        Simulator simulator(directory, {QStringLiteral("--baud"), baudRate, QStringLiteral("--name"), QStringLiteral("Bench")});
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the simulated vault");

        // Prompt short answers: 2 request bytes, 4 answer bytes.
        QList<double> versionTimes;
        // The round count comes from BenchmarkSupport, which is given 50.
        for (int round = 0; round < BenchmarkSupport::repetitions(50); round++)
        {
            unsigned int hardwareVersion = 0;
            unsigned int firmwareVersion = 0;
            QElapsedTimer timer;
            timer.start();
            // Any failed round aborts the whole benchmark, since the later transfers would not
            // mean anything.
            if (pointerDevice->readVersions(hardwareVersion, firmwareVersion) != 0)
                return fail("version request failed");
            versionTimes.append(timer.nsecsElapsed() / 1e6);
        }
        std::sort(versionTimes.begin(), versionTimes.end());
        // The median is the element at size / 2, so 50 rounds pick index 25. Wire time is 6 bytes
        // / 11520 ≈ 0.521 ms.
        std::printf("%-34s median %.3f ms  max %.3f ms  wire %.3f ms\n", "short answer (read versions)", versionTimes.at(versionTimes.size() / 2),
                    versionTimes.last(), 6 / WIRE_BYTES_PER_SECOND * 1000.0);

        bool isSuccessful = true;
        QList<double> blockTimes;
        const Measure write = measure(
            [&]()
            {
                QElapsedTimer blockTimer;
                // Main is written before backup; a failure stops every later block and, through
                // &&, the backup's selection too.
                for (Device::Memory memory : {Device::MEMORY_MAIN, Device::MEMORY_BACKUP})
                {
                    // Fills the device's own image buffer, whose blocks are then written from it.
                    unsigned char *pointerImage = pointerDevice->getMemoryImage(memory);
                    for (int index = 0; index < Device::MEMORY_SIZE; index++)
                        pointerImage[index] = static_cast<unsigned char>(index * 7 + memory);
                    isSuccessful = isSuccessful && pointerDevice->selectMemory(memory) == 0;
                    for (int block = 0; block < Device::MEMORY_BLOCKS_COUNT && isSuccessful; block++)
                    {
                        blockTimer.start();
                        // Block n starts at byte offset n × MEMORY_BLOCK_SIZE.
                        isSuccessful = pointerDevice->writeBlock(block, pointerImage + block * Device::MEMORY_BLOCK_SIZE) == 0;
                        // Each block's time includes its acknowledge.
                        blockTimes.append(blockTimer.nsecsElapsed() / 1e6);
                    }
                }
            });
        // Per memory: selection (3 + 1 bytes), 512 blocks of 260 bytes with a 1-byte acknowledge.
        printMeasure("write both memories (1024 blocks)", write, 2 * (4 + Device::MEMORY_BLOCKS_COUNT * 261.0), isSuccessful);
        // Payload alone: 1024 blocks × 260 bytes = 266240 bytes, about 23.11 s on the wire.
        std::printf("%-34s %.3f s (block bytes alone, 266240 bytes)\n", "", 266240 / WIRE_BYTES_PER_SECOND);
        std::sort(blockTimes.begin(), blockTimes.end());
        // One block with its acknowledge is 261 bytes, about 22.66 ms on the wire.
        std::printf("%-34s min %.3f ms  median %.3f ms  max %.3f ms  wire %.3f ms\n", "one block with its acknowledge", blockTimes.first(),
                    blockTimes.at(blockTimes.size() / 2), blockTimes.last(), 261 / WIRE_BYTES_PER_SECOND * 1000.0);

        // The backup is read only if the main read returned 0.
        const Measure read = measure(
            [&]()
            { isSuccessful = readMemoryInSteps(*pointerDevice, Device::MEMORY_MAIN) == 0 && readMemoryInSteps(*pointerDevice, Device::MEMORY_BACKUP) == 0; });
        // Per memory: selection (4 bytes), request (2 bytes), 131072 bytes of answer.
        printMeasure("read both memories", read, 2 * (6.0 + Device::MEMORY_SIZE), isSuccessful);
        // Two memories of 131072 bytes each, about 22.76 s on the wire.
        std::printf("%-34s %.3f s (memory bytes alone, 262144 bytes)\n", "", 262144 / WIRE_BYTES_PER_SECOND);

        pointerDevice->close();
        delete pointerDevice;
    }

    {
        // The floor under the paced figures: one block round trip through the
        // pseudo-terminal and the simulator without any pacing.
        Simulator simulator(directory, {QStringLiteral("--baud"), QStringLiteral("0")});
        // With --baud 0 the vault is not paced, so this figure is the overhead of the
        // pseudo-terminal and the simulator alone.
        Device *pointerDevice = new Device(simulator.port());
        if (pointerDevice->open() != 0)
            return fail("cannot open the unpaced vault");
        // Selecting once is enough, since all 512 timed writes go to the main memory.
        bool isSuccessful = pointerDevice->selectMemory(Device::MEMORY_MAIN) == 0;
        const Measure unpaced = measure(
            [&]()
            {
                for (int block = 0; block < Device::MEMORY_BLOCKS_COUNT && isSuccessful; block++)
                    isSuccessful = pointerDevice->writeBlock(block, pointerDevice->getMemoryImage(Device::MEMORY_MAIN)) == 0;
            });
        countFailure(!isSuccessful);
        // Per-block figure is elapsed × 1000 / 512 in ms.
        std::printf("%-34s %s  %.3f ms a block round trip\n", "unpaced block writes (512)", isSuccessful ? "ok    " : "FAILED",
                    unpaced.elapsedSeconds * 1000.0 / Device::MEMORY_BLOCKS_COUNT);
        pointerDevice->close();
        delete pointerDevice;
    }

    // Each silent answer costs its whole budget: seconds that the quick run spares.
    if (!BenchmarkSupport::isQuickRun() && runSilentVaults(directory) != 0)
        return 1;
    // The window roads also run in the quick run, against unpaced vaults.
    runWindowRoads(windowPortsDirectory, baudRate);
    // Status 1 if any road or expected silent failure went wrong.
    return failuresCount == 0 ? 0 : 1;
}
