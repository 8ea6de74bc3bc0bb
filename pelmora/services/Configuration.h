#ifndef CONFIGURATION_H
#define CONFIGURATION_H

#include <QLocale>
#include <QString>

class QSettings;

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
}

#endif
