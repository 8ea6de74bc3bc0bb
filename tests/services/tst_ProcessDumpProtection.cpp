// The started programs keep their memory to themselves: no core file, and not dumpable,
// which the kernel shows by handing the files of the process's /proc directory to root.
// The programs are started as another user than root (nobody, when the test runs as
// root), so that a dumpable process is told from one that is not by those files' owner.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "OtherUser.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // The "Max core file size" line of /proc/PID/limits: its soft and hard limits.
    QString coreLimits(qint64 processId)
    {
        QFile limits(QStringLiteral("/proc/%1/limits").arg(processId));
        if (!limits.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray &line : limits.readAll().split('\n'))
            if (line.startsWith("Max core file size"))
                return QString::fromLatin1(line.mid(26)).simplified().section(' ', 0, 1);
        return QString();
    }

    // The directory itself keeps the process's user; the files in it show the flag.
    uid_t procOwner(qint64 processId)
    {
        struct stat status = {};
        if (stat(qPrintable(QStringLiteral("/proc/%1/status").arg(processId)), &status) != 0)
            return static_cast<uid_t>(-1);
        return status.st_uid;
    }
}

class TestProcessDumpProtection : public QObject
{
    Q_OBJECT

private slots:
    void startedProgramsAreNotDumpable_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("isProtected");

        // An ordinary program shows what an unprotected process looks like to the test.
        QTest::newRow("ordinary program") << QStringLiteral("/bin/sleep") << QStringList{"30"} << false;
        QTest::newRow("Pelmora") << QStringLiteral(PELMORA_PATH) << QStringList() << true;
        QTest::newRow("Pagewell") << QStringLiteral(PAGEWELL_PATH) << QStringList{"/en", "index.html", "index.html"} << true;
    }

    void startedProgramsAreNotDumpable()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, isProtected);

        // A home of its own, which the other user may write (settings, runtime directory).
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath("runtime"));
        QVERIFY(chmod(qPrintable(home.path()), 0777) == 0);
        QVERIFY(chown(qPrintable(home.path() + "/runtime"), OtherUser::id(), static_cast<gid_t>(-1)) == 0 || geteuid() != 0);
        QVERIFY(chmod(qPrintable(home.path() + "/runtime"), 0700) == 0);

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier(
            []()
            {
                // Core files allowed as far as the hard limit lets, whatever the test inherited.
                rlimit coreLimit = {};
                getrlimit(RLIMIT_CORE, &coreLimit);
                coreLimit.rlim_cur = coreLimit.rlim_max;
                setrlimit(RLIMIT_CORE, &coreLimit);
                OtherUser::become();
            });
        process.start(program, arguments);
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        const qint64 processId = process.processId();
        const QString programPath = QFileInfo(program).canonicalFilePath();
        QTRY_COMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(processId)).canonicalFilePath(), programPath);

        if (isProtected)
        {
            // The protection is taken first thing in main(), soon after the start.
            QTRY_COMPARE_WITH_TIMEOUT(procOwner(processId), uid_t(0), 10000);
            QCOMPARE(coreLimits(processId), QString("0 0"));
        }
        else
        {
            QCOMPARE(procOwner(processId), OtherUser::id());
            QVERIFY(coreLimits(processId) != QString("0 0"));
        }
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
        QVERIFY(process.waitForFinished());
    }
};

QTEST_GUILESS_MAIN(TestProcessDumpProtection)
#include "tst_ProcessDumpProtection.moc"
