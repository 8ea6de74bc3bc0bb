/*
 * Builds the help window from its generated form and ties the Previous, Next and Home buttons to
 * the text browser's history. The browser reports when back and forward become possible, and the
 * buttons are enabled to match. setDocuments must run first: it confines the browser to one
 * resource folder and loads the home page and then the requested page. displayDocument shows each
 * later request and raises the window, and the About box writes the build date in the window's
 * language.
 */
#include "MainWindow.h"

#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QUrl>

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{
    ui = new Ui_MainWindow;
    ui->setupUi(this);
    setWindowTitle(tr("%1 - Help").arg("Pelmora"));

    // The buttons start the browser's history moves; the two signals connected below enable each
    // button only while that move is possible.
    connect(ui->pushButtonPrevious, &QAbstractButton::clicked, ui->textBrowser, &QTextBrowser::backward);
    connect(ui->pushButtonNext, &QAbstractButton::clicked, ui->textBrowser, &QTextBrowser::forward);
    connect(ui->pushButtonHome, &QAbstractButton::clicked, ui->textBrowser, &QTextBrowser::home);
    connect(ui->pushButtonAbout, &QAbstractButton::clicked, this, &MainWindow::_slotPushButtonAboutClicked);
    connect(ui->pushButtonQuit, &QAbstractButton::clicked, qApp, &QCoreApplication::quit);
    connect(ui->textBrowser, &QTextBrowser::backwardAvailable, this, &MainWindow::_slotTextBrowserBackwardAvailable);
    connect(ui->textBrowser, &QTextBrowser::forwardAvailable, this, &MainWindow::_slotTextBrowserForwardAvailable);
}

MainWindow::~MainWindow()
{
    delete ui;
}

void MainWindow::setDocuments(const QString &basePath, const QString &homeDocument, const QString &documentToDisplay)
{
    // Every document is named relative to this folder, and only its documents are shown.
    ui->textBrowser->setDocumentsFolder(basePath);
    // Relative names resolve against the same folder that setDocumentsFolder confines the browser
    // to.
    ui->textBrowser->setSearchPaths({":" + basePath});
    // The home page is loaded first so that Home returns to it, and so that the next page gives
    // Previous an entry.
    ui->textBrowser->setSource(QUrl(homeDocument, QUrl::TolerantMode));
    // A refused name leaves the page already shown, here the home page.
    ui->textBrowser->setSource(QUrl(documentToDisplay, QUrl::TolerantMode));
}

void MainWindow::displayDocument(const QString &documentPath)
{
    // Requests come from standard input while the window may be in the background, so it is raised
    // and activated after loading.
    ui->textBrowser->setSource(QUrl(documentPath, QUrl::TolerantMode));
    raise();
    activateWindow();
}

void MainWindow::_slotTextBrowserBackwardAvailable(bool isAvailable)
{
    ui->pushButtonPrevious->setEnabled(isAvailable);
}

void MainWindow::_slotTextBrowserForwardAvailable(bool isAvailable)
{
    ui->pushButtonNext->setEnabled(isAvailable);
}

void MainWindow::_slotPushButtonAboutClicked(bool)
{
    // __DATE__ reads "Mmm dd yyyy" (a day below 10 after two spaces), in English whatever
    // the language: it is written again in the language of the window.
    const QDate buildDate = QDate::fromString(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    //: The build date in the About box, as a QDate format.
    const QString shownBuildDate = QLocale().toString(buildDate, tr("MMM d yyyy"));
    // %1 is the build year, %2 the localized build date, %3 the build time and %4 the Qt version.
    const QString text = tr("<p>Pagewell, the help browser of Pelmora. © %1</p>"
                            "<p>Build date: %2 %3<br>Qt version: %4</p>"
                            "<p>This application is using Qt framework under "
                            "<a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\">LGPLv3 license</a>.</p>")
                             .arg(QString::number(buildDate.year()), shownBuildDate, QStringLiteral(__TIME__), QStringLiteral(QT_VERSION_STR));
    QMessageBox::information(this, tr("About"), text, QMessageBox::Ok, QMessageBox::NoButton);
}
