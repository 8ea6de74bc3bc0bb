// The termination signals as the program receives them: turned into one Qt signal from
// the event loop, the former actions given back, a signal ignored from the start left
// ignored, and the real program ended by each of them with exit code 0.
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include "platform/TerminationSignals.h"

namespace
{
    volatile sig_atomic_t recordedSignalNumber = 0;

    void recordSignal(int signalNumber)
    {
        recordedSignalNumber = signalNumber;
    }

    void setHandler(int signalNumber, void (*pointerHandler)(int))
    {
        struct sigaction action = {};
        action.sa_handler = pointerHandler;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }

    void (*currentHandler(int signalNumber))(int)
    {
        struct sigaction action = {};
        sigaction(signalNumber, nullptr, &action);
        return action.sa_handler;
    }

    // The signals that the process catches, from the kernel's view of it.
    quint64 caughtSignalsMask(qint64 processId)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(processId));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
        {
            if (line.startsWith("SigCgt:"))
                return line.mid(7).trimmed().toULongLong(nullptr, 16);
        }
        return 0;
    }

    quint64 maskOf(int signalNumber)
    {
        return quint64(1) << (signalNumber - 1);
    }

    void addSignalRows()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
}

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            setHandler(signalNumber, SIG_DFL);
    }

    void cleanup() { init(); }

    void signalsBecomeOneRequest_data() { addSignalRows(); }

    // Raised before the event loop looks, as while the window is being built: they wait,
    // and the signals that came together make one request.
    void signalsBecomeOneRequest()
    {
        QFETCH(int, signalNumber);

        TerminationSignals terminationSignals;
        QVERIFY(terminationSignals.isFollowing());
        QSignalSpy spy(&terminationSignals, &TerminationSignals::terminationRequested);
        raise(signalNumber);
        raise(signalNumber);
        QCOMPARE(spy.count(), 0);
        QTRY_COMPARE(spy.count(), 1);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);

        raise(SIGTERM);
        QTRY_COMPARE(spy.count(), 2);
    }

    void formerActionsComeBack_data() { addSignalRows(); }

    void formerActionsComeBack()
    {
        QFETCH(int, signalNumber);

        setHandler(signalNumber, recordSignal);
        {
            TerminationSignals terminationSignals;
            QVERIFY(currentHandler(signalNumber) != recordSignal);
        }
        QVERIFY(currentHandler(signalNumber) == recordSignal);
        recordedSignalNumber = 0;
        raise(signalNumber);
        QCOMPARE(int(recordedSignalNumber), signalNumber);
    }

    void ignoredSignalStaysIgnored_data() { addSignalRows(); }

    // As under nohup, or for a job that a shell started in the background.
    void ignoredSignalStaysIgnored()
    {
        QFETCH(int, signalNumber);

        setHandler(signalNumber, SIG_IGN);
        TerminationSignals terminationSignals;
        QSignalSpy spy(&terminationSignals, &TerminationSignals::terminationRequested);
        QVERIFY(currentHandler(signalNumber) == SIG_IGN);
        raise(signalNumber);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 0);
    }

    void programEndsWithZero_data() { addSignalRows(); }

    // The whole program, from main() to its return, on its first page.
    void programEndsWithZero()
    {
        QFETCH(int, signalNumber);

        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(PELMORA_PATH), QStringList());
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

        // Sent once the program catches it, as a session manager or a terminal would.
        QTRY_VERIFY_WITH_TIMEOUT((caughtSignalsMask(process.processId()) & maskOf(signalNumber)) != 0, 20000);
        QVERIFY(::kill(static_cast<pid_t>(process.processId()), signalNumber) == 0);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_TerminationSignals.moc"
