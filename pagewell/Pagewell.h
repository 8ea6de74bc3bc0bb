#ifndef PAGEWELL_H
#define PAGEWELL_H

#include <QStringList>

// The help browser's start-up, kept apart from main() so that it can be driven in tests.
namespace Pagewell
{
    // arguments: the program name, then the base path of the documents, the home
    // document and the document to display. Needs a QApplication; runs the event
    // loop and returns the exit code.
    int run(const QStringList &arguments);
}

#endif
