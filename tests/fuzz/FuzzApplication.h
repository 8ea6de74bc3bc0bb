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

    // What the event loop does between two vaults opened: the events that the last
    // opening posted (one or more for each tab's page) are handled. Qt searches every
    // waiting event for each object deleted, so pages deleted with their events still
    // waiting cost a time that grows with the square of the tab count.
    inline void handlePostedEvents()
    {
        QCoreApplication::sendPostedEvents();
    }

    // The main window, built once, as main() builds it, and kept for the whole run; the
    // events of the previous input are handled first.
    inline FormContentEditor &window()
    {
        static FormContentEditor *pointerWindow = nullptr;
        if (pointerWindow != nullptr)
        {
            handlePostedEvents();
            return *pointerWindow;
        }
        ensureApplication();
        Configuration::initialize();
        pointerWindow = new FormContentEditor();
        pointerFormContentEditor = pointerWindow;
        return *pointerWindow;
    }
}

#endif
