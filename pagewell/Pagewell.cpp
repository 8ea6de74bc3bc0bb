#include "Pagewell.h"

#include "MainWindow.h"
#include "RemoteControl.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace Pagewell
{
    // The exit code when the command line lacks an argument.
    static constexpr int EXIT_CODE_BAD_ARGUMENTS = 1;

    static void _showBadArgumentsMessage()
    {
        QMessageBox::critical(nullptr, "Bad command line arguments",
                              "One or more command line arguments are missing.\n\n"
                              "The first argument must be the base path of the documents to display (this is the "
                              "relative path for the document internal hyperlinks). This path starts from the root "
                              "of the content resource file.\n\n"
                              "The second argument is the name of the document to consider as \"home\", its path is "
                              "relative to the base path.\n\n"
                              "The third argument is the name of the document to display, its path is relative to "
                              "the base path.",
                              QMessageBox::Ok);
    }

    int run(const QStringList &arguments)
    {
        const QLocale locale = QLocale::system();
        QTranslator qtTranslator;
        if (qtTranslator.load(locale, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTranslator);
        QTranslator translator;
        const bool isTranslated = translator.load(":/Translations/" + QLocale::languageToCode(locale.language()) + ".qm");
        if (isTranslated)
            QCoreApplication::installTranslator(&translator);
        // Dates are written in the language of the window's texts.
        QLocale::setDefault(isTranslated ? locale : QLocale(QLocale::English));

        if (arguments.size() < 4)
        {
            _showBadArgumentsMessage();
            return EXIT_CODE_BAD_ARGUMENTS;
        }

        MainWindow mainWindow;
        mainWindow.setDocuments(arguments.at(1), arguments.at(2), arguments.at(3));
        mainWindow.showMaximized();

        // Connected before the thread starts, so that no request read early is lost;
        // the signal comes from the remote-control thread and is queued to this one.
        RemoteControl remoteControl;
        QObject::connect(&remoteControl, &RemoteControl::commandReceived, &mainWindow, &MainWindow::displayDocument);
        remoteControl.start();

        return QApplication::exec();
    }
}
