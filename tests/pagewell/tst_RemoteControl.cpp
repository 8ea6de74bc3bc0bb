// The standard-input channel of the help browser, fed through a real pipe that
// stands in for the standard input Pelmora holds.
#include "RemoteControl.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace
{
    // Far beyond the 250 ms poll period on any machine, and never reached by a thread
    // that would not stop at all.
    constexpr int STOP_LIMIT_MILLISECONDS = 60000;

    // Collects the requests on the test's thread, as the window receives them.
    class CommandRecorder : public QObject
    {
    public:
        explicit CommandRecorder(RemoteControl *pointerRemoteControl)
        {
            connect(pointerRemoteControl, &RemoteControl::commandReceived, this, [this](const QString &command) { commands.append(command); });
        }
        QStringList commands;
    };
}

class TestRemoteControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requestsAreSplitAtLineFeeds_data();
    void requestsAreSplitAtLineFeeds();
    void stopsPromptlyWhileWaiting();
    void endsAtOnceOnEmptyInput();

private:
    void _closeWriteEnd();

    int _savedStandardInput = -1;
    int _writeEnd = -1;
};

void TestRemoteControl::init()
{
    int descriptors[2];
    QVERIFY(pipe(descriptors) == 0);
    _savedStandardInput = dup(STDIN_FILENO);
    QVERIFY(dup2(descriptors[0], STDIN_FILENO) == STDIN_FILENO);
    close(descriptors[0]);
    _writeEnd = descriptors[1];
}

void TestRemoteControl::cleanup()
{
    _closeWriteEnd();
    dup2(_savedStandardInput, STDIN_FILENO);
    close(_savedStandardInput);
}

void TestRemoteControl::_closeWriteEnd()
{
    if (_writeEnd < 0)
        return;
    close(_writeEnd);
    _writeEnd = -1;
}

void TestRemoteControl::requestsAreSplitAtLineFeeds_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QStringList>("expected");

    const QByteArray longName = QByteArray(1500, 'a') + ".html";
    QTest::newRow("one request") << QList<QByteArray>{"index.html\n"} << QStringList{"index.html"};
    QTest::newRow("two requests in one write") << QList<QByteArray>{"getting_started_description.html\nimport_csv_file.html\n"}
                                               << QStringList{"getting_started_description.html", "import_csv_file.html"};
    QTest::newRow("request split over writes") << QList<QByteArray>{"import_csv", "_file.html\nind", "ex.html\n"}
                                               << QStringList{"import_csv_file.html", "index.html"};
    QTest::newRow("request longer than one read") << QList<QByteArray>{longName + "\nindex.html\n"} << QStringList{QString(longName), "index.html"};
    QTest::newRow("zero byte ends the request") << QList<QByteArray>{QByteArray("index.html\0garbage\n", 19)} << QStringList{"index.html"};
    QTest::newRow("empty lines name nothing") << QList<QByteArray>{"\n\nindex.html\n\n"} << QStringList{"index.html"};
    QTest::newRow("UTF-8") << QList<QByteArray>{"d\xc3\xa9j\xc3\xa0.html\n"} << QStringList{QString::fromUtf8("déjà.html")};
    QTest::newRow("last request without line feed") << QList<QByteArray>{"index.html\ndevice_reset.html"} << QStringList{"index.html", "device_reset.html"};

    // A writer that never ends its line cannot fill the memory: past 64 KiB the line is dropped.
    const QByteArray lineAtCap(64 * 1024, 'b');
    QTest::newRow("line of 64 KiB kept") << QList<QByteArray>{lineAtCap + "\n"} << QStringList{QString(lineAtCap)};
    QTest::newRow("longer line dropped up to its line feed")
        << QList<QByteArray>{lineAtCap, "bb", QByteArray(5000, 'b') + "\nindex.html\n"} << QStringList{"index.html"};
    QTest::newRow("longer unfinished line never delivered") << QList<QByteArray>{"index.html\n" + QByteArray(70000, 'c')} << QStringList{"index.html"};
}

void TestRemoteControl::requestsAreSplitAtLineFeeds()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QStringList, expected);

    RemoteControl remoteControl;
    CommandRecorder recorder(&remoteControl);
    remoteControl.start();
    for (const QByteArray &bytes : writes)
    {
        QCOMPARE(write(_writeEnd, bytes.constData(), static_cast<size_t>(bytes.size())), static_cast<ssize_t>(bytes.size()));
        QTest::qWait(50);
    }

    // Closing the writer ends the thread; what it read before is still delivered.
    _closeWriteEnd();
    QTRY_VERIFY(remoteControl.isFinished());
    QTRY_COMPARE(recorder.commands, expected);
}

void TestRemoteControl::stopsPromptlyWhileWaiting()
{
    RemoteControl remoteControl;
    CommandRecorder recorder(&remoteControl);
    remoteControl.start();
    QVERIFY(write(_writeEnd, "index.html\n", 11) == 11);
    QTRY_COMPARE(recorder.commands, QStringList{"index.html"});

    // The writer stays open: a thread caught in a read would never see the request to
    // stop. It takes a poll period; the limit only keeps a caught thread from hanging
    // the test.
    remoteControl.requestInterruption();
    const bool isStopped = remoteControl.wait(STOP_LIMIT_MILLISECONDS);
    if (!isStopped)
        _closeWriteEnd();
    QVERIFY(isStopped);
}

void TestRemoteControl::endsAtOnceOnEmptyInput()
{
    // What a help browser started without standard input reads (see main()): the thread
    // ends by itself, without a request to stop.
    const int empty = open("/dev/null", O_RDONLY);
    QVERIFY(dup2(empty, STDIN_FILENO) == STDIN_FILENO);
    close(empty);
    RemoteControl remoteControl;
    remoteControl.start();
    QVERIFY(remoteControl.wait(STOP_LIMIT_MILLISECONDS));
}

QTEST_GUILESS_MAIN(TestRemoteControl)
#include "tst_RemoteControl.moc"
