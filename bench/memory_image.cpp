// Times the plain memory image work of the main window, opening included: a vault full
// to capacity (about 1,400 records in 10 tabs, then the same records in one tab), the
// largest counts of tabs and of records that fit (2,000 empty tabs, opened and changed
// between; 26,000 empty records in one tab), the change of tab after opening, and the
// widget-state update that runs after every change of the data. Opening is parsing, rows,
// tab names and the first paint of page 0; the columns of the tab shown are then fitted
// from the event loop, timed until they are, with the longest single step of the loop
// meanwhile. Then how opening grows with the tab count, up to the largest count that
// fits (130,947 empty tabs), with the peak memory of each, and reopening over many tabs
// with the last one current. Then, at 10, 20,000 and 130,947 tabs: a change of tab and
// the opening of a row submenu (the list of tabs to duplicate or move a row into).
// Then the tab bar at 20,000 and 130,947 tabs, the view
// scrolled 10,000 tabs away from the current one: the tabs it holds, its longest step,
// a click and a repaint there; and opening with an assistive technology active, with a
// full walk of the accessibility tree.
// Prints each figure as a fraction of its budget; asserts nothing.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"
#include "services/Device.h"

using BenchmarkSupport::Figures;
using BenchmarkSupport::measure;
using BenchmarkSupport::measureCommand;
using BenchmarkSupport::TABS_COUNT;

namespace
{
    const int LABEL_WIDTH = 66;
    const double FRAME_MILLISECONDS = 16;
    const double WORST_CASE_OPENING_MILLISECONDS = 1000;
    const double WORST_CASE_MEGABYTES = 100;
    const int MANY_TABS_COUNT = 2000;
    const int MANY_RECORDS_COUNT = 26000;
    // Empty tab names, one byte each with the end marker filling the capacity exactly.
    const int LARGEST_TABS_COUNT = 130947;
    const double LARGEST_TABS_OPENING_MILLISECONDS = 10000;
    const double LARGEST_TABS_MEGABYTES = 1024;
    // Counts of tabs for the change of tab and the row submenus: a few (each tab an entry
    // of the submenus), and far more than a screen's column of entries.
    const int FEW_TABS_COUNT = 10;
    const int MANY_TABS_SUBMENU_COUNT = 20000;

    // How far the view goes from the current tab before the bar is timed there.
    const int SCROLLED_AWAY_TABS_COUNT = 10000;
    const int QUICK_SCROLLED_AWAY_TABS_COUNT = 1000;
    // A full walk of the accessibility tree, which an assistive technology makes when it
    // meets the window.
    const double ACCESSIBLE_WALK_MILLISECONDS = 1000;

    using Tabs = QList<QPair<QString, QList<PasswordTable::Password>>>;

    void print(const char *pointerLabel, int repetitionsCount, const Figures &figures, double budgetMilliseconds = FRAME_MILLISECONDS)
    {
        BenchmarkSupport::printAgainstBudget(LABEL_WIDTH, pointerLabel, repetitionsCount, figures, budgetMilliseconds);
    }

    // An empty image: no tab.
    const unsigned char EMPTY_IMAGE[Device::MEMORY_SIZE] = {0x04};

    void open(FormContentEditor &window, const unsigned char *pointerImage)
    {
        FormContentEditorTestAccess::showPlainMemoryImage(window, pointerImage);
        QCoreApplication::processEvents();
    }

