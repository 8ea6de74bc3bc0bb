// The help browser's start-up as the program runs it: the command line, the window,
// and page requests on standard input through to Quit.
#include "ModalAnswerer.h"
#include "Pagewell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

namespace
{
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
    QElapsedTimer sinceQuit;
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
                sinceQuit.start();
                QTest::mouseClick(pointerWindow->findChild<QPushButton *>("pushButtonQuit"), Qt::LeftButton);
            });
    poll.start(20);
    QTimer::singleShot(10000, qApp, &QCoreApplication::quit);

    const int exitCode = Pagewell::run({"Pagewell", "/en", "index.html", "index.html"});
    const qint64 quitMilliseconds = sinceQuit.isValid() ? sinceQuit.elapsed() : -1;
    close(descriptors[1]);
    dup2(savedStandardInput, STDIN_FILENO);
    close(savedStandardInput);

    QCOMPARE(exitCode, 0);
    QCOMPARE(history, (QStringList{"index.html", "getting_started_description.html", "import_csv_file.html"}));
    QVERIFY(isMaximized);
    // Quit with the writer still open: the channel must not hold the program up.
    QVERIFY2(quitMilliseconds >= 0 && quitMilliseconds < 2000, qPrintable(QString::number(quitMilliseconds)));
    QVERIFY(helpWindow() == nullptr);
}

QTEST_MAIN(TestPagewellStartUp)
#include "tst_PagewellStartUp.moc"
