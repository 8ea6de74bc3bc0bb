// The update check against a local web server: the replies of a check from the Help
// menu and of the automatic one, the limits on the transfer, overlapping checks, and the
// web pages that the Help menu opens.
#include "LocalWebServer.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "WebPageRecorder.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTextDocumentFragment>
#include <QtTest>

#include "ShownText.h"
#include "ViewBase.h"

namespace
{
    const QString UPDATE_INFORMATION_PATH = QStringLiteral("/download/desktop-application/Desktop_Application_Version.txt");
    const QString SEARCHING_TITLE = QStringLiteral("Searching for an update");
    const QString NO_UPDATE_TITLE = QStringLiteral("No update found");
    const QString FAILURE_TITLE = QStringLiteral("Update check");
    const QString SEARCHING_TEXT = QStringLiteral("Searching for an update on the server...\nThis operation will take less than 5 seconds.");
    const QString NO_UPDATE_TEXT = QStringLiteral("No update is available, you are using the latest version.");
    const QString FAILURE_TEXT =
        QStringLiteral("Failed to retrieve the update information from the server.\nPlease check your network configuration and retry.");
    const QString INFORMATION_ICON = QStringLiteral(":/Images/Information.svg");
    const QString ERROR_ICON = QStringLiteral(":/Images/Error.svg");
    // One byte every 2 s: data keep moving, so the 5 s transfer time-out never fires.
    constexpr int TRICKLE_INTERVAL_MILLISECONDS = 2000;
    // The check gives up after 10 s; this leaves room for a slow machine.
    constexpr int DEADLINE_WAIT_MILLISECONDS = 15000;

    // What the user is left with once a reply has been handled.
    enum Outcome
    {
        OUTCOME_NO_UPDATE_BOX,
        OUTCOME_FAILURE_BOX,
        OUTCOME_UPDATE_QUESTION
    };

    void enableAutomaticCheck(QSettings &store)
    {
        MainWindowFixture::acceptTerms(store);
        store.setValue("IsNewApplicationVersionCheckEnabled", true);
    }

    QString plainText(const QString &richText)
    {
        return QTextDocumentFragment::fromHtml(richText).toPlainText();
    }

    QImage renderedIcon(QSvgRenderer &renderer)
    {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
}

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private:
    WebPageRecorder _recorder;

    QString _boxTitle(MainWindowFixture &fixture)
    {
        if (fixture.currentViewId() != FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)
            return QString();
        return _boxPage(fixture)->findChild<QLabel *>("labelTitle")->text();
    }

    QWidget *_boxPage(MainWindowFixture &fixture)
    {
        return fixture.find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    }

    void _checkFromHelpMenu(MainWindowFixture &fixture) { fixture.find<QAction>("actionSoftwareUpdateCheck")->trigger(); }

    // The box on screen shows this text and the picture of this image file.
    void _verifyBoxContent(MainWindowFixture &fixture, const QString &text, const QString &iconPath)
    {
        QCOMPARE(shownLabelText(_boxPage(fixture)->findChild<QLabel *>("labelText")), text);
        QSvgRenderer expectedIcon(iconPath);
        QVERIFY(expectedIcon.isValid());
        QCOMPARE(renderedIcon(*_boxPage(fixture)->findChild<QSvgWidget *>("svgWidgetIcon")->renderer()), renderedIcon(expectedIcon));
    }

    // The searching box is on screen, without any button the user could press.
    void _verifySearchingBox(MainWindowFixture &fixture)
    {
        QTRY_COMPARE(_boxTitle(fixture), SEARCHING_TITLE);
        _verifyBoxContent(fixture, SEARCHING_TEXT, INFORMATION_ICON);
        for (const char *pointerName : {"pushButtonOk", "pushButtonYes", "pushButtonNo", "pushButtonCancel"})
            QVERIFY(_boxPage(fixture)->findChild<QPushButton *>(pointerName)->isHidden());
    }

