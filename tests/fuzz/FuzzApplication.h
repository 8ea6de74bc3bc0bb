#ifndef FUZZ_APPLICATION_H
#define FUZZ_APPLICATION_H

// Header only, for the fuzz targets that need widgets: the one application of the
// process, created at the first input on the offscreen platform.

#include <QApplication>

#include "FormContentEditor.h"
#include "services/Configuration.h"

namespace FuzzApplication
{
    inline void ensureApplication()
    {
        if (qApp != nullptr)
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argumentsCount = 1;
        static char programName[] = "fuzz";
        static char *arguments[] = {programName, nullptr};
        new QApplication(argumentsCount, arguments);
    }

    // The main window, built once, as main() builds it. Kept for the whole run.
    inline FormContentEditor &window()
    {
        static FormContentEditor *pointerWindow = nullptr;
        if (pointerWindow != nullptr)
            return *pointerWindow;
        ensureApplication();
        Configuration::initialize();
        pointerWindow = new FormContentEditor();
        pointerFormContentEditor = pointerWindow;
        return *pointerWindow;
    }
}

#endif
