// The help window over the embedded pages: start-up documents, history buttons,
// requests, the About box and the four catalogues.
#include "MainWindow.h"
#include "ModalAnswerer.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

// Qt Test runs these private slots in the order declared, and each slot ending in _data fills the
// rows for the slot of the same name without that suffix.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheRequestedDocument_data();
    void startsOnTheRequestedDocument();
    void historyButtonsFollowTheBrowser();
    void requestsShowTheirPage();
    void aboutBoxNamesTheBuild();
    void aboutBoxWritesTheDateInTheWindowLanguage_data();
    void aboutBoxWritesTheDateInTheWindowLanguage();
    void catalogueTranslatesTheWindow_data();
    void catalogueTranslatesTheWindow();

private:
    // Looks the browser up by its object name, so this name and the window's own widget names must
    // stay in step; every test dereferences the result without a check.
    static QTextBrowser *_browser(MainWindow &window);
    // pointerName is the widget's object name, as the window's form gives it (for example
    // "pushButtonPrevious").
    static QPushButton *_button(MainWindow &window, const char *pointerName);
};

QTextBrowser *TestHelpWindow::_browser(MainWindow &window)
{
    return window.findChild<QTextBrowser *>("textBrowser");
}

QPushButton *TestHelpWindow::_button(MainWindow &window, const char *pointerName)
{
    return window.findChild<QPushButton *>(pointerName);
}

// isPreviousEnabled is false only for the row whose document is the home page itself; in the other
// rows, setDocuments leaves the home page in the history behind the document, so Previous can go
// back.
void TestHelpWindow::startsOnTheRequestedDocument_data()
{
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("isPreviousEnabled");

    QTest::newRow("home page") << "/en"
                               << "index.html"
                               << "Pelmora help" << false;
    QTest::newRow("French CSV page") << "/fr"
                                     << "import_csv_file.html"
                                     << "Importer un fichier CSV" << true;
    QTest::newRow("Spanish tutorial") << "/es"
                                      << "getting_started_description.html"
                                      << "Primeros pasos: la Corvane" << true;
}

void TestHelpWindow::startsOnTheRequestedDocument()
{
    QFETCH(QString, basePath);
    QFETCH(QString, document);
    QFETCH(QString, title);
    QFETCH(bool, isPreviousEnabled);

    MainWindow window;
    // The arguments are the language folder, the home page and the first page to show, in that
    // order.
    window.setDocuments(basePath, "index.html", document);
    QCOMPARE(window.windowTitle(), QString("Pelmora - Help"));
    // The source stays the bare file name, without the folder, because pages resolve relative to
    // the folder given to setDocuments.
    QCOMPARE(_browser(window)->source().toString(), document);
    QCOMPARE(_browser(window)->documentTitle(), title);
    QCOMPARE(_button(window, "pushButtonPrevious")->isEnabled(), isPreviousEnabled);
    QVERIFY(!_button(window, "pushButtonNext")->isEnabled());
}

void TestHelpWindow::historyButtonsFollowTheBrowser()
{
    MainWindow window;
    window.setDocuments("/fr", "index.html", "import_csv_file.html");
    QTextBrowser *pointerBrowser = _browser(window);

    // One step back reaches the home page, the first entry in the history, so Previous turns off
    // and Next turns on.
    QTest::mouseClick(_button(window, "pushButtonPrevious"), Qt::LeftButton);
    QCOMPARE(pointerBrowser->source().toString(), QString("index.html"));
    // The French text shows that the home page came from the /fr folder, not from any other
    // language.
    QVERIFY(pointerBrowser->toPlainText().contains("Premiers pas"));
    QVERIFY(!_button(window, "pushButtonPrevious")->isEnabled());
    QVERIFY(_button(window, "pushButtonNext")->isEnabled());

    QTest::mouseClick(_button(window, "pushButtonNext"), Qt::LeftButton);
    QCOMPARE(pointerBrowser->source().toString(), QString("import_csv_file.html"));
    QVERIFY(!_button(window, "pushButtonNext")->isEnabled());

    // A link followed inside the page resolves in the language folder.
    pointerBrowser->setSource(QUrl("device_reset.html"));
    // A French title here shows that setSource, called on the browser directly, resolves in the
    // same folder as the window's own requests.
    QCOMPARE(pointerBrowser->documentTitle(), QString("Effacer un Corvane"));
    // Home leads to the home page whatever the history holds.
    QTest::mouseClick(_button(window, "pushButtonHome"), Qt::LeftButton);
    QCOMPARE(pointerBrowser->source().toString(), QString("index.html"));
}

void TestHelpWindow::requestsShowTheirPage()
{
    MainWindow window;
    window.setDocuments("/en", "index.html", "index.html");
    window.show();
    QTextBrowser *pointerBrowser = _browser(window);

    // A new request adds a history entry, which is why Previous becomes enabled.
    window.displayDocument("advanced_password_generation.html");
    QCOMPARE(pointerBrowser->source().toString(), QString("advanced_password_generation.html"));
    QVERIFY(_button(window, "pushButtonPrevious")->isEnabled());
    // Kept so that the repeated request below can be checked for adding no entry.
    const int historyCount = pointerBrowser->backwardHistoryCount();

    // The page already shown: nothing changes in the browser.
    window.displayDocument("advanced_password_generation.html");
    QCOMPARE(pointerBrowser->backwardHistoryCount(), historyCount);
    QCOMPARE(pointerBrowser->source().toString(), QString("advanced_password_generation.html"));

    // A page that does not exist leaves an empty page.
    window.displayDocument("no_such_page.html");
    QVERIFY(pointerBrowser->toPlainText().trimmed().isEmpty());
}

