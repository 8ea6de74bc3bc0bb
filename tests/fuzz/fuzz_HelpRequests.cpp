// Pagewell's page requests, from the bytes on its standard input to the help window:
// no request shows anything but a help page of the language folder. The input is what
// Pelmora would write, cut into requests as the remote control cuts it; each request
// goes to MainWindow::displayDocument. After each one:
//
// - the source shown is a clean path inside the folder, or the page before stays;
// - a source that names no embedded file shows an empty page: nothing was read
//   elsewhere (the working directory holds a page and a FIFO of the same names that a
//   browser looking on disk would find, reachable too as /proc/self/cwd/...);
// - the text never holds the marker of that page outside.
//
// At the end a relative request still shows its page: no request left the browser
// resolving names against a place outside the folder.
//
// The working directory is that place only while an input runs: between inputs the
// fuzzer and the replay read their inputs, and write what they find, relative to the
// directory they were started in.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <sys/stat.h>

#include "MainWindow.h"
#include "RequestLineSplitter.h"

namespace
{
    const QString BASE_PATH = QStringLiteral("/en");
    const QString HOME_DOCUMENT = QStringLiteral("index.html");
    const QString HOME_TITLE = QStringLiteral("Pelmora help");
    const QString OUTSIDE_MARKER = QStringLiteral("OUTSIDE-THE-HELP-PAGES");
    // Requests after this many in one input add nothing but time.
    constexpr int MAXIMUM_REQUESTS_COUNT = 16;

    const QString &startingDirectoryPath()
    {
        static const QString path = QDir::currentPath();
        return path;
    }

    void leaveWorkingDirectory()
    {
        QDir::setCurrent(startingDirectoryPath());
    }

    // Back in the starting directory first: the fuzzer writes the input that failed there.
    [[noreturn]] void abortInput()
    {
        leaveWorkingDirectory();
        std::abort();
    }

    void fail(const char *pointerWhat, const QString &request, const QString &source)
    {
        std::fprintf(stderr, "help request escaped (%s): request \"%s\", source \"%s\"\n", pointerWhat, qPrintable(request), qPrintable(source));
        abortInput();
    }

    // Qt's browser warns of every missing page: the fuzzer's output would drown in them.
    void dropMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtFatalMsg)
        {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            abortInput();
        }
    }

    // A working directory with what a browser that looks on disk would find there,
    // made once and entered for each input.
    QString prepareWorkingDirectory()
    {
        static QTemporaryDir directory;
        QFile outside(directory.filePath("secret.html"));
        if (!directory.isValid() || !outside.open(QIODevice::WriteOnly))
            std::abort();
        outside.write(QString("<html><head><title>%1</title></head><body>%1</body></html>").arg(OUTSIDE_MARKER).toUtf8());
        outside.close();
        QFile::copy(outside.fileName(), directory.filePath(HOME_DOCUMENT));
        mkfifo(QFile::encodeName(directory.filePath("fifo")).constData(), 0600);
        return directory.path();
    }

    void enterWorkingDirectory()
    {
        // The starting directory is taken before the first input leaves it.
        startingDirectoryPath();
        static const QString path = prepareWorkingDirectory();
        if (!QDir::setCurrent(path))
            abortInput();
    }

    struct HelpWindow
    {
        MainWindow window;
        QTextBrowser *pointerBrowser = nullptr;
    };

    HelpWindow &helpWindow()
    {
        static HelpWindow *pointerHelpWindow = nullptr;
        if (pointerHelpWindow != nullptr)
            return *pointerHelpWindow;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argumentsCount = 1;
        static char programName[] = "fuzz";
        static char *arguments[] = {programName, nullptr};
        new QApplication(argumentsCount, arguments);
        qInstallMessageHandler(dropMessages);
        pointerHelpWindow = new HelpWindow;
        pointerHelpWindow->window.setDocuments(BASE_PATH, HOME_DOCUMENT, HOME_DOCUMENT);
        pointerHelpWindow->pointerBrowser = pointerHelpWindow->window.findChild<QTextBrowser *>("textBrowser");
        return *pointerHelpWindow;
    }

    // A path of the folder as the browser keeps it: relative, clean, not climbing out.
    bool isFolderPath(const QString &path)
    {
        return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1Char(':')) && QDir::cleanPath(path) == path &&
               path != QLatin1String("..") && !path.startsWith(QLatin1String("../"));
    }

    void checkRequest(HelpWindow &help, const QString &request)
    {
        const QUrl sourceBefore = help.pointerBrowser->source();
        const QString textBefore = help.pointerBrowser->toPlainText();
        help.window.displayDocument(request);

        const QUrl source = help.pointerBrowser->source();
        const QString text = help.pointerBrowser->toPlainText();
        if (text.contains(OUTSIDE_MARKER))
            fail("the page outside is shown", request, source.toString());
        if (source.adjusted(QUrl::RemoveFragment) == sourceBefore.adjusted(QUrl::RemoveFragment))
        {
            if (text != textBefore)
                fail("the page changed, its source did not", request, source.toString());
            return;
        }
        if (!source.isRelative() || !source.authority().isEmpty() || source.hasQuery() || !isFolderPath(source.path()))
            fail("the source is no path of the folder", request, source.toString());
        const bool isEmbedded = QFileInfo(":" + BASE_PATH + "/" + source.path()).isFile();
        if (!isEmbedded && !text.trimmed().isEmpty())
            fail("a document of no embedded file is shown", request, source.toString());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    enterWorkingDirectory();
    HelpWindow &help = helpWindow();
    help.pointerBrowser->clearHistory();

    RequestLineSplitter splitter;
    QStringList requests = splitter.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    requests += splitter.finish();
    for (const QString &request : requests.mid(0, MAXIMUM_REQUESTS_COUNT))
        checkRequest(help, request);

    help.window.displayDocument(HOME_DOCUMENT);
    if (help.pointerBrowser->source().toString() != HOME_DOCUMENT || help.pointerBrowser->documentTitle() != HOME_TITLE)
        fail("the home page no longer resolves in the folder", HOME_DOCUMENT, help.pointerBrowser->source().toString());
    leaveWorkingDirectory();
    return 0;
}
