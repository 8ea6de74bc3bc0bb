// Times the plain memory image work of the main window with a vault full to capacity
// (about 1,500 records in 10 tabs): building the image, parsing it back with the rows
// refreshed on every tab (what opening a vault does), and the widget-state update that
// runs after every selection change. Prints the figures; asserts nothing.

#include <QApplication>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"
#include "services/Device.h"

using BenchmarkSupport::Figures;
using BenchmarkSupport::measure;
using BenchmarkSupport::TABS_COUNT;

namespace
{
    const int LABEL_WIDTH = 58;

    void print(const char *pointerLabel, int repetitionsCount, const Figures &figures)
    {
        BenchmarkSupport::print(LABEL_WIDTH, pointerLabel, repetitionsCount, figures);
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir configurationDirectory;
    BenchmarkSupport::usePrivateSettings(configurationDirectory);
    QApplication application(argc, argv);
    FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
    QTabWidget *pointerTabWidget = pointerWindow->findChild<QTabWidget *>("tabWidget");

    QRandomGenerator generator(20240615);
    int recordsCount = 0;
    BenchmarkSupport::fillFullVault(*pointerWindow, generator, recordsCount);
    static unsigned char image[Device::MEMORY_SIZE];
    const int freeBytesCount = FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image);
    std::printf("Vault: %d records in %d tabs, %d bytes of the payload capacity left free\n\n", recordsCount, TABS_COUNT, freeBytesCount);

    const int buildRepetitionsCount = 50;
    print("_buildMemoryImage", buildRepetitionsCount, measure(buildRepetitionsCount, [&]() { FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image); }));

    // A saved image, as a decrypted vault hands it to the parser.
    static unsigned char savedImage[Device::MEMORY_SIZE];
    FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, savedImage);
    const int parseRepetitionsCount = 10;
    const Figures parseFigures = measure(parseRepetitionsCount, [&]() {
        FormContentEditorTestAccess::parseMemoryImage(*pointerWindow, savedImage);
        for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
            static_cast<PasswordTable *>(pointerTabWidget->widget(tabIndex))->refreshRows();
    });
    print("_parseMemoryImage + refreshRows on every tab", parseRepetitionsCount, parseFigures);
    const Figures parseOnlyFigures = measure(parseRepetitionsCount, [&]() { FormContentEditorTestAccess::parseMemoryImage(*pointerWindow, savedImage); });
    print("  of which _parseMemoryImage alone (tables without rows)", parseRepetitionsCount, parseOnlyFigures);

    // Rows back, a cell selected in the current tab, as after a click.
    for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
        static_cast<PasswordTable *>(pointerTabWidget->widget(tabIndex))->refreshRows();
    pointerTabWidget->setCurrentIndex(0);
    static_cast<PasswordTable *>(pointerTabWidget->widget(0))->setCurrentCell(3, 0);
    application.processEvents();
    const int stateRepetitionsCount = 50;
    print("_updateWidgetsState", stateRepetitionsCount,
          measure(stateRepetitionsCount, [&]() { FormContentEditorTestAccess::updateWidgetsState(*pointerWindow); }));

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
