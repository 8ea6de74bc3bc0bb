// The terms and news page on a fresh store: the documents of the interface language,
// the acceptance that is recorded with the welcome question, and the decline that ends
// the program writing nothing. Run in English and in French (two CTest entries).
#include "HelpBrowserProcess.h"
#include "LocalWebServer.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"

#include <QCheckBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace
{
    // A first start: nothing accepted yet, the update check on as by default.
    void prepareFirstStart(QSettings &store)
    {
        store.setValue("IsNewApplicationVersionCheckEnabled", true);
    }

    // Returns the text between the '>' closing the first "<h2" tag and the first "</h2>": "<h2
    // id='n'>News</h2>" gives "News". A file that cannot be opened gives an empty string, which
    // the test reports as a missing document.
    QString firstHeading(const QString &resourcePath)
    {
        QFile file(resourcePath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QString html = QString::fromUtf8(file.readAll());
        const int start = html.indexOf('>', html.indexOf("<h2")) + 1;
        return html.mid(start, html.indexOf("</h2>") - start);
    }
}

class TestViewContentApplicationLicense : public QObject
{
    Q_OBJECT

private:
    QCheckBox *_checkBox(MainWindowFixture &fixture) { return fixture.find<QCheckBox>("checkBoxAcceptLicense"); }

    QPushButton *_acceptButton(MainWindowFixture &fixture) { return fixture.find<QPushButton>("pushButtonAccept"); }

private slots:
    void pageShowsNewsAndTermsOfTheLanguage()
    {
        MainWindowFixture fixture(prepareFirstStart);
        // A store with no accepted terms opens on the licence view, with the menu bar hidden until
        // acceptance.
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        QVERIFY(fixture.find<QMenuBar>("menubar")->isHidden());

        const QString code = Configuration::getLanguageCode();
        // The expected language follows LC_ALL: a value starting with "fr" means French, anything
        // else English.
        QCOMPARE(code, QString(qgetenv("LC_ALL").startsWith("fr") ? "fr" : "en"));
        QTextEdit *pointerText = fixture.find<QTextEdit>("textEdit");
        const QString shown = pointerText->toPlainText();
        // News first, then the agreement, the terms and Debian's LGPL, in that order.
        const QStringList headings = {firstHeading(":/News/News_" + code + ".html"), firstHeading(":/Licenses/End_User_License_Agreement_" + code + ".html"),
                                      firstHeading(":/Licenses/Terms_Of_Service_" + code + ".html"), QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")};
        // Starting at -1 lets the first heading stand anywhere; each later one must be found
        // strictly after the one before, and a heading that is not found gives -1, which always
        // fails the check.
        int position = -1;
        for (const QString &heading : headings)
        {
            QVERIFY2(!heading.isEmpty(), "a document is missing");
            const int found = shown.indexOf(heading);
            QVERIFY2(found > position, qPrintable(heading));
            position = found;
        }
        QVERIFY(shown.startsWith(headings.first()));
        QVERIFY(!shown.contains("A critical error occurred"));
        // The licence is the whole of Debian's text, its last section included.
        QVERIFY(shown.contains("6. Revised Versions of the GNU Lesser General Public License."));
        QVERIFY(shown.contains("that proxy's public statement of acceptance of any version is permanent authorization"));

        // The text opens at its top, cannot be edited or focused, and can only be selected with
        // the mouse.
        QCOMPARE(pointerText->textCursor().position(), 0);
        QVERIFY(pointerText->isReadOnly());
        QCOMPARE(pointerText->focusPolicy(), Qt::NoFocus);
        QCOMPARE(pointerText->textInteractionFlags(), Qt::TextSelectableByMouse);
    }

    void acceptWaitsForTheCheckBox()
    {
        MainWindowFixture fixture(prepareFirstStart);
        // The accept button follows the check box both ways: enabled when ticked, disabled again
        // when unticked.
        QVERIFY(!_acceptButton(fixture)->isEnabled());
        _checkBox(fixture)->click();
        QVERIFY(_acceptButton(fixture)->isEnabled());
        _checkBox(fixture)->click();
        QVERIFY(!_acceptButton(fixture)->isEnabled());
    }

    void acceptRecordsTheTermsAndWelcomes_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("reads the getting started help") << QMessageBox::Yes;
        QTest::newRow("declines the help") << QMessageBox::No;
    }

    void acceptRecordsTheTermsAndWelcomes()
    {
        QFETCH(QMessageBox::StandardButton, answer);

        // The local server answers any update check with a version line, so a request made at the
        // wrong moment shows up in requestedPaths.
        LocalWebServer server;
        server.setBody("Latest_Version=2.3\n");
        MainWindowFixture fixture(prepareFirstStart);
        fixture.pointerWindow->show();
        // No update check before the terms are accepted.
        QTest::qWait(300);
        QVERIFY(server.requestedPaths().isEmpty());

        // Answers the next message box with the row's button; the checks below read back what it
        // saw.
        ModalAnswerer answerer(answer);
        _checkBox(fixture)->click();
        _acceptButton(fixture)->click();

        // Exactly one welcome question is asked, offering Yes and No with Yes as the default.
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Welcome"));
        QCOMPARE(answerer.lastButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(answerer.lastDefaultButton(), QMessageBox::Yes);
        QCOMPARE(Configuration::pointerSettings->value("LicenseAcceptedForApplicationVersion").toString(), QString("2.3"));
        QCOMPARE(Configuration::pointerSettings->value("IsFirstRun").toBool(), false);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QVERIFY(!fixture.find<QMenuBar>("menubar")->isHidden());
        // The start menu's first display starts the one automatic check.
        QTRY_COMPARE(server.requestedPaths().size(), 1);

        pid_t processId = 0;
        // Yes starts the help browser on the getting started page; the test ends it with SIGTERM
        // and waits for it, so no browser outlives the row.
        if (answer == QMessageBox::Yes)
        {
            QTRY_VERIFY(!helpBrowserCommandLine(processId).isEmpty());
            QCOMPARE(helpBrowserCommandLine(processId).last(), QString("getting_started_description.html"));
            QVERIFY(kill(processId, SIGTERM) == 0);
            QTRY_VERIFY(hasEnded(processId));
            QTest::qWait(100);
        }
        else
        {
            // No: after a similar wait, no help browser may have been started.
            QTest::qWait(300);
            QVERIFY(helpBrowserCommandLine(processId).isEmpty());
        }
    }

    void acceptAfterTheFirstRunAsksNothing()
    {
        // An update: the terms of an older version were accepted.
        MainWindowFixture fixture(
            [](QSettings &store)
            {
                store.setValue("LicenseAcceptedForApplicationVersion", "2.2");
                store.setValue("IsFirstRun", false);
            });
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        ModalAnswerer answerer(QMessageBox::Yes);
        _checkBox(fixture)->click();
        _acceptButton(fixture)->click();
        // No welcome question is asked, and the accepted version is raised from 2.2 to 2.3.
        QCOMPARE(answerer.answeredCount(), 0);
        QCOMPARE(Configuration::pointerSettings->value("LicenseAcceptedForApplicationVersion").toString(), QString("2.3"));
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void acceptedTermsAreNotAskedAgain()
    {
        {
            // The inner block destroys the first window before the second start reads the same
            // store.
            MainWindowFixture first(prepareFirstStart);
            ModalAnswerer answerer(QMessageBox::No);
            _checkBox(first)->click();
            _acceptButton(first)->click();
        }
        // A second start on the same store: the start menu at once.
        Configuration::initialize();
        // Built directly instead of through the fixture, so the view it opens on comes from the
        // stored acceptance alone.
        FormContentEditor window;
        QCOMPARE(window.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), int(FormContentEditor::VIEW_ID_START_MENU));
        Configuration::uninitialize();
    }

    void declineEndsTheProgramWritingNothing()
    {
        LocalWebServer server;
        MainWindowFixture fixture(prepareFirstStart);
        fixture.pointerWindow->show();

        // The event loop of main(): declining must end it with code 0.
        QTimer::singleShot(0, fixture.find<QPushButton>("pushButtonDecline"), &QPushButton::click);
        // Ends the loop with 99 after ten seconds, so a decline that never quits fails the
        // comparison instead of hanging the test.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);

        // Nothing was recorded, IsFirstRun still reads true, and the update check never ran.
        QVERIFY(!Configuration::pointerSettings->contains("LicenseAcceptedForApplicationVersion"));
        QCOMPARE(Configuration::pointerSettings->value("IsFirstRun").toBool(), true);
        QVERIFY(server.requestedPaths().isEmpty());
    }
};

QTEST_MAIN(TestViewContentApplicationLicense)
#include "tst_ViewContentApplicationLicense.moc"
