// The help window shows only the documents of its language folder: requests, start-up
// arguments, links and pictures that name anything else (a file of the test's own, a
// FIFO, a device, another folder, another scheme) are refused, the page stays and the
// window goes on answering.
#include "MainWindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // What the test's own file holds: never to be seen in the window.
    const QString SECRET_MARKER = QStringLiteral("SECRET-OUTSIDE-THE-HELP");
    // A browser that opens a FIFO or a device blocks for ever: far beyond this, the test
    // ends with a message instead of hanging until CTest's time-out.
    constexpr auto HANG_LIMIT = std::chrono::seconds(60);
    // Climbs from any working directory to the file-system root.
    const QString TO_ROOT = QStringLiteral("../../../../../../../../../../../../../..");

    // Ends the process when the guarded steps have not returned within HANG_LIMIT.
    class HangGuard
    {
    public:
        explicit HangGuard(const QString &step)
            : _step(step.toStdString())
            , _thread([this]() { _watch(); })
        {
        }
        ~HangGuard()
        {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _isDone = true;
            }
            _condition.notify_one();
            _thread.join();
        }

    private:
        void _watch()
        {
            std::unique_lock<std::mutex> lock(_mutex);
            if (_condition.wait_for(lock, HANG_LIMIT, [this]() { return _isDone; }))
                return;
            std::fprintf(stderr, "FAIL: the help window stopped answering at: %s\n", _step.c_str());
            std::_Exit(1);
        }

        std::string _step;
        std::mutex _mutex;
        std::condition_variable _condition;
        bool _isDone = false;
        std::thread _thread;
    };
}

class TestHelpWindowConfinement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedRequestsLeaveThePage_data();
    void refusedRequestsLeaveThePage();
    void missingDocumentReadsNothingOutside();
    void startUpArgumentsStayInTheFolder_data();
    void startUpArgumentsStayInTheFolder();
    void linksAndPicturesStayInTheFolder();

private:
    static QTextBrowser *_browser(MainWindow &window);
    static void _verifyNoSecret(QTextBrowser *pointerBrowser);

    // The test's own files, outside the resources; the working directory while it runs.
    QTemporaryDir _outside;
    QString _secretPath;
    QString _fifoPath;
    QString _savedWorkingDirectory;
};

QTextBrowser *TestHelpWindowConfinement::_browser(MainWindow &window)
{
    return window.findChild<QTextBrowser *>("textBrowser");
}

void TestHelpWindowConfinement::_verifyNoSecret(QTextBrowser *pointerBrowser)
{
    QVERIFY(!pointerBrowser->toPlainText().contains(SECRET_MARKER));
    QVERIFY(!pointerBrowser->toHtml().contains(SECRET_MARKER));
}

void TestHelpWindowConfinement::initTestCase()
{
    QVERIFY(_outside.isValid());
    _secretPath = _outside.filePath("secret.html");
    QFile secret(_secretPath);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write(QString("<html><head><title>Secret</title></head><body>%1</body></html>").arg(SECRET_MARKER).toUtf8());
    secret.close();
    // The same name as a picture of the outward page: Qt's browser looks for a picture it
    // does not find in the working directory, and a FIFO there holds it in open().
    _fifoPath = _outside.filePath("fifo");
    QVERIFY(mkfifo(QFile::encodeName(_fifoPath).constData(), 0600) == 0);
    _savedWorkingDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(_outside.path()));
}

void TestHelpWindowConfinement::cleanupTestCase()
{
    QDir::setCurrent(_savedWorkingDirectory);
}