    // The result box of a manual check, with OK its only button.
    void _verifyResultBox(MainWindowFixture &fixture, const QString &title, int timeoutMilliseconds = 5000)
    {
        QTRY_COMPARE_WITH_TIMEOUT(_boxTitle(fixture), title, timeoutMilliseconds);
        const bool isFailure = title == FAILURE_TITLE;
        _verifyBoxContent(fixture, isFailure ? FAILURE_TEXT : NO_UPDATE_TEXT, isFailure ? ERROR_ICON : INFORMATION_ICON);
        QVERIFY(!_boxPage(fixture)->findChild<QPushButton *>("pushButtonOk")->isHidden());
        for (const char *pointerName : {"pushButtonYes", "pushButtonNo", "pushButtonCancel"})
            QVERIFY(_boxPage(fixture)->findChild<QPushButton *>(pointerName)->isHidden());
    }

    // Dismisses the box on screen with its OK button.
    void _pressOk(MainWindowFixture &fixture) { _boxPage(fixture)->findChild<QPushButton *>("pushButtonOk")->click(); }

private slots:
    void init() { _recorder.openedUrls.clear(); }

    void manualCheckAnswersEveryReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("shownVersion");

        QTest::newRow("same version") << QByteArray("Latest_Version=2.3") << int(OUTCOME_NO_UPDATE_BOX) << QString();
        QTest::newRow("same version, final line feed") << QByteArray("Latest_Version=2.3\n") << int(OUTCOME_NO_UPDATE_BOX) << QString();
        QTest::newRow("line feeds inside") << QByteArray("Latest_Version=2\n.3\n\n") << int(OUTCOME_NO_UPDATE_BOX) << QString();
        QTest::newRow("newer version") << QByteArray("Latest_Version=2.4\n") << int(OUTCOME_UPDATE_QUESTION) << QString("2.4");
        QTest::newRow("older version") << QByteArray("Latest_Version=2.2\n") << int(OUTCOME_UPDATE_QUESTION) << QString("2.2");
        // The carriage return stays in the version, shown as a placeholder, not as a line break.
        QTest::newRow("carriage return kept") << QByteArray("Latest_Version=2.3\r\n") << int(OUTCOME_UPDATE_QUESTION) << QString::fromUtf8("2.3\uFFFD");
        QTest::newRow("empty version") << QByteArray("Latest_Version=") << int(OUTCOME_UPDATE_QUESTION) << QString("");
        QTest::newRow("markup shown as typed") << QByteArray("Latest_Version=<b>9</b>\n") << int(OUTCOME_UPDATE_QUESTION) << QString("<b>9</b>");
        QTest::newRow("entity shown as typed") << QByteArray("Latest_Version=&lt;3\n") << int(OUTCOME_UPDATE_QUESTION) << QString("&lt;3");
        QTest::newRow("prefix in lower case") << QByteArray("latest_version=2.3\n") << int(OUTCOME_FAILURE_BOX) << QString();
        QTest::newRow("error page") << QByteArray("<html><body><h1>Not Found</h1></body></html>") << int(OUTCOME_FAILURE_BOX) << QString();
        QTest::newRow("garbage") << QByteArray("\x00\xff\xfe garbage", 12) << int(OUTCOME_FAILURE_BOX) << QString();
        QTest::newRow("empty body") << QByteArray() << int(OUTCOME_FAILURE_BOX) << QString();

