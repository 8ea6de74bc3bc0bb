#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "services/Configuration.h"
#include "FormContentEditor.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    Configuration::initialize();

    QTranslator qtTranslator;
    if (qtTranslator.load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_" + Configuration::getLanguageCode() + ".qm"))
        QCoreApplication::installTranslator(&qtTranslator);

    QTranslator applicationTranslator;
    if (Configuration::getLanguage() != QLocale::English &&
        applicationTranslator.load(":/Translations/" + Configuration::getLanguageCode() + ".qm"))
        QCoreApplication::installTranslator(&applicationTranslator);

    FormContentEditor formContentEditor;
    pointerFormContentEditor = &formContentEditor;
    formContentEditor.showMaximized();
    application.installEventFilter(&formContentEditor);

    const int returnValue = application.exec();

    Configuration::uninitialize();
    return returnValue;
}
