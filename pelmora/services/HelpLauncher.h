#ifndef HELPLAUNCHER_H
#define HELPLAUNCHER_H

#include <QString>

// Shows pages of the help browser Pagewell, which is started beside this program on
// the first request and sent every later one on its standard input.
namespace HelpLauncher
{
    // document: a page name relative to the language folder, for example "index.html".
    void showDocument(const QString &document);
}

#endif