        // Padding of line feeds, which the version loses: only the size decides.
        const QByteArray sameVersion("Latest_Version=2.3");
        QTest::newRow("64 KiB body") << sameVersion + QByteArray(64 * 1024 - sameVersion.size(), '\n') << int(OUTCOME_NO_UPDATE_BOX) << QString();
        QTest::newRow("64 KiB and one byte") << sameVersion + QByteArray(64 * 1024 + 1 - sameVersion.size(), '\n') << int(OUTCOME_FAILURE_BOX) << QString();
        QTest::newRow("1 MiB body") << QByteArray("Latest_Version=2.4") + QByteArray(1024 * 1024, 'x') << int(OUTCOME_FAILURE_BOX) << QString();
    }

    void manualCheckAnswersEveryReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, shownVersion);

        LocalWebServer server;
        server.setBody(body);
        MainWindowFixture fixture;
        ModalAnswerer answerer(QMessageBox::Cancel);

        _checkFromHelpMenu(fixture);
        _verifySearchingBox(fixture);

        if (outcome == OUTCOME_UPDATE_QUESTION)
        {
            QTRY_COMPARE(answerer.answeredCount(), 1);
            QCOMPARE(answerer.lastTitle(), QString("Update available"));
            QCOMPARE(answerer.lastIcon(), QMessageBox::Question);
            QCOMPARE(answerer.lastButtons(), QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(plainText(answerer.lastText()), QString("A program update is available (the new version is %1, you are currently "
                                                             "using the version 2.3).\nDo you want to download it from the website?")
                                                         .arg(shownVersion));
            // Cancel: back on the start menu, the searching box gone, no page opened.
            QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
            QVERIFY(_recorder.openedUrls.isEmpty());
        }
        else
        {
            _verifyResultBox(fixture, outcome == OUTCOME_NO_UPDATE_BOX ? NO_UPDATE_TITLE : FAILURE_TITLE);
            QCOMPARE(answerer.answeredCount(), 0);
            // The result box took the place of the searching box: one OK leads back.
            _pressOk(fixture);
            QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        }
        QCOMPARE(server.requestedPaths(), QStringList{UPDATE_INFORMATION_PATH});
    }

    void newerVersionOpensTheDownloadPage()
    {
        LocalWebServer server;
        server.setBody("Latest_Version=2.4\n");
        MainWindowFixture fixture;
        ModalAnswerer answerer(QMessageBox::Ok);

        _checkFromHelpMenu(fixture);
        QTRY_COMPARE(_recorder.openedUrls.size(), 1);
        QCOMPARE(_recorder.openedUrls.first(), QUrl(LocalWebServer::getPublishedAddress() + "/downloads-en"));
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    // A version with a direction override, a carriage return and 20,000 characters of
    // words: the question shows no control or direction character, and stays on screen
    // with its buttons.
    void hostileVersionKeepsTheQuestionOnScreen()
    {
        const QString words = QString("word ").repeated(4000);
        LocalWebServer server;
        server.setBody("Latest_Version=" + QString::fromUtf8("2.4\u202Eesrever\r\x01").toUtf8() + words.toUtf8());
        MainWindowFixture fixture;
        ModalAnswerer answerer(QMessageBox::Cancel);
        QRect screenGeometry;
        QRect boxGeometry;
        QList<QRect> buttonGeometries;
        answerer.runOnNextModal(
            [&](QDialog *pointerDialog)
            {
                screenGeometry = pointerDialog->screen()->availableGeometry();
                boxGeometry = pointerDialog->frameGeometry();
                for (QPushButton *pointerButton : pointerDialog->findChildren<QPushButton *>())
                    buttonGeometries.append(QRect(pointerButton->mapToGlobal(QPoint(0, 0)), pointerButton->size()));
                pointerDialog->reject();
            });

        _checkFromHelpMenu(fixture);
        QTRY_COMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Update available"));
        const QString text = plainText(answerer.lastText());
        const QString prefix = QStringLiteral("A program update is available (the new version is ");
        QVERIFY2(text.startsWith(prefix + QString::fromUtf8("2.4\uFFFDesrever\uFFFD\uFFFDword word ")), qPrintable(text.left(200)));
        const QString version = text.mid(prefix.size(), text.indexOf(", you are currently using") - prefix.size());
        QVERIFY2(version.endsWith(QChar(0x2026)), qPrintable(version));
        for (const QChar character : version)
            QVERIFY2(character.category() != QChar::Other_Control && character.unicode() != 0x202E, qPrintable(QString::number(character.unicode(), 16)));
        // A version, not a text: a few words of it at most.
        QVERIFY2(version.size() < 100, qPrintable(QString::number(version.size())));

        QVERIFY(!screenGeometry.isEmpty());
        QVERIFY2(screenGeometry.contains(boxGeometry), qPrintable(QString("%1x%2").arg(boxGeometry.width()).arg(boxGeometry.height())));
        QCOMPARE(buttonGeometries.size(), 2);
        for (const QRect &buttonGeometry : buttonGeometries)
            QVERIFY(screenGeometry.contains(buttonGeometry));
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QVERIFY(_recorder.openedUrls.isEmpty());
    }

    void silentServerEndsInTheFailureBox()
    {
        LocalWebServer server;
        server.holdRequests();
        MainWindowFixture fixture;

        _checkFromHelpMenu(fixture);
        _verifySearchingBox(fixture);
        // Nothing moves for 5 s: the transfer is given up and the box says so.
        _verifyResultBox(fixture, FAILURE_TITLE, DEADLINE_WAIT_MILLISECONDS);
        _pressOk(fixture);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    // A body that would bring an update if it were waited for to the end.
    void tricklingServerEndsInTheFailureBox()
    {
        LocalWebServer server;
        server.setBody("Latest_Version=2.4\n");
        server.trickleBody(TRICKLE_INTERVAL_MILLISECONDS);
        MainWindowFixture fixture;
        ModalAnswerer answerer(QMessageBox::Cancel);

        _checkFromHelpMenu(fixture);
        _verifySearchingBox(fixture);
        _verifyResultBox(fixture, FAILURE_TITLE, DEADLINE_WAIT_MILLISECONDS);
        QTRY_COMPARE(server.closedConnectionsCount(), 1);
        QCOMPARE(answerer.answeredCount(), 0);
        _pressOk(fixture);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void tricklingServerEndsTheAutomaticCheckSilently()
    {
        LocalWebServer server;
        server.setBody("Latest_Version=2.4\n");
        server.trickleBody(TRICKLE_INTERVAL_MILLISECONDS);
        ModalAnswerer answerer(QMessageBox::Cancel);
        MainWindowFixture fixture(enableAutomaticCheck);
        fixture.pointerWindow->show();

        QTRY_COMPARE(server.requestedPaths().size(), 1);
        // The client gives up and closes the connection; the user hears nothing of it.
        QTRY_COMPARE_WITH_TIMEOUT(server.closedConnectionsCount(), 1, DEADLINE_WAIT_MILLISECONDS);
        QTest::qWait(300);
        QCOMPARE(answerer.answeredCount(), 0);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void unreachableServerEndsInTheFailureBox()
    {
        // No local server: the address is a closed port, the connection is refused.
        MainWindowFixture fixture;
        _checkFromHelpMenu(fixture);
        _verifyResultBox(fixture, FAILURE_TITLE);
        _pressOk(fixture);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void automaticCheckSpeaksOnlyOfAnUpdate_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isQuestionAsked");

        QTest::newRow("same version") << QByteArray("Latest_Version=2.3\n") << false;
        QTest::newRow("error page") << QByteArray("<html>Not Found</html>") << false;
        QTest::newRow("empty body") << QByteArray() << false;
        QTest::newRow("newer version") << QByteArray("Latest_Version=2.4\n") << true;
    }

    void automaticCheckSpeaksOnlyOfAnUpdate()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isQuestionAsked);

        LocalWebServer server;
        server.setBody(body);
        ModalAnswerer answerer(QMessageBox::Cancel);
        MainWindowFixture fixture(enableAutomaticCheck);
        // The automatic check waits for the start menu to be on screen.
        fixture.pointerWindow->show();

        QTRY_COMPARE(server.requestedPaths(), QStringList{UPDATE_INFORMATION_PATH});
        if (isQuestionAsked)
            QTRY_COMPARE(answerer.answeredCount(), 1);
        QTest::qWait(300);
        QCOMPARE(answerer.answeredCount(), isQuestionAsked ? 1 : 0);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QCOMPARE(server.requestedPaths().size(), 1);
    }

    void automaticCheckOffSendsNothingButTheMenuStillChecks()
    {
        LocalWebServer server;
        server.setBody("Latest_Version=2.3\n");
        MainWindowFixture fixture(
            [](QSettings &store)
            {
                MainWindowFixture::acceptTerms(store);
                store.setValue("IsNewApplicationVersionCheckEnabled", false);
            });
        QTest::qWait(300);
        QVERIFY(server.requestedPaths().isEmpty());

        _checkFromHelpMenu(fixture);
        _verifyResultBox(fixture, NO_UPDATE_TITLE);
        QCOMPARE(server.requestedPaths().size(), 1);
    }

    // The automatic check is still waiting when the user asks from the Help menu; each
    // reply may come first. Only the manual check's own reply takes its searching box
    // off, and the user gets one answer.
    void automaticAndManualChecksOverlap_data()
    {
        QTest::addColumn<bool>("isAutomaticReplyFirst");
        QTest::newRow("automatic reply first") << true;
        QTest::newRow("manual reply first") << false;
    }

    void automaticAndManualChecksOverlap()
    {
        QFETCH(bool, isAutomaticReplyFirst);

        LocalWebServer server;
        server.holdRequests();
        ModalAnswerer answerer(QMessageBox::Cancel);
        MainWindowFixture fixture(enableAutomaticCheck);
        // The automatic check waits for the start menu to be on screen.
        fixture.pointerWindow->show();
        QTRY_COMPARE(server.requestedPaths().size(), 1);

        _checkFromHelpMenu(fixture);
        _verifySearchingBox(fixture);
        QTRY_COMPARE(server.requestedPaths().size(), 2);

        if (isAutomaticReplyFirst)
        {
            server.answer(0, "Latest_Version=2.3\n");
            QTest::qWait(300);
            QCOMPARE(_boxTitle(fixture), SEARCHING_TITLE);
            server.answer(1, "Latest_Version=2.3\n");
            QTRY_COMPARE(_boxTitle(fixture), NO_UPDATE_TITLE);
        }
        else
        {
            server.answer(1, "Latest_Version=2.3\n");
            QTRY_COMPARE(_boxTitle(fixture), NO_UPDATE_TITLE);
            // The late automatic reply leaves the answer on screen.
            server.answer(0, "Latest_Version=2.4\n");
            QTest::qWait(300);
            QCOMPARE(_boxTitle(fixture), NO_UPDATE_TITLE);
        }
        QCOMPARE(answerer.answeredCount(), 0);
        _pressOk(fixture);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    // A box asked for just before the check is shown first; the searching box waits behind
    // it, and a reply that comes meanwhile takes off neither that box nor any other page.
    void replyWhileTheSearchingBoxWaitsKeepsTheBoxOnScreen()
    {
        LocalWebServer server;
        server.holdRequests();
        MainWindowFixture fixture;

        fixture.pointerWindow->showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, "Earlier box", "Asked first.", ViewContentMessageBoxDialog::BUTTON_OK,
                                              ViewContentMessageBoxDialog::BUTTON_OK);
        _checkFromHelpMenu(fixture);
        QTRY_COMPARE(_boxTitle(fixture), QString("Earlier box"));
        QTRY_COMPARE(server.requestedPaths().size(), 1);
        server.answer(0, "Latest_Version=2.3\n");
        QTest::qWait(300);
        QCOMPARE(_boxTitle(fixture), QString("Earlier box"));

        _pressOk(fixture);
        QTRY_COMPARE(_boxTitle(fixture), NO_UPDATE_TITLE);
        _pressOk(fixture);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QTest::qWait(50);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void aboutNamesTheVersions()
    {
        MainWindowFixture fixture;
        ModalAnswerer answerer(QMessageBox::Ok);
        fixture.find<QAction>("actionAbout")->trigger();

        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("About"));
        QCOMPARE(answerer.lastButtons(), QMessageBox::Ok);
        const QString text = plainText(answerer.lastText());
        // The day of __DATE__ is padded with a space; the box writes it as a number.
        const QString buildDate = QStringLiteral(__DATE__).simplified();
        QVERIFY2(text.contains("-" + buildDate.right(4) + " "), qPrintable(text));
        QVERIFY2(text.contains("Build date: " + buildDate + " "), qPrintable(text));
        QVERIFY2(text.contains("Application version: 2.3\n"), qPrintable(text));
        QVERIFY2(text.contains("Qt version: " QT_VERSION_STR "\n"), qPrintable(text));
        QVERIFY(answerer.lastText().contains("<a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\">LGPLv3 license</a>"));
    }

    void websiteActionOpensTheSite()
    {
        MainWindowFixture fixture;
        fixture.find<QAction>("actionWebsite")->trigger();
        QCOMPARE(_recorder.openedUrls, QList<QUrl>{QUrl(LocalWebServer::getPublishedAddress())});
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_UpdateCheck.moc"