void TestHelpWindowConfinement::refusedRequestsLeaveThePage_data()
{
    QTest::addColumn<QString>("request");

    const QString outsideName = QFileInfo(_outside.path()).fileName();
    QTest::newRow("climbing out of the working directory") << "../" + outsideName + "/secret.html";
    QTest::newRow("climbing to the root") << TO_ROOT + _secretPath;
    QTest::newRow("climbing into another language") << "../fr/index.html";
    QTest::newRow("climbing out after a folder") << "images/../../fr/index.html";
    // Shown, a page of a subfolder would keep the next request of a page of the same
    // name on its own empty page.
    QTest::newRow("document of a subfolder") << "sub/import_csv_file.html";
    QTest::newRow("absolute path") << _secretPath;
    QTest::newRow("file URL") << QUrl::fromLocalFile(_secretPath).toString();
    QTest::newRow("file URL with a host") << "file://localhost" + _secretPath;
    QTest::newRow("host without a scheme") << "//localhost" + _secretPath;
    QTest::newRow("resource URL of another language") << "qrc:/fr/index.html";
    QTest::newRow("resource path") << ":/fr/index.html";
    QTest::newRow("web address") << "https://example.com/index.html";
    QTest::newRow("FIFO by absolute path") << _fifoPath;
    QTest::newRow("FIFO by file URL") << QUrl::fromLocalFile(_fifoPath).toString();
    QTest::newRow("device by absolute path") << "/dev/zero";
    QTest::newRow("device by file URL") << "file:///dev/zero";
    QTest::newRow("device by climbing") << TO_ROOT + "/dev/zero";
    QTest::newRow("process environment") << "file:///proc/self/environ";
    QTest::newRow("encoded climbing") << "%2e%2e/" + QString::fromLatin1(outsideName.toUtf8().toPercentEncoding()) + "/secret.html";
}

void TestHelpWindowConfinement::refusedRequestsLeaveThePage()
{
    QFETCH(QString, request);

    MainWindow window;
    window.setDocuments("/en", "index.html", "device_reset.html");
    window.show();
    QTextBrowser *pointerBrowser = _browser(window);
    const QString shownText = pointerBrowser->toPlainText();
    QVERIFY(!shownText.isEmpty());
    const int historyCount = pointerBrowser->backwardHistoryCount();

    {
        HangGuard guard("the request " + request);
        window.displayDocument(request);
        QCoreApplication::processEvents();
    }
    _verifyNoSecret(pointerBrowser);
    QCOMPARE(pointerBrowser->source().toString(), QString("device_reset.html"));
    QCOMPARE(pointerBrowser->toPlainText(), shownText);
    QCOMPARE(pointerBrowser->backwardHistoryCount(), historyCount);

    // The window answers, and a later request still resolves in the help folder.
    window.displayDocument("import_csv_file.html");
    QCOMPARE(pointerBrowser->source().toString(), QString("import_csv_file.html"));
    QCOMPARE(pointerBrowser->documentTitle(), QString("Importing a CSV file"));
    QVERIFY(window.findChild<QPushButton *>("pushButtonPrevious")->isEnabled());
    QTest::mouseClick(window.findChild<QPushButton *>("pushButtonPrevious"), Qt::LeftButton);
    QCOMPARE(pointerBrowser->source().toString(), QString("device_reset.html"));
}

void TestHelpWindowConfinement::missingDocumentReadsNothingOutside()
{
    // "fifo" and "secret.html" are no help pages; Qt's browser would open them in the
    // working directory. They leave an empty page, as any missing page does.
    MainWindow window;
    window.setDocuments("/en", "index.html", "index.html");
    window.show();
    QTextBrowser *pointerBrowser = _browser(window);
    for (const QString &request : {QStringLiteral("fifo"), QStringLiteral("secret.html")})
    {
        {
            HangGuard guard("the missing document " + request);
            window.displayDocument(request);
        }
        _verifyNoSecret(pointerBrowser);
        QVERIFY2(pointerBrowser->toPlainText().trimmed().isEmpty(), qPrintable(request));
    }
    window.displayDocument("device_renaming.html");
    QCOMPARE(pointerBrowser->source().toString(), QString("device_renaming.html"));
    QVERIFY(!pointerBrowser->toPlainText().trimmed().isEmpty());
}

