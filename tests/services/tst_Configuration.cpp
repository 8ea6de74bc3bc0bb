/*
 * Checks how the configuration service starts, by running a copy of this test program as a child
 * process with a probe argument, so every run starts the configuration afresh under the
 * environment the slot chooses. The child prints what it found as compact JSON: the language code,
 * the settings file name and whether it is INI, the organisation name, and every stored key as
 * "type:value". _runProbe parses that output, and the slots compare it with expectations. Before
 * each slot, init empties the native store and removes the portable file beside the copy, so no
 * slot inherits stored values. main chooses between the probe and the test runner from the first
 * argument.
 */
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "services/Configuration.h"

namespace
{
    // The first command-line argument that makes main run probe() instead of the tests; _runProbe
    // passes it to the copied program.
    const char *const PROBE_ARGUMENT = "--probe";

    // Run in a child process (a copy of this program, wherever the test puts it): starts
    // the configuration as the program does and prints what it found as JSON.
    int probe(int argc, char *argv[])
    {
        QCoreApplication application(argc, argv);
        Configuration::initialize();
        QJsonObject result;
        result["languageCode"] = Configuration::getLanguageCode();
        result["fileName"] = Configuration::pointerSettings->fileName();
        result["isIniFormat"] = Configuration::pointerSettings->format() == QSettings::IniFormat;
        result["organizationName"] = QCoreApplication::organizationName();
        QJsonObject values;
        // Each value is written as its type name and its text, for example an int of 10 as
        // "int:10", so a slot can tell a stored number from a stored string.
        for (const QString &key : Configuration::pointerSettings->allKeys())
            values[key] = QString("%1:%2").arg(Configuration::pointerSettings->value(key).typeName(), Configuration::pointerSettings->value(key).toString());
        result["values"] = values;
        // Uninitialize runs before the output is printed; nativeStoreGetsTheDefaults relies on the
        // defaults having reached the store on disk by the time the child exits.
        Configuration::uninitialize();
        QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact);
        return 0;
    }
}

class TestConfiguration : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir _programDirectory;
    QString _programPath;

    // Starts the copy with the system environment plus each "KEY=value" entry. It returns an empty
    // object when the child does not finish within 30 seconds or exits with a nonzero code, so a
    // failed probe makes the comparisons fail instead of hanging.
    QJsonObject _runProbe(const QStringList &extraEnvironment = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : extraEnvironment)
            environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        process.setProcessEnvironment(environment);
        process.start(_programPath, {PROBE_ARGUMENT});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QJsonObject();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // Empties the store used when no portable file is present; sync writes the empty state to disk
    // before a child opens it.
    void _clearNativeStore()
    {
        QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
        store.clear();
        store.sync();
    }

    // The keys and "type:value" texts a fresh start is expected to write, in probe's format; no
    // license key is among them.
    static QJsonObject _defaults()
    {
        return QJsonObject({{"IsFirstRun", "bool:true"},
                            {"IsNewApplicationVersionCheckEnabled", "bool:true"},
                            {"IsApplicationAutoLockingEnabled", "bool:true"},
                            {"ApplicationAutoLockingDelayMinutes", "int:10"},
                            {"IsApplicationScreenshotAllowed", "bool:false"}});
    }

