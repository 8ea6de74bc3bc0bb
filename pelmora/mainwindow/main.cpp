#include <QApplication>
#include <QTranslator>

#include "FormContentEditor.h"
#include "platform/ProcessDumpProtection.h"
#include "platform/TerminationSignals.h"
#include "services/Configuration.h"

int main(int argc, char *argv[])
{
    // The master password and the decrypted records must never reach a core file.
    ProcessDumpProtection::apply();

    QApplication application(argc, argv);
    // From here on a termination signal ends the program through the exit below, never
    // in the middle of a block written to a vault; one that comes while the window is
    // built waits for the event loop.
    TerminationSignals terminationSignals;

    Configuration::initialize();

    QTranslator qtTranslator;
    QTranslator applicationTranslator;
    Configuration::installTranslators(qtTranslator, applicationTranslator);

    FormContentEditor formContentEditor;
    pointerFormContentEditor = &formContentEditor;
    formContentEditor.showMaximized();
    application.installEventFilter(&formContentEditor);
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &formContentEditor, &FormContentEditor::quitWithoutQuestions);

    const int returnValue = application.exec();

    Configuration::uninitialize();
    return returnValue;
}
