#ifndef CONFIGURATION_H
#define CONFIGURATION_H

#include <QLocale>
#include <QString>

class QSettings;
class QTranslator;

// The program's single settings store and its interface language, fixed at start.
namespace Configuration
{
    // The settings store, valid between initialize() and uninitialize().
    extern QSettings *pointerSettings;

    // Takes the system language, opens the store and writes the missing defaults.
    void initialize();
    // Deletes the store, which writes back pending changes.
    void uninitialize();

    QLocale::Language getLanguage();
    // "fr" on a French system, "en" otherwise.
    QString getLanguageCode();
    // Loads Qt's own catalogue and, on a system in another language than English, the
    // program's, and installs each one that loads. Both must outlive the application's use of them.
    void installTranslators(QTranslator &qtTranslator, QTranslator &applicationTranslator);
}

#endif