private slots:
    void initTestCase()
    {
        // A copy of this program in a directory of its own: a portable store beside it
        // concerns no other test program running at the same time.
        QVERIFY(_programDirectory.isValid());
        _programPath = _programDirectory.filePath("probe");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), _programPath));
        // The copy gets owner read, write and execute permission so QProcess can start it.
        QVERIFY(QFile::setPermissions(_programPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void init()
    {
        _clearNativeStore();
        // Without the file, the next probe uses the native store.
        QFile::remove(_programDirectory.filePath("Configuration.ini"));
    }

    void nativeStoreGetsTheDefaults()
    {
        const QJsonObject result = _runProbe();
        // No portable file exists after init, so the native format is expected.
        QCOMPARE(result["isIniFormat"].toBool(), false);
        QCOMPARE(result["organizationName"].toString(), QString(SETTINGS_ORGANIZATION_NAME));
        QCOMPARE(result["fileName"].toString(), QSettings(SETTINGS_ORGANIZATION_NAME, "Pelmora").fileName());
        // The defaults and nothing else: the terms are not accepted by starting.
        QCOMPARE(result["values"].toObject(), _defaults());

        // Written back when the store is deleted at the end.
        QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
        QCOMPARE(store.value("ApplicationAutoLockingDelayMinutes").toInt(), 10);
        QCOMPARE(store.value("IsApplicationScreenshotAllowed").toBool(), false);
    }

    void existingValuesAreKeptWhateverTheirType()
    {
        {
            // The braces end the store's life, so its values are written to disk before the probe
            // starts.
            QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
            // Text where the default is an int: the start must keep it instead of replacing it
            // with 10.
            store.setValue("ApplicationAutoLockingDelayMinutes", "soon");
            store.setValue("IsFirstRun", false);
            // A key that has no default is kept as stored.
            store.setValue("LicenseAcceptedForApplicationVersion", "2.2");
        }
        const QJsonObject values = _runProbe()["values"].toObject();
        QCOMPARE(values["ApplicationAutoLockingDelayMinutes"].toString(), QString("QString:soon"));
        // Read back from the file, a stored flag comes as text; its value is what counts.
        QVERIFY(values["IsFirstRun"].toString().endsWith(":false"));
        QCOMPARE(values["LicenseAcceptedForApplicationVersion"].toString(), QString("QString:2.2"));
        QCOMPARE(values["IsApplicationAutoLockingEnabled"].toString(), QString("bool:true"));
    }

    void fileBesideTheProgramSelectsThePortableStore()
    {
        const QString portablePath = _programDirectory.filePath("Configuration.ini");
        QFile portableFile(portablePath);
        QVERIFY(portableFile.open(QIODevice::WriteOnly));
        portableFile.close();

        const QJsonObject result = _runProbe();
        QCOMPARE(result["fileName"].toString(), portablePath);
        QCOMPARE(result["isIniFormat"].toBool(), true);
        // In portable mode, no organisation name is set.
        QCOMPARE(result["organizationName"].toString(), QString());
        QCOMPARE(result["values"].toObject(), _defaults());
        QVERIFY(QSettings(portablePath, QSettings::IniFormat).contains("IsFirstRun"));
        // The native store was not touched.
        QVERIFY(QSettings(SETTINGS_ORGANIZATION_NAME, "Pelmora").allKeys().isEmpty());

        // Removing the file switches back to the native store; nothing is carried over.
        QSettings(portablePath, QSettings::IniFormat).setValue("ApplicationAutoLockingDelayMinutes", 3);
        QVERIFY(QFile::remove(portablePath));
        const QJsonObject nativeResult = _runProbe();
        QCOMPARE(nativeResult["isIniFormat"].toBool(), false);
        // The 3 written to the removed portable file is not seen: the native store holds only its
        // default.
        QCOMPARE(nativeResult["values"].toObject()["ApplicationAutoLockingDelayMinutes"].toString(), QString("int:10"));
    }

    void languageCodeFromSystemLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("languageCode");
        QTest::newRow("France") << "fr_FR.UTF-8"
                                << "fr";
        QTest::newRow("Canada, French") << "fr_CA.UTF-8"
                                        << "fr";
        // Only French maps to "fr": German falls back to "en", as English does.
        QTest::newRow("Germany") << "de_DE.UTF-8"
                                 << "en";
        QTest::newRow("English") << "en_GB.UTF-8"
                                 << "en";
    }

    void languageCodeFromSystemLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, languageCode);
        // LANGUAGE is set empty so that, of these variables, only the chosen locale reaches the
        // child.
        const QJsonObject result = _runProbe({"LC_ALL=" + locale, "LANG=" + locale, "LANGUAGE="});
        QCOMPARE(result["languageCode"].toString(), languageCode);
    }
};

int main(int argc, char *argv[])
{
    // Checked before any QCoreApplication exists, because probe builds its own application object.
    if (argc > 1 && qstrcmp(argv[1], PROBE_ARGUMENT) == 0)
        return probe(argc, argv);

    QCoreApplication application(argc, argv);
    TestConfiguration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Configuration.moc"
