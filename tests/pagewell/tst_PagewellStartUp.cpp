// The help browser's start-up as the program runs it: the command line, the window,
// and page requests on standard input through to Quit.
#include "ModalAnswerer.h"
#include "Pagewell.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace
{
    // Far beyond what the start-up and a quit take on any machine.
    constexpr int WAIT_LIMIT_MILLISECONDS = 60000;

    // Closes the write end of the channel's pipe when finish() has not come within the
    // limit (from its own thread: the program's thread may be held up), else at finish().
    class WriterCloser
    {
    public:
        explicit WriterCloser(int writeEnd)
            : _writeEnd(writeEnd)
            , _thread([this]() { _watch(); })
        {
        }
        ~WriterCloser() { finish(); }

        // True when the limit passed first and the writer was closed then.
        bool finish()
        {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _isFinished = true;
            }
            _condition.notify_one();
            if (_thread.joinable())
                _thread.join();
            if (_writeEnd >= 0)
            {
                close(_writeEnd);
                _writeEnd = -1;
            }
            return _isClosedAtLimit;
        }

    private:
        void _watch()
        {
            std::unique_lock<std::mutex> lock(_mutex);
            if (_condition.wait_for(lock, std::chrono::milliseconds(WAIT_LIMIT_MILLISECONDS), [this]() { return _isFinished; }))
                return;
            _isClosedAtLimit = true;
            close(_writeEnd);
            _writeEnd = -1;
        }

        int _writeEnd;
        std::mutex _mutex;
        std::condition_variable _condition;
        bool _isFinished = false;
        bool _isClosedAtLimit = false;
        std::thread _thread;
    };

    QMainWindow *helpWindow()
    {
        const QWidgetList widgets = QApplication::topLevelWidgets();
        for (QWidget *pointerWidget : widgets)
        {
            if (pointerWidget->objectName() == "MainWindow")
                return qobject_cast<QMainWindow *>(pointerWidget);
        }
        return nullptr;
    }
}

class TestPagewellStartUp : public QObject
{
    Q_OBJECT

private slots:
    void missingArgumentsFail_data();
    void missingArgumentsFail();
    void showsEveryRequestUntilQuit();
};

void TestPagewellStartUp::missingArgumentsFail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{"Pagewell"};
    QTest::newRow("two") << QStringList{"Pagewell", "/en", "index.html"};
}

void TestPagewellStartUp::missingArgumentsFail()
{
    QFETCH(QStringList, arguments);
    ModalAnswerer answerer(QMessageBox::Ok);
    const int exitCode = Pagewell::run(arguments);
    QVERIFY(exitCode != 0);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.lastTitle(), QString("Bad command line arguments"));
    QCOMPARE(answerer.lastIcon(), QMessageBox::Critical);
    QVERIFY(answerer.lastText().startsWith("One or more command line arguments are missing.\n\n"));
    QVERIFY(helpWindow() == nullptr);
}

void TestPagewellStartUp::showsEveryRequestUntilQuit()
{
    int descriptors[2];
    QVERIFY(pipe(descriptors) == 0);
    const int savedStandardInput = dup(STDIN_FILENO);
    dup2(descriptors[0], STDIN_FILENO);
    close(descriptors[0]);

    // Waiting before the channel starts: read in its first pass, and delivered.
    const QByteArray requests = "getting_started_description.html\nimport_csv_file.html\n";
    QVERIFY(write(descriptors[1], requests.constData(), static_cast<size_t>(requests.size())) == requests.size());

    QStringList history;
    bool isMaximized = false;
    bool isQuitClicked = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this,
            [&]()
            {
                QMainWindow *pointerWindow = helpWindow();
                QTextBrowser *pointerBrowser = pointerWindow == nullptr ? nullptr : pointerWindow->findChild<QTextBrowser *>("textBrowser");
                if (pointerBrowser == nullptr || pointerBrowser->source().toString() != "import_csv_file.html")
                    return;
                for (int index = -pointerBrowser->backwardHistoryCount(); index <= 0; index++)
                    history.append(pointerBrowser->historyUrl(index).toString());
                isMaximized = pointerWindow->isMaximized();
                poll.stop();
                isQuitClicked = true;
                QTest::mouseClick(pointerWindow->findChild<QPushButton *>("pushButtonQuit"), Qt::LeftButton);
            });
    poll.start(20);
    // Only for a window that never shows the requests: the test ends instead of waiting.
    QTimer::singleShot(WAIT_LIMIT_MILLISECONDS, qApp, &QCoreApplication::quit);

    // Quit with the writer still open: the channel must not hold the program up. A channel
    // caught in a read would keep it for ever; far beyond any quit, the writer is closed,
    // which frees such a channel, and the test fails.
    WriterCloser closer(descriptors[1]);
    const int exitCode = Pagewell::run({"Pagewell", "/en", "index.html", "index.html"});
    const bool isWriterClosedByCloser = closer.finish();
    dup2(savedStandardInput, STDIN_FILENO);
    close(savedStandardInput);

    QCOMPARE(exitCode, 0);
    QVERIFY(isQuitClicked);
    QCOMPARE(history, (QStringList{"index.html", "getting_started_description.html", "import_csv_file.html"}));
    QVERIFY(isMaximized);
    QVERIFY2(!isWriterClosedByCloser, "the program did not quit while its standard input stayed open");
    QVERIFY(helpWindow() == nullptr);
}

QTEST_MAIN(TestPagewellStartUp)
#include "tst_PagewellStartUp.moc"