    void openEmpty(FormContentEditor &window)
    {
        open(window, EMPTY_IMAGE);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Heap taken by opening the image into a window that shows no tab.
    double measureOpeningMegabytes(FormContentEditor &window, const unsigned char *pointerImage)
    {
        openEmpty(window);
        const double bytesBefore = BenchmarkSupport::getHeapBytesInUse();
        open(window, pointerImage);
        return (BenchmarkSupport::getHeapBytesInUse() - bytesBefore) / (1024.0 * 1024.0);
    }

    PasswordTable *currentTable(PasswordTabWidget &tabWidget)
    {
        return tabWidget.getCurrentTable();
    }

    bool areCurrentColumnsFitted(PasswordTabWidget &tabWidget)
    {
        const PasswordTable *pointerTable = currentTable(tabWidget);
        return pointerTable == nullptr || pointerTable->areColumnsFitted();
    }

    double millisecondsSince(const QElapsedTimer &timer)
    {
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    Figures figuresOf(std::vector<double> &durations)
    {
        std::sort(durations.begin(), durations.end());
        return {durations.at(durations.size() / 2), durations.back()};
    }

    // A command that shows a table, timed to its first frame, then until the table's
    // columns are fitted, with the longest step of the event loop in that time.
    struct FittingFigures
    {
        Figures firstFrame;
        Figures untilFitted;
        Figures longestStep;
    };

    FittingFigures measureUntilFitted(PasswordTabWidget &tabWidget, int repetitionsCount, const std::function<void()> &prepare,
                                      const std::function<void()> &work)
    {
        std::vector<double> firstFrames;
        std::vector<double> untilFitted;
        std::vector<double> longestSteps;
        for (int repetition = 0; repetition < BenchmarkSupport::repetitions(repetitionsCount); repetition++)
        {
            prepare();
            while (!areCurrentColumnsFitted(tabWidget))
                QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();

            QElapsedTimer timer;
            timer.start();
            work();
            const double firstFrame = millisecondsSince(timer);
            double longestStep = 0;
            while (!areCurrentColumnsFitted(tabWidget))
            {
                QElapsedTimer stepTimer;
                stepTimer.start();
                QCoreApplication::processEvents();
                longestStep = std::max(longestStep, millisecondsSince(stepTimer));
            }
            firstFrames.push_back(firstFrame);
            untilFitted.push_back(millisecondsSince(timer));
            longestSteps.push_back(longestStep);
        }
        return {figuresOf(firstFrames), figuresOf(untilFitted), figuresOf(longestSteps)};
    }

    void printFitting(const char *pointerFirstFrameLabel, const char *pointerUntilFittedLabel, int repetitionsCount, const FittingFigures &figures,
                      double budgetMilliseconds = FRAME_MILLISECONDS)
    {
        print(pointerFirstFrameLabel, repetitionsCount, figures.firstFrame, budgetMilliseconds);
        print(pointerUntilFittedLabel, repetitionsCount, figures.untilFitted, budgetMilliseconds);
        print("    longest step of the event loop while fitting", repetitionsCount, figures.longestStep);
    }

    void printOpening(PasswordTabWidget &tabWidget, FormContentEditor &window, const unsigned char *pointerImage, const char *pointerFirstFrameLabel,
                      const char *pointerUntilFittedLabel, int repetitionsCount = 10, double budgetMilliseconds = FRAME_MILLISECONDS)
    {
        printFitting(pointerFirstFrameLabel, pointerUntilFittedLabel, repetitionsCount,
                     measureUntilFitted(
                         tabWidget, repetitionsCount, [&]() { openEmpty(window); }, [&]() { open(window, pointerImage); }),
                     budgetMilliseconds);
    }

    void printWorstCase(PasswordTabWidget &tabWidget, FormContentEditor &window, const char *pointerTimeLabel, const char *pointerUntilFittedLabel,
                        const char *pointerMemoryLabel, const unsigned char *pointerImage)
    {
        printOpening(tabWidget, window, pointerImage, pointerTimeLabel, pointerUntilFittedLabel, 5, WORST_CASE_OPENING_MILLISECONDS);
        BenchmarkSupport::printMemoryAgainstBudget(LABEL_WIDTH, pointerMemoryLabel, measureOpeningMegabytes(window, pointerImage), WORST_CASE_MEGABYTES);
    }

    // Resets the process's peak resident size, so that the next reading is the peak of
    // what follows (Linux).
    void resetPeakResidentSize()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
    }

    double getPeakResidentMegabytes()
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
        {
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stod(line.substr(6)) / 1024.0;
        }
        return 0;
    }

