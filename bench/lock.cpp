// Times the lock of the main window over a vault of many small tabs, with an assistive
// technology active: right after opening, and after the user has shown 2,000 of the tabs
// in turn, as the arrow keys on the tab bar would; with the resident memory that the walk
// adds. Prints each figure as a fraction of its budget; asserts nothing.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTabWidget.h"
#include "ViewContentApplicationLocked.h"
#include "common/BenchmarkSupport.h"
#include "services/Device.h"

using BenchmarkSupport::Figures;

namespace
{
    const int LABEL_WIDTH = 66;
    const double LOCK_MILLISECONDS = 100;
    const double WALK_MEGABYTES = 20;
    // About as many tabs of one record each as a vault holds.
    const int TABS_COUNT = 2500;
    const int WALKED_TABS_COUNT = 2000;
    const int QUICK_WALKED_TABS_COUNT = 200;
    // Made anew for each use: the window wipes the master password it was given in place.
    const char *const MASTER_PASSWORD = "bench master password";

    double getResidentMegabytes()
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
        {
            if (line.rfind("VmRSS:", 0) == 0)
                return std::stod(line.substr(6)) / 1024.0;
        }
        return 0;
    }

    void writeSmallTabsImage(unsigned char *pointerImage)
    {
        QRandomGenerator generator(20261217);
        QList<QPair<QString, QList<PasswordTable::Password>>> tabs;
        for (int tabIndex = 0; tabIndex < TABS_COUNT; tabIndex++)
        {
            PasswordTable::Password password;
            password.fields[PasswordTable::Password::FIELD_ID_NAME] = QString::number(tabIndex);
            password.fields[PasswordTable::Password::FIELD_ID_LOGIN] = QStringLiteral("ada");
            password.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = QString::number(generator.generate(), 36);
            tabs.append({QStringLiteral("t%1").arg(tabIndex), {password}});
        }
        BenchmarkSupport::writeImage(tabs, pointerImage);
    }

    void unlock(FormContentEditor &window)
    {
        ViewContentApplicationLocked *pointerLockView = window.findChild<ViewContentApplicationLocked *>();
        pointerLockView->findChild<QLineEdit *>("lineEditPassword")->setText(QString::fromLatin1(MASTER_PASSWORD));
        pointerLockView->findChild<QPushButton *>("pushButtonUnlock")->click();
        QCoreApplication::processEvents();
    }

    Figures measureLock(FormContentEditor &window, int repetitionsCount)
    {
        QAction *pointerLockAction = window.findChild<QAction *>("actionLockApplication");
        return BenchmarkSupport::measureCommand(
            repetitionsCount, BenchmarkSupport::nothing, [pointerLockAction]() { pointerLockAction->trigger(); }, [&window]() { unlock(window); });
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir configurationDirectory;
    BenchmarkSupport::usePrivateSettings(configurationDirectory);
    QApplication application(argc, argv);
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    QAccessible::setActive(true);
    FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
    PasswordTabWidget *pointerTabWidget = pointerWindow->findChild<PasswordTabWidget *>("tabWidget");

    static unsigned char image[Device::MEMORY_SIZE];
    writeSmallTabsImage(image);
    FormContentEditorTestAccess::showPlainMemoryImage(*pointerWindow, image);
    FormContentEditorTestAccess::setMasterPassword(*pointerWindow, QString::fromLatin1(MASTER_PASSWORD));
    // The lock action follows the widget state.
    FormContentEditorTestAccess::updateWidgetsState(*pointerWindow);
    QCoreApplication::processEvents();
    std::printf("Vault: %d tabs of one record each, an assistive technology active\n", pointerTabWidget->count());
    std::printf("Figures as fractions of their budget: below 1.00 is within it.\n\n");

    const int repetitionsCount = 10;
    BenchmarkSupport::printAgainstBudget(LABEL_WIDTH, "lock, no tab shown but the first", repetitionsCount, measureLock(*pointerWindow, repetitionsCount),
                                         LOCK_MILLISECONDS);

    const int walkedTabsCount = BenchmarkSupport::isQuickRun() ? QUICK_WALKED_TABS_COUNT : WALKED_TABS_COUNT;
    const double residentMegabytesBefore = getResidentMegabytes();
    for (int tabIndex = 1; tabIndex <= walkedTabsCount; tabIndex++)
    {
        pointerTabWidget->setCurrentIndex(tabIndex);
        QCoreApplication::processEvents();
        // A long walk must not end in the auto-lock.
        FormContentEditorTestAccess::restartInactivityCount(*pointerWindow);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double walkMegabytes = getResidentMegabytes() - residentMegabytesBefore;

    char label[128];
    std::snprintf(label, sizeof(label), "lock, after showing %d tabs in turn", walkedTabsCount);
    BenchmarkSupport::printAgainstBudget(LABEL_WIDTH, label, repetitionsCount, measureLock(*pointerWindow, repetitionsCount), LOCK_MILLISECONDS);
    std::snprintf(label, sizeof(label), "  resident memory added by showing them");
    BenchmarkSupport::printMemoryAgainstBudget(LABEL_WIDTH, label, walkMegabytes, WALK_MEGABYTES);

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
