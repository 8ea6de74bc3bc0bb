#include "MainWindow.h"

#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QUrl>

MainWindow::MainWindow()
    : QMainWindow(nullptr)
{
    ui = new Ui_MainWindow;
    ui->setupUi(this);
    setWindowTitle(tr("%1 - Help").arg("Pelmora"));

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
    ui->textBrowser->setSearchPaths({":" + basePath});
    ui->textBrowser->setSource(QUrl(homeDocument, QUrl::TolerantMode));
    ui->textBrowser->setSource(QUrl(documentToDisplay, QUrl::TolerantMode));
}

void MainWindow::displayDocument(const QString &documentPath)
{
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
    // __DATE__ reads "Mmm dd yyyy": the year starts at position 7.
    const QString buildDate = QStringLiteral(__DATE__);
    const QString text = tr("<p>Pagewell, the help browser of Pelmora. © %1</p>"
                            "<p>Build date: %2 %3<br>Qt version: %4</p>"
                            "<p>This application is using Qt framework under "
                            "<a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\">LGPLv3 license</a>.</p>")
                             .arg(buildDate.mid(7, 4), buildDate, QStringLiteral(__TIME__), QStringLiteral(QT_VERSION_STR));
    QMessageBox::information(this, tr("About"), text, QMessageBox::Ok, QMessageBox::NoButton);
}