    void writeEmptyTabsImage(int tabsCount, unsigned char *pointerImage)
    {
        std::memset(pointerImage, 0x03, tabsCount);
        pointerImage[tabsCount] = 0x04;
    }

    // Opening tabsCount empty tabs once into a window that shows none, and reopening them
    // over themselves with the last tab current: times, per tab too so that growth shows,
    // and the peak resident size during the opening.
    void printOpeningEmptyTabs(FormContentEditor &window, PasswordTabWidget &tabWidget, int tabsCount, double budgetMilliseconds, double budgetMegabytes)
    {
        static unsigned char image[Device::MEMORY_SIZE];
        writeEmptyTabsImage(tabsCount, image);
        openEmpty(window);
        resetPeakResidentSize();
        const double residentMegabytesBefore = getPeakResidentMegabytes();
        QElapsedTimer timer;
        timer.start();
        open(window, image);
        const double openingMilliseconds = millisecondsSince(timer);
        const double peakMegabytes = getPeakResidentMegabytes();
        char label[LABEL_WIDTH + 1];
        std::snprintf(label, sizeof(label), "opening %d empty tabs (%.1f us per tab)", tabsCount, openingMilliseconds * 1000 / tabsCount);
        print(label, 1, {openingMilliseconds, openingMilliseconds}, budgetMilliseconds);
        std::snprintf(label, sizeof(label), "  peak resident size (%.1f MB before)", residentMegabytesBefore);
        BenchmarkSupport::printMemoryAgainstBudget(LABEL_WIDTH, label, peakMegabytes, budgetMegabytes);
        std::fflush(stdout);

        tabWidget.setCurrentIndex(tabWidget.count() - 1);
        QCoreApplication::processEvents();
        timer.restart();
        open(window, image);
        const double reopeningMilliseconds = millisecondsSince(timer);
        openEmpty(window);
        std::snprintf(label, sizeof(label), "  again over them, the last current (%.1f us per tab)", reopeningMilliseconds * 1000 / tabsCount);
        print(label, 1, {reopeningMilliseconds, reopeningMilliseconds}, budgetMilliseconds);
        std::fflush(stdout);
    }

