// Every help link of the main window's views opens its page in the real help browser:
// Pagewell is started beside the program with the language folder, the home page and
// the link's page, and that page exists in the English and French help.
#include "HelpBrowserProcess.h"
#include "MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace
{
    const QString HELP_DOCUMENTS_DIRECTORY = QStringLiteral(TEST_DATA_DIR "/../../pagewell/resources");
}

class TestHelpLinks : public QObject
{
    Q_OBJECT

private slots:
    void everyHelpLinkOpensItsPage();
    void helpMenuOpensTheIndex();
};

void TestHelpLinks::everyHelpLinkOpensItsPage()
{
    MainWindowFixture fixture;
    const QRegularExpression documentLink("href=\"([a-z_]+\\.html)\"");
    int linksCount = 0;

    const QList<QLabel *> labels = fixture.pointerWindow->findChildren<QLabel *>();
    for (QLabel *pointerLabel : labels)
    {
        const QRegularExpressionMatch match = documentLink.match(pointerLabel->text());
        if (!match.hasMatch())
            continue;
        const QString document = match.captured(1);
        linksCount++;
        for (const char *pointerLanguage : {"en", "fr"})
            QVERIFY2(QFile::exists(HELP_DOCUMENTS_DIRECTORY + "/" + pointerLanguage + "/" + document), qPrintable(document));

        // A click on the link delivers its target.
        emit pointerLabel->linkActivated(document);
        pid_t processId = 0;
        QTRY_VERIFY2(!helpBrowserCommandLine(processId).isEmpty(), qPrintable(pointerLabel->objectName()));
        QCOMPARE(helpBrowserCommandLine(processId), (QStringList{"/en", "index.html", document}));

        QVERIFY(closeHelpBrowser(processId));
    }
    qInfo("%d help links", linksCount);
    QVERIFY(linksCount > 0);
}

void TestHelpLinks::helpMenuOpensTheIndex()
{
    MainWindowFixture fixture;
    fixture.find<QAction>("actionHelp")->trigger();
    pid_t processId = 0;
    QTRY_VERIFY(!helpBrowserCommandLine(processId).isEmpty());
    QCOMPARE(helpBrowserCommandLine(processId), (QStringList{"/en", "index.html", "index.html"}));
    QVERIFY(closeHelpBrowser(processId));
}

QTEST_MAIN(TestHelpLinks)
#include "tst_HelpLinks.moc"