void TestHelpWindow::aboutBoxNamesTheBuild()
{
    MainWindow window;
    window.setDocuments("/en", "index.html", "index.html");
    window.show();
    // Set up before the click, so that it answers the modal box with Ok and records the box's
    // title, icon, buttons and text.
    ModalAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(_button(window, "pushButtonAbout"), Qt::LeftButton);
    // QTRY_COMPARE polls until the answer is recorded or its default timeout passes.
    QTRY_COMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.lastTitle(), QString("About"));
    QCOMPARE(answerer.lastIcon(), QMessageBox::Information);
    QCOMPARE(answerer.lastButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // The day of __DATE__ is padded with a space; the box writes it as a number.
    const QString buildDate = QStringLiteral(__DATE__).simplified();
    QVERIFY(answerer.lastText().contains("© " + buildDate.right(4)));
    QVERIFY(answerer.lastText().contains("Build date: " + buildDate));
    // QT_VERSION_STR is a string literal, so it joins the literal before it at compile time.
    QVERIFY(answerer.lastText().contains("Qt version: " QT_VERSION_STR));
    QVERIFY(answerer.lastText().contains(">LGPLv3 license</a>"));
}

void TestHelpWindow::aboutBoxWritesTheDateInTheWindowLanguage_data()
{
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<QString>("datePattern");
    QTest::addColumn<bool>("areMonthsAbbreviated");

    // %1 stands for the month names of the language.
    QTest::newRow("en") << "en"
                        << "Build date: (%1) [0-9]{1,2} [0-9]{4} " << true;
    // The escaped dot matches the literal dot after the day in the German form.
    QTest::newRow("de") << "de"
                        << "Erstellungsdatum: [0-9]{1,2}\\. (%1) [0-9]{4} " << false;
    QTest::newRow("es") << "es"
                        << "Fecha de compilación: [0-9]{1,2} de (%1) de [0-9]{4} " << false;
    QTest::newRow("fr") << "fr"
                        << "Date de compilation\u00A0: [0-9]{1,2} (%1) [0-9]{4} " << false;
    QTest::newRow("it") << "it"
                        << "Data di compilazione: [0-9]{1,2} (%1) [0-9]{4} " << false;
}

// As Pagewell's start sets them: the catalogue of the language and its locale.
void TestHelpWindow::aboutBoxWritesTheDateInTheWindowLanguage()
{
    QFETCH(QString, languageCode);
    QFETCH(QString, datePattern);
    QFETCH(bool, areMonthsAbbreviated);

    // Builds the month names the box may write: short names for English and long names for the
    // others, as areMonthsAbbreviated selects.
    const QLocale locale(languageCode);
    QStringList months;
    for (int month = 1; month <= 12; month++)
        months.append(locale.monthName(month, areMonthsAbbreviated ? QLocale::ShortFormat : QLocale::LongFormat));
    QTranslator translator;
    // English needs no catalogue because the window's source texts are English.
    if (languageCode != "en")
    {
        QVERIFY(translator.load(":/Translations/" + languageCode + ".qm"));
        QCoreApplication::installTranslator(&translator);
    }
    // The default locale is set before the window is built, so the box can take its date format
    // from it.
    QLocale::setDefault(locale);
    MainWindow window;
    window.setDocuments("/en", "index.html", "index.html");
    window.show();
    ModalAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(_button(window, "pushButtonAbout"), Qt::LeftButton);
    // Translator and locale are restored right after the click, so the rows that follow start in
    // English again; the box's text is only checked below.
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(QLocale(QLocale::English));

    QTRY_COMPARE(answerer.answeredCount(), 1);
    // For the "en" row, %1 becomes "Jan|Feb|…|Dec", giving "Build date: (Jan|Feb|…|Dec) [0-9]{1,2}
    // [0-9]{4} ". The final space requires a space after the four-digit year.
    const QRegularExpression date(datePattern.arg(months.join('|')));
    // On failure, the box's whole text is printed with the message.
    QVERIFY2(date.match(answerer.lastText()).hasMatch(), qPrintable(answerer.lastText()));
}

void TestHelpWindow::catalogueTranslatesTheWindow_data()
{
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("title");

    QTest::newRow("de") << "de"
                        << "Startseite"
                        << "Beenden"
                        << "Pelmora - Hilfe";
    QTest::newRow("es") << "es"
                        << "Inicio"
                        << "Salir"
                        << "Pelmora - Ayuda";
    QTest::newRow("fr") << "fr"
                        << "Accueil"
                        << "Quitter"
                        << "Pelmora - Aide";
    QTest::newRow("it") << "it"
                        << "Inizio"
                        << "Esci"
                        << "Pelmora - Guida";
}

void TestHelpWindow::catalogueTranslatesTheWindow()
{
    QFETCH(QString, languageCode);
    QFETCH(QString, home);
    QFETCH(QString, quit);
    QFETCH(QString, title);

    QTranslator translator;
    QVERIFY(translator.load(":/Translations/" + languageCode + ".qm"));
    // The catalogue is installed only while the window is built, so these checks cover the texts
    // set at construction.
    QCoreApplication::installTranslator(&translator);
    MainWindow window;
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(_button(window, "pushButtonHome")->text(), home);
    QCOMPARE(_button(window, "pushButtonQuit")->text(), quit);
    QCOMPARE(window.windowTitle(), title);
}

// QTEST_MAIN builds main(): it creates the application object and runs every slot of
// TestHelpWindow.
QTEST_MAIN(TestHelpWindow)
#include "tst_HelpWindow.moc"