    // Scrolls the bar as a touch pad would, by dx pixels.
    void scrollTabBarBy(PasswordTabBar &tabBar, int dx)
    {
        static const QPointingDevice touchPad(QStringLiteral("benchmark touch pad"), 1, QInputDevice::DeviceType::TouchPad,
                                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position | QInputDevice::Capability::PixelScroll,
                                              1, 3);
        const QPointF position = QRectF(tabBar.rect()).center();
        QWheelEvent event(position, tabBar.mapToGlobal(position), QPoint(dx, 0), QPoint(dx, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                          Qt::MouseEventNotSynthesized, &touchPad);
        QApplication::sendEvent(&tabBar, &event);
    }

    int firstTabInView(const PasswordTabWidget &tabWidget)
    {
        return tabWidget.getFirstShownTab() + tabWidget.getTabBar()->getFirstTabInView();
    }

    // The bar over tabsCount empty tabs, the first current: the view scrolled away from
    // it a bar's width at a time, with the longest of those steps; then, there, the tabs
    // the bar holds, a click on its scroll button and a repaint.
    void printTabBarFigures(FormContentEditor &window, PasswordTabWidget &tabWidget, int tabsCount)
    {
        static unsigned char image[Device::MEMORY_SIZE];
        writeEmptyTabsImage(tabsCount, image);
        open(window, image);
        PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
        const int scrolledAwayTabsCount = BenchmarkSupport::isQuickRun() ? QUICK_SCROLLED_AWAY_TABS_COUNT : SCROLLED_AWAY_TABS_COUNT;
        std::vector<double> steps;
        while (firstTabInView(tabWidget) < scrolledAwayTabsCount)
        {
            QElapsedTimer timer;
            timer.start();
            scrollTabBarBy(*pointerTabBar, -pointerTabBar->width());
            QCoreApplication::processEvents();
            steps.push_back(millisecondsSince(timer));
        }
        char label[LABEL_WIDTH + 1];
        std::snprintf(label, sizeof(label), "%d tabs: scrolling %d tabs away, a bar's width a step", tabsCount, scrolledAwayTabsCount);
        print(label, int(steps.size()), figuresOf(steps));
        std::printf("  %-*s %8d (the first current; a tab about %d pixels wide)\n", LABEL_WIDTH - 2, "tabs the bar holds there", pointerTabBar->count(),
                    pointerTabBar->tabRect(pointerTabBar->getFirstTabInView()).width());

        QToolButton *pointerScrollRightButton = pointerTabBar->findChild<QToolButton *>(QStringLiteral("ScrollRightButton"));
        const int clicksCount = 50;
        print("  a click on the right scroll button there", clicksCount,
              measure(clicksCount,
                      [&]()
                      {
                          pointerScrollRightButton->click();
                          QCoreApplication::processEvents();
                      }));
        print("  a repaint of the bar there", clicksCount, measure(clicksCount, [&]() { pointerTabBar->repaint(); }));
        std::fflush(stdout);
        openEmpty(window);
    }

    int countAccessibleNodes(QAccessibleInterface *pointerInterface)
    {
        int nodesCount = 1;
        for (int childIndex = 0; childIndex < pointerInterface->childCount(); childIndex++)
        {
            QAccessibleInterface *pointerChild = pointerInterface->child(childIndex);
            if (pointerChild != nullptr)
                nodesCount += countAccessibleNodes(pointerChild);
        }
        return nodesCount;
    }

    // Opening empty tabs with an assistive technology active, then its full walk of the
    // accessibility tree from the window.
    void printAccessibleOpening(FormContentEditor &window, int tabsCount, double budgetMilliseconds)
    {
        static unsigned char image[Device::MEMORY_SIZE];
        writeEmptyTabsImage(tabsCount, image);
        openEmpty(window);
        QElapsedTimer timer;
        timer.start();
        open(window, image);
        const double openingMilliseconds = millisecondsSince(timer);
        char label[LABEL_WIDTH + 1];
        std::snprintf(label, sizeof(label), "opening %d empty tabs, accessibility active", tabsCount);
        print(label, 1, {openingMilliseconds, openingMilliseconds}, budgetMilliseconds);
        timer.restart();
        const int nodesCount = countAccessibleNodes(QAccessible::queryAccessibleInterface(&window));
        const double walkMilliseconds = millisecondsSince(timer);
        std::snprintf(label, sizeof(label), "  a full walk of the accessibility tree (%d nodes)", nodesCount);
        print(label, 1, {walkMilliseconds, walkMilliseconds}, ACCESSIBLE_WALK_MILLISECONDS);
        std::fflush(stdout);
        openEmpty(window);
    }

    // Reopening an image over the same tabs, with the given tab current before each run.
    void printReopening(FormContentEditor &window, PasswordTabWidget &tabWidget, const unsigned char *pointerImage, const char *pointerLabel,
                        int repetitionsCount, bool isLastTabCurrent)
    {
        print(pointerLabel, repetitionsCount,
              measureCommand(
                  repetitionsCount,
                  [&]()
                  {
                      open(window, pointerImage);
                      tabWidget.setCurrentIndex(isLastTabCurrent ? tabWidget.count() - 1 : 0);
                      QCoreApplication::processEvents();
                  },
                  [&]() { open(window, pointerImage); }, BenchmarkSupport::nothing),
              WORST_CASE_OPENING_MILLISECONDS);
    }

    // Many tabs, as the tab-cost figures open them: short names where they fit (2 bytes
    // each with the end byte), empty ones at the largest count.
    void writeManyTabsImage(int tabsCount, unsigned char *pointerImage)
    {
        if (tabsCount > Device::MEMORY_SIZE / 4)
        {
            writeEmptyTabsImage(tabsCount, pointerImage);
            return;
        }
        for (int index = 0; index < tabsCount; index++)
        {
            pointerImage[2 * index] = static_cast<unsigned char>('a' + index % 26);
            pointerImage[2 * index + 1] = 0x03;
        }
        pointerImage[2 * tabsCount] = 0x04;
    }

    // Opens tabsCount tabs with one record in the first, selected as after a click.
    PasswordTable *openManyTabs(FormContentEditor &window, PasswordTabWidget &tabWidget, int tabsCount)
    {
        static unsigned char image[Device::MEMORY_SIZE];
        writeManyTabsImage(tabsCount, image);
        open(window, image);
        PasswordTable *pointerTable = tabWidget.getTable(0);
        PasswordTable::Password record;
        record.fields[PasswordTable::Password::FIELD_ID_NAME] = "record";
        pointerTable->insertPassword(record);
        pointerTable->setCurrentCell(0, 0);
        QCoreApplication::processEvents();
        return pointerTable;
    }

    // A change of tab among many: back and forth between tabs shown before, then to tabs
    // shown for the first time, each followed by the event loop (its paint included).
    void printChangeOfTabAmongMany(FormContentEditor &window, PasswordTabWidget &tabWidget, int tabsCount)
    {
        openManyTabs(window, tabWidget, tabsCount);
        tabWidget.setCurrentIndex(1);
        QCoreApplication::processEvents();
        int tabIndex = 0;
        auto changeTab = [&](int nextTabIndex)
        {
            tabIndex = nextTabIndex;
            tabWidget.setCurrentIndex(tabIndex);
            QCoreApplication::processEvents();
        };
        char label[LABEL_WIDTH + 1];
        const int repetitionsCount = 30;
        std::snprintf(label, sizeof(label), "change of tab among %d tabs, tab shown before", tabsCount);
        print(label, repetitionsCount,
              measureCommand(
                  repetitionsCount, BenchmarkSupport::nothing, [&]() { changeTab(1 - tabIndex); }, BenchmarkSupport::nothing));
        // Each tab is shown for the first time once: a few tabs give fewer runs.
        int firstShownTabIndex = 1;
        const int firstShowRepetitionsCount = std::min(repetitionsCount, tabsCount - 2);
        std::snprintf(label, sizeof(label), "  change of tab among %d tabs, first show of the tab", tabsCount);
        print(label, firstShowRepetitionsCount,
              measureCommand(
                  firstShowRepetitionsCount, BenchmarkSupport::nothing, [&]() { changeTab(++firstShownTabIndex); }, BenchmarkSupport::nothing));
        std::fflush(stdout);
    }

    // Opening and closing the submenu of a row menu ("Duplicate row into tab..." or "Move
    // row to tab..."), painted, with many tabs to list.
    void printRowSubmenuOpeningAmongMany(FormContentEditor &window, PasswordTabWidget &tabWidget, int tabsCount)
    {
        PasswordTable *pointerTable = openManyTabs(window, tabWidget, tabsCount);
        const int repetitionsCount = 10;
        const char *submenuNames[] = {"duplicate", "move"};
        for (int submenuIndex = 0; submenuIndex < 2; submenuIndex++)
        {
            QMenu *pointerSubmenu = pointerTable->actions().at(2 + submenuIndex)->menu();
            char label[LABEL_WIDTH + 1];
            std::snprintf(label, sizeof(label), "opening the %s submenu of a row among %d tabs", submenuNames[submenuIndex], tabsCount);
            print(label, repetitionsCount,
                  measureCommand(
                      repetitionsCount, BenchmarkSupport::nothing,
                      [&]()
                      {
                          pointerSubmenu->popup(pointerTable->mapToGlobal(QPoint(0, 0)));
                          QCoreApplication::processEvents();
                      },
                      [&]() { pointerSubmenu->hide(); }));
        }
        std::fflush(stdout);
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir configurationDirectory;
    BenchmarkSupport::usePrivateSettings(configurationDirectory);
    QApplication application(argc, argv);
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
    PasswordTabWidget *pointerTabWidget = pointerWindow->findChild<PasswordTabWidget *>("tabWidget");

    QRandomGenerator generator(20240615);
    int recordsCount = 0;
    const QList<PasswordTable *> tables = BenchmarkSupport::fillFullVault(*pointerWindow, generator, recordsCount);
    static unsigned char image[Device::MEMORY_SIZE];
    const int freeBytesCount = FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image);
    std::printf("Vault: %d records in %d tabs, %d bytes of the payload capacity left free\n", recordsCount, TABS_COUNT, freeBytesCount);
    std::printf("Figures as fractions of their budget: below 1.00 is within it.\n\n");

    const int buildRepetitionsCount = 50;
    print("_buildMemoryImage", buildRepetitionsCount,
          measure(buildRepetitionsCount, [&]() { FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image); }));

