// The launcher against a stand-in help browser that records how it was started and
// what it was sent. The stand-in is built as "Pagewell" beside this test, where the
// launcher looks for the help browser.
#include "services/Configuration.h"
#include "services/HelpLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace
{
    const char *const STAND_IN_DIRECTORY_VARIABLE = "PAGEWELL_STAND_IN_DIRECTORY";
    const char *const SHOW_HELP_AND_EXIT_OPTION = "--show-help-and-exit";

    // The process ids of the stand-ins started so far.
    QList<qint64> startedStandIns(const QString &directory)
    {
        QList<qint64> processIds;
        const QFileInfoList files = QDir(directory).entryInfoList({"*.arguments"}, QDir::Files);
        for (const QFileInfo &file : files)
            processIds.append(file.baseName().toLongLong());
        return processIds;
    }

    QByteArray recorded(const QString &directory, qint64 processId, const QString &suffix)
    {
        QFile file(directory + "/" + QString::number(processId) + suffix);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    bool hasEnded(qint64 processId)
    {
        return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
    }

    // Run as a child of the test: asks for a page, waits until the help browser has
    // started, then leaves main() the way Pelmora does.
    int showHelpAndExit(int argc, char *argv[])
    {
        QCoreApplication application(argc, argv);
        Configuration::initialize();
        HelpLauncher::showDocument("index.html");
        const QString directory = qEnvironmentVariable(STAND_IN_DIRECTORY_VARIABLE);
        QElapsedTimer timer;
        timer.start();
        while (startedStandIns(directory).isEmpty() && timer.elapsed() < 10000)
        {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        Configuration::uninitialize();
        return 0;
    }
}

class TestHelpLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void requestsGoToOneProcessUntilItQuits();
    void quittingTheProgramEndsTheHelpBrowser();

private:
    QTemporaryDir _recordings;
};

void TestHelpLauncher::initTestCase()
{
    QVERIFY(_recordings.isValid());
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/Pagewell"));
    qputenv(STAND_IN_DIRECTORY_VARIABLE, _recordings.path().toLocal8Bit());
    Configuration::initialize();
    QCOMPARE(Configuration::getLanguageCode(), QString("en"));
}

void TestHelpLauncher::cleanupTestCase()
{
    Configuration::uninitialize();
}

void TestHelpLauncher::requestsGoToOneProcessUntilItQuits()
{
    const QString directory = _recordings.path();

    // The second request comes while the first process is still starting.
    HelpLauncher::showDocument("getting_started_description.html");
    HelpLauncher::showDocument("import_csv_file.html");
    QTRY_COMPARE(startedStandIns(directory).size(), 1);
    const qint64 first = startedStandIns(directory).first();
    QCOMPARE(recorded(directory, first, ".arguments"), QByteArray("/en\nindex.html\ngetting_started_description.html\n"));
    QTRY_COMPARE(recorded(directory, first, ".input"), QByteArray("import_csv_file.html\n"));

    HelpLauncher::showDocument("index.html");
    QTRY_COMPARE(recorded(directory, first, ".input"), QByteArray("import_csv_file.html\nindex.html\n"));
    QCOMPARE(startedStandIns(directory).size(), 1);

    // The user quits the help browser: the next request starts a new one on its page.
    QVERIFY(kill(static_cast<pid_t>(first), SIGTERM) == 0);
    QTRY_VERIFY(hasEnded(first));
    QTest::qWait(200);
    HelpLauncher::showDocument("master_password_selection_guide.html");
    QTRY_COMPARE(startedStandIns(directory).size(), 2);
    const QList<qint64> standIns = startedStandIns(directory);
    const qint64 second = standIns.at(0) == first ? standIns.at(1) : standIns.at(0);
    QCOMPARE(recorded(directory, second, ".arguments"), QByteArray("/en\nindex.html\nmaster_password_selection_guide.html\n"));
    QTest::qWait(200);
    QCOMPARE(recorded(directory, second, ".input"), QByteArray());
}

void TestHelpLauncher::quittingTheProgramEndsTheHelpBrowser()
{
    QTemporaryDir childRecordings;
    QVERIFY(childRecordings.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(STAND_IN_DIRECTORY_VARIABLE, childRecordings.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {SHOW_HELP_AND_EXIT_OPTION});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QList<qint64> standIns = startedStandIns(childRecordings.path());
    QCOMPARE(standIns.size(), 1);
    QVERIFY(hasEnded(standIns.first()));
}

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], SHOW_HELP_AND_EXIT_OPTION) == 0)
        return showHelpAndExit(argc, argv);
    QCoreApplication application(argc, argv);
    TestHelpLauncher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HelpLauncher.moc"
