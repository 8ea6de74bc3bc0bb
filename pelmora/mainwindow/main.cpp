#include <QApplication>
#include <QTranslator>

#include "FormContentEditor.h"
#include "platform/ProcessDumpProtection.h"
#include "services/Configuration.h"

int main(int argc, char *argv[])
{
    // The master password and the decrypted records must never reach a core file.
    ProcessDumpProtection::apply();

    QApplication application(argc, argv);

    Configuration::initialize();

    QTranslator qtTranslator;
    QTranslator applicationTranslator;
    Configuration::installTranslators(qtTranslator, applicationTranslator);

    FormContentEditor formContentEditor;
    pointerFormContentEditor = &formContentEditor;
    formContentEditor.showMaximized();
    application.installEventFilter(&formContentEditor);

    const int returnValue = application.exec();

    Configuration::uninitialize();
    return returnValue;
}