    // A saved image, as a decrypted vault hands it to the parser.
    static unsigned char savedImage[Device::MEMORY_SIZE];
    FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, savedImage);
    static unsigned char oneTabImage[Device::MEMORY_SIZE];
    BenchmarkSupport::writeImage(BenchmarkSupport::gatherInOneTab(tables), oneTabImage);

    const int parseRepetitionsCount = 10;
    print("  _parseMemoryImage alone (tables without rows)", parseRepetitionsCount,
          measure(parseRepetitionsCount, [&]() { FormContentEditorTestAccess::parseMemoryImage(*pointerWindow, savedImage); }));
    printOpening(*pointerTabWidget, *pointerWindow, savedImage, "opening the full vault, 10 tabs (parse + show)",
                 "  opening the full vault, 10 tabs, until the columns are fitted");
    printOpening(*pointerTabWidget, *pointerWindow, oneTabImage, "opening the full vault, one tab (parse + show)",
                 "  opening the full vault, one tab, until the columns are fitted");

    // Each tab once right after opening (its first show fits its columns), then again.
    const int switchRepetitionsCount = TABS_COUNT - 1;
    open(*pointerWindow, savedImage);
    int tabIndex = 0;
    auto switchTab = [&]()
    {
        tabIndex = (tabIndex + 1) % TABS_COUNT;
        pointerTabWidget->setCurrentIndex(tabIndex);
        QCoreApplication::processEvents();
    };
    printFitting("change of tab, first show of the tab after opening", "  change of tab, until the columns of the tab are fitted", switchRepetitionsCount,
                 measureUntilFitted(*pointerTabWidget, switchRepetitionsCount, BenchmarkSupport::nothing, switchTab));
    print("change of tab, tab shown before", 3 * TABS_COUNT, measureCommand(3 * TABS_COUNT, BenchmarkSupport::nothing, switchTab, BenchmarkSupport::nothing));

    // A cell selected in the current tab, as after a click.
    pointerTabWidget->setCurrentIndex(0);
    pointerTabWidget->getTable(0)->setCurrentCell(3, 0);
    application.processEvents();
    const int stateRepetitionsCount = 50;
    print("_updateWidgetsState", stateRepetitionsCount,
          measure(stateRepetitionsCount, [&]() { FormContentEditorTestAccess::updateWidgetsState(*pointerWindow); }));

    std::printf("\nWorst cases that fit in a vault:\n");
    Tabs manyTabs;
    for (int index = 0; index < MANY_TABS_COUNT; index++)
        manyTabs.append({QString(QChar('a' + index % 26)), {}});
    static unsigned char manyTabsImage[Device::MEMORY_SIZE];
    BenchmarkSupport::writeImage(manyTabs, manyTabsImage);
    printWorstCase(*pointerTabWidget, *pointerWindow, "opening 2,000 empty tabs (parse + show)", "  opening 2,000 empty tabs, until the columns are fitted",
                   "  heap taken by them", manyTabsImage);
    printReopening(*pointerWindow, *pointerTabWidget, manyTabsImage, "  opening them again over themselves, the first current", 5, false);
    printReopening(*pointerWindow, *pointerTabWidget, manyTabsImage, "  opening them again over themselves, the last current", 5, true);
    // Each change shows a tab for the first time.
    open(*pointerWindow, manyTabsImage);
    int manyTabsIndex = 0;
    print("  change of tab among them", 30,
          measureCommand(
              30, BenchmarkSupport::nothing,
              [&]()
              {
                  manyTabsIndex += 67;
                  pointerTabWidget->setCurrentIndex(manyTabsIndex);
                  QCoreApplication::processEvents();
              },
              BenchmarkSupport::nothing));

    static unsigned char manyRecordsImage[Device::MEMORY_SIZE];
    BenchmarkSupport::writeImage({{"Empty records", QList<PasswordTable::Password>(MANY_RECORDS_COUNT)}}, manyRecordsImage);
    printWorstCase(*pointerTabWidget, *pointerWindow, "opening 26,000 empty records in one tab (parse + show)",
                   "  opening 26,000 empty records, until the columns are fitted", "  heap taken by them", manyRecordsImage);

    std::printf("\nChange of tab and row submenus, from a few tabs to the most that fit:\n");
    for (int tabsCount : {FEW_TABS_COUNT, MANY_TABS_SUBMENU_COUNT, LARGEST_TABS_COUNT})
    {
        printChangeOfTabAmongMany(*pointerWindow, *pointerTabWidget, tabsCount);
        printRowSubmenuOpeningAmongMany(*pointerWindow, *pointerTabWidget, tabsCount);
        openEmpty(*pointerWindow);
    }

    std::printf("\nGrowth with the tab count (empty tabs, one run each):\n");
    const QList<int> tabsCounts =
        BenchmarkSupport::isQuickRun() ? QList<int>{MANY_TABS_COUNT} : QList<int>{MANY_TABS_COUNT, 2 * MANY_TABS_COUNT, 4 * MANY_TABS_COUNT};
    for (int tabsCount : tabsCounts)
        printOpeningEmptyTabs(*pointerWindow, *pointerTabWidget, tabsCount, WORST_CASE_OPENING_MILLISECONDS * tabsCount / MANY_TABS_COUNT,
                              WORST_CASE_MEGABYTES);
    printOpeningEmptyTabs(*pointerWindow, *pointerTabWidget, LARGEST_TABS_COUNT, LARGEST_TABS_OPENING_MILLISECONDS, LARGEST_TABS_MEGABYTES);

    std::printf("\nThe tab bar far from the current tab:\n");
    const QList<int> barTabsCounts = BenchmarkSupport::isQuickRun() ? QList<int>{MANY_TABS_COUNT} : QList<int>{20000, LARGEST_TABS_COUNT};
    for (int tabsCount : barTabsCounts)
        printTabBarFigures(*pointerWindow, *pointerTabWidget, tabsCount);

    // Last: an assistive technology, once active, stays so for the rest of the run.
    std::printf("\nWith an assistive technology active:\n");
    QAccessible::setActive(true);
    printAccessibleOpening(*pointerWindow, MANY_TABS_COUNT, WORST_CASE_OPENING_MILLISECONDS);
    if (!BenchmarkSupport::isQuickRun())
        printAccessibleOpening(*pointerWindow, LARGEST_TABS_COUNT, LARGEST_TABS_OPENING_MILLISECONDS);

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
