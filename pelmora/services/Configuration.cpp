/*
 * Reads the system language once and keeps it with a two-letter code that is "fr" for French and
 * "en" for any other language. It then opens one shared settings store. An INI file beside the
 * executable is used when it exists; otherwise the platform's default store is used. Keys that are
 * still absent get their defaults. initialize() must run before pointerSettings, getLanguageCode()
 * or installTranslators() are used, because until then the code is empty and the store is null.
 */
#include "Configuration.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QVariant>

#include <utility>
#include <vector>

namespace Configuration
{
    QSettings *pointerSettings = nullptr;

    static QLocale::Language _language = QLocale::English;
    static QString _languageCode;

    static void _setDefaultValues()
    {
        // Built once on the first call; each pair is a key and the value it gets when the store
        // lacks it.
        static const std::vector<std::pair<QString, QVariant>> defaultValues = {
            {QStringLiteral("IsFirstRun"), QVariant(true)},
            {QStringLiteral("IsNewApplicationVersionCheckEnabled"), QVariant(true)},
            {QStringLiteral("IsApplicationAutoLockingEnabled"), QVariant(true)},
            {QStringLiteral("ApplicationAutoLockingDelayMinutes"), QVariant(10)},
            {QStringLiteral("IsApplicationScreenshotAllowed"), QVariant(false)},
        };

        for (const auto &entry : defaultValues)
        {
            // A stored value wins: a delay the user set to 5 stays 5 rather than going back to 10.
            if (!pointerSettings->contains(entry.first))
                pointerSettings->setValue(entry.first, entry.second);
        }
    }

    void initialize()
    {
        _language = QLocale::system().language();
        _languageCode = _language == QLocale::French ? QStringLiteral("fr") : QStringLiteral("en");

        const QString portablePath = QCoreApplication::applicationDirPath() + "/" + "Configuration.ini";
        if (QFile::exists(portablePath))
            pointerSettings = new QSettings(portablePath, QSettings::IniFormat);
        else
        {
            // Set before the default-constructed QSettings, which uses these names to find its
            // store.
            QCoreApplication::setOrganizationName(SETTINGS_ORGANIZATION_NAME);
            QCoreApplication::setApplicationName("Pelmora");
            pointerSettings = new QSettings();
        }

        // Needs pointerSettings to exist already, since it writes through it.
        _setDefaultValues();
    }

    void uninitialize()
    {
        delete pointerSettings;
        // Reset so that a second uninitialize() deletes nothing, as deleting a null pointer does
        // nothing.
        pointerSettings = nullptr;
    }

    QLocale::Language getLanguage()
    {
        return _language;
    }

    QString getLanguageCode()
    {
        return _languageCode;
    }

    void installTranslators(QTranslator &qtTranslator, QTranslator &applicationTranslator)
    {
        if (qtTranslator.load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qt_" + getLanguageCode() + ".qm"))
            QCoreApplication::installTranslator(&qtTranslator);
        // A German system has the code "en" but a language other than English, so this tries
        // ":/Translations/en.qm".
        if (getLanguage() != QLocale::English && applicationTranslator.load(":/Translations/" + getLanguageCode() + ".qm"))
            QCoreApplication::installTranslator(&applicationTranslator);
    }
}