void TestHelpWindowConfinement::startUpArgumentsStayInTheFolder_data()
{
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("document");
    // The source shown, empty for none; then what Home leads to.
    QTest::addColumn<QString>("shownSource");
    QTest::addColumn<QString>("homeSource");

    QTest::newRow("document outside") << "/en"
                                      << "index.html" << _secretPath << "index.html"
                                      << "index.html";
    QTest::newRow("document climbing out") << "/en"
                                           << "index.html" << TO_ROOT + "/dev/zero"
                                           << "index.html"
                                           << "index.html";
    QTest::newRow("home outside") << "/en" << QUrl::fromLocalFile(_secretPath).toString() << "import_csv_file.html"
                                  << "import_csv_file.html"
                                  << "import_csv_file.html";
    QTest::newRow("base path climbing out of the resources") << "/../../../../../../../../../../../.." + _outside.path() << "secret.html"
                                                             << "secret.html" << QString() << QString();
    QTest::newRow("base path of no folder") << _outside.path() << "secret.html"
                                            << "secret.html" << QString() << QString();
}

void TestHelpWindowConfinement::startUpArgumentsStayInTheFolder()
{
    QFETCH(QString, basePath);
    QFETCH(QString, home);
    QFETCH(QString, document);
    QFETCH(QString, shownSource);
    QFETCH(QString, homeSource);

    MainWindow window;
    {
        HangGuard guard("the start-up arguments " + basePath + " " + home + " " + document);
        window.setDocuments(basePath, home, document);
        window.show();
        QCoreApplication::processEvents();
    }
    QTextBrowser *pointerBrowser = _browser(window);
    _verifyNoSecret(pointerBrowser);
    QCOMPARE(pointerBrowser->source().toString(), shownSource);
    if (shownSource.isEmpty())
        QVERIFY(pointerBrowser->toPlainText().trimmed().isEmpty());
    QVERIFY(!window.findChild<QPushButton *>("pushButtonPrevious")->isEnabled());
    QTest::mouseClick(window.findChild<QPushButton *>("pushButtonHome"), Qt::LeftButton);
    QCOMPARE(pointerBrowser->source().toString(), homeSource);
    _verifyNoSecret(pointerBrowser);
}

void TestHelpWindowConfinement::linksAndPicturesStayInTheFolder()
{
    // The outward page (a folder of this test's resources) names a FIFO, a device and
    // other folders in its style sheet, pictures and links.
    MainWindow window;
    QTextBrowser *pointerBrowser = _browser(window);
    {
        HangGuard guard("the outward page and its pictures");
        window.setDocuments("/outward", "index.html", "index.html");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grab();
    }
    QCOMPARE(pointerBrowser->documentTitle(), QString("Outward links"));

    // Each link in turn, from the keyboard: Tab selects the next link, Return follows it.
    pointerBrowser->setFocus();
    const int outwardLinksCount = 5;
    for (int linkIndex = 0; linkIndex < outwardLinksCount; linkIndex++)
    {
        QTest::keyClick(pointerBrowser, Qt::Key_Tab);
        const QString link = pointerBrowser->textCursor().charFormat().anchorHref();
        QVERIFY2(!link.isEmpty() && link != "page.html", qPrintable(QString::number(linkIndex)));
        {
            HangGuard guard("the link " + link);
            QTest::keyClick(pointerBrowser, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        QCOMPARE(pointerBrowser->source().toString(), QString("index.html"));
        QVERIFY2(pointerBrowser->documentTitle() == "Outward links", qPrintable(link));
    }
    QVERIFY(!window.findChild<QPushButton *>("pushButtonPrevious")->isEnabled());

    // The window answers: the link into its own folder is followed.
    QTest::keyClick(pointerBrowser, Qt::Key_Tab);
    QCOMPARE(pointerBrowser->textCursor().charFormat().anchorHref(), QString("page.html"));
    QTest::keyClick(pointerBrowser, Qt::Key_Return);
    QCOMPARE(pointerBrowser->documentTitle(), QString("Page of the folder"));
}

QTEST_MAIN(TestHelpWindowConfinement)
#include "tst_HelpWindowConfinement.moc"
