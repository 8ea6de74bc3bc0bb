// Every help link of the main window's views opens its page in the real help browser:
// Pagewell is started beside the program with the language folder, the home page and
// the link's page, and that page exists in the English and French help.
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

    // The command line of the help browser started by this process, empty while none runs.
    QStringList helpBrowserCommandLine(pid_t &processId)
    {
        const QStringList entries = QDir("/proc").entryList(QDir::Dirs);
        for (const QString &entry : entries)
        {
            QFile stat("/proc/" + entry + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // The parent id is the second field after the parenthesised program name.
            const QByteArray fields = stat.readAll();
            const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
            if (afterName.size() < 2 || afterName.at(1).toInt() != getpid())
                continue;
            QFile commandLine("/proc/" + entry + "/cmdline");
            if (!commandLine.open(QIODevice::ReadOnly))
                continue;
            QStringList arguments;
            for (const QByteArray &argument : commandLine.readAll().split('\0'))
                arguments.append(QString::fromLocal8Bit(argument));
            if (!arguments.isEmpty() && arguments.first().endsWith("/Pagewell"))
            {
                processId = static_cast<pid_t>(entry.toInt());
                arguments.removeAll(QString());
                return arguments.mid(1);
            }
        }
        return {};
    }

    bool hasEnded(pid_t processId)
    {
        return kill(processId, 0) != 0 && errno == ESRCH;
    }
}

class TestHelpLinks : public QObject
{
    Q_OBJECT

private slots:
    void everyHelpLinkOpensItsPage();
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

        // The user closes the help: the next link starts it again.
        QVERIFY(kill(processId, SIGTERM) == 0);
        QTRY_VERIFY(hasEnded(processId));
        QTest::qWait(100);
    }
    qInfo("%d help links", linksCount);
    QVERIFY(linksCount > 0);
}

QTEST_MAIN(TestHelpLinks)
#include "tst_HelpLinks.moc"
