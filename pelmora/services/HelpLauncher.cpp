#include "HelpLauncher.h"

#include "Configuration.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace HelpLauncher
{
    // Lives as long as the program: its destructor, run after main() returns, ends a
    // help browser that is still open, so that it never outlives a normal exit.
    static QProcess _helpProcess;

    void showDocument(const QString &document)
    {
        // A process that is still starting takes the request too: the write buffer
        // delivers it once the child reads its input.
        if (_helpProcess.state() != QProcess::NotRunning)
        {
            _helpProcess.write(QString(document + "\n").toLatin1());
            return;
        }

        const QString program = QCoreApplication::applicationDirPath() + "/" + "Pagewell";
        const QStringList arguments = {"/" + Configuration::getLanguageCode(), "index.html", document};
        _helpProcess.start(program, arguments, QIODevice::ReadWrite);
    }
}
