// The start menu: its single automatic update check, its links and its buttons.
#include "FormContentEditorTestAccess.h"
#include "LocalWebServer.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PasswordTabWidget.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QtTest>

namespace
{
    const QString MARKER_PATH = QStringLiteral("/marker");

    void enableAutomaticCheck(QSettings &store)
    {
        MainWindowFixture::acceptTerms(store);
        store.setValue("IsNewApplicationVersionCheckEnabled", true);
    }

    // The window sends its check from a single shot of 0 ms. A request of the test's own,
    // sent from a single shot queued behind it, has its answer once the event loop has run
    // past that point and a request the window sent there has reached the server too.
    void waitPastAPendingCheck()
    {
        QNetworkAccessManager manager;
        QNetworkReply *pointerReply = nullptr;
        QTimer::singleShot(0, &manager, [&]() { pointerReply = manager.get(QNetworkRequest(QUrl(LocalWebServer::getPublishedAddress() + MARKER_PATH))); });
        QTRY_VERIFY_WITH_TIMEOUT(pointerReply != nullptr && pointerReply->isFinished(), 30000);
        QCOMPARE(pointerReply->error(), QNetworkReply::NoError);
        delete pointerReply;
    }

    QStringList checkPaths(const LocalWebServer &server)
    {
        QStringList paths = server.requestedPaths();
        paths.removeAll(MARKER_PATH);
        return paths;
    }
}

class TestViewContentStartMenu : public QObject
{
    Q_OBJECT

private slots:
    void firstDisplayChecksForAnUpdateOnce()
    {
        LocalWebServer server;
        server.setBody("Latest_Version=2.3\n");
        MainWindowFixture fixture(enableAutomaticCheck);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        // Built, the event loop running, but not on screen yet: nothing is sent.
        waitPastAPendingCheck();
        QCOMPARE(checkPaths(server), QStringList());

        fixture.pointerWindow->show();
        QTRY_COMPARE(checkPaths(server).size(), 1);

        // Shown again (the start menu replaced and back): no second check.
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_START_MENU);
        waitPastAPendingCheck();
        QCOMPARE(checkPaths(server).size(), 1);
    }

    void initializationLinkStartsAnEmptyEditor()
    {
        MainWindowFixture fixture;
        QVERIFY(!fixture.find<QAction>("actionImportCSV")->isEnabled());
        QLabel *pointerLink = fixture.find<QLabel>("labelDeviceInitialization");
        QCOMPARE(pointerLink->textFormat(), Qt::RichText);
        emit pointerLink->linkActivated("unused_link");

        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(fixture.find<PasswordTabWidget>("tabWidget")->count(), 0);
        QVERIFY(fixture.find<QAction>("actionImportCSV")->isEnabled());
        QVERIFY(!fixture.find<QMenuBar>("menubar")->isHidden());
    }

    void quitEndsTheEventLoopWithoutQuestion()
    {
        MainWindowFixture fixture;
        FormContentEditorTestAccess::setDataModified(*fixture.pointerWindow, true);
        ModalAnswerer answerer(QMessageBox::No);
        QTimer::singleShot(0, fixture.find<QPushButton>("pushButtonQuit"), &QPushButton::click);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(answerer.answeredCount(), 0);
    }

    void openButtonIsTheDefault()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.find<QPushButton>("pushButtonOpenDevice")->isDefault());
    }

    void logoKeepsItsAspectRatio()
    {
        MainWindowFixture fixture;
        QSvgWidget *pointerLogo = fixture.find<QSvgWidget>("svgWidgetLogo");
        QVERIFY(pointerLogo->renderer()->isValid());
        QCOMPARE(pointerLogo->renderer()->aspectRatioMode(), Qt::KeepAspectRatio);
    }
};

QTEST_MAIN(TestViewContentStartMenu)
#include "tst_ViewContentStartMenu.moc"
