/*
 * Shows the news and terms page and acts on the user's answer. enterView() builds one HTML page
 * from four embedded resources, separated by rules. Three of them are chosen by the language code.
 * It then wires the checkbox and the two buttons. Ticking the checkbox enables Accept. Accept
 * stores the version in the settings and, on a first run, offers the getting-started help before
 * moving to the start menu. Decline ends the event loop.
 */
#include "ViewContentApplicationLicense.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTextCursor>

#include "FormContentEditor.h"
#include "services/Configuration.h"
#include "services/HelpLauncher.h"
#include "ui_ViewContentApplicationLicense.h"

ViewContentApplicationLicense::ViewContentApplicationLicense(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    // Owned by the view and deleted in the destructor.
    ui = new Ui_ViewContentApplicationLicense();
    ui->setupUi(this);
}

ViewContentApplicationLicense::~ViewContentApplicationLicense()
{
    delete ui;
}

void ViewContentApplicationLicense::enterView()
{
    const QString languageCode = Configuration::getLanguageCode();
    QString document = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Licenses</title><meta http-equiv=\"Content-Type\" "
                                      "content=\"text/html; charset=UTF-8\"></head><body>");
    // A resource missing for this language puts its error text in its place, and the rest of the
    // page still shows.
    document += _readDocument(":/News/News_" + languageCode + ".html",
                              "A critical error occurred while displaying the news. Please read them on the Corvane web site.");
    document += "<hr />";
    document += _readDocument(":/Licenses/End_User_License_Agreement_" + languageCode + ".html",
                              "A critical error occurred while displaying EULA. Please read it on the Corvane web site.");
    document += "<hr />";
    document += _readDocument(":/Licenses/Terms_Of_Service_" + languageCode + ".html",
                              "A critical error occurred while displaying terms of service. Please read them on the Corvane web site.");
    document += "<hr />";
    document += _readDocument(":/Licenses/LGPL_V3.html", "A critical error occurred while displaying LGPL V3 license. Please read it at "
                                                         "<i>https://www.gnu.org/licenses/lgpl-3.0.html</i>.");
    document += "</body></html>";

    ui->textEdit->setHtml(document);
    // Puts the cursor at the start so the page opens at the top instead of wherever setHtml() left
    // it.
    ui->textEdit->moveCursor(QTextCursor::Start, QTextCursor::MoveAnchor);

    // The connections are made here rather than in the constructor. Since the view is entered at
    // most once per run, each slot is connected only once.
    connect(ui->checkBoxAcceptLicense, &QCheckBox::stateChanged, this,
            [this](int state) { _slotCheckBoxAcceptLicenseCheckStateChanged(static_cast<Qt::CheckState>(state)); });
    connect(ui->pushButtonAccept, &QPushButton::clicked, this, &ViewContentApplicationLicense::_slotPushButtonAcceptClicked);
    connect(ui->pushButtonDecline, &QPushButton::clicked, this, &ViewContentApplicationLicense::_slotPushButtonDeclineClicked);
}

QString ViewContentApplicationLicense::_readDocument(const QString &resourcePath, const QString &errorText)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return errorText;
    // Read as UTF-8, to match the charset the page header declares.
    return QString::fromUtf8(file.readAll());
}

void ViewContentApplicationLicense::_slotCheckBoxAcceptLicenseCheckStateChanged(Qt::CheckState state)
{
    // Accept is enabled only when the box is fully checked.
    ui->pushButtonAccept->setEnabled(state == Qt::Checked);
}

void ViewContentApplicationLicense::_slotPushButtonAcceptClicked(bool)
{
    // The acceptance is what keeps this page from coming back at every start.
    Configuration::pointerSettings->setValue("LicenseAcceptedForApplicationVersion", APPLICATION_VERSION);

    // A missing key reads as false, so the welcome appears only when IsFirstRun is present and
    // true.
    if (Configuration::pointerSettings->value("IsFirstRun").toBool())
    {
        const QMessageBox::StandardButton answer = QMessageBox::information(
            this, tr("Welcome"),
            tr("This is the first time you run the Corvane application. Do you want to read the \"getting started\" documentation?\n\nYou "
               "can always access this documentation and much more from the application Help menu."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            HelpLauncher::showDocument("getting_started_description.html");
        // Cleared whatever the answer, so the question is asked on one run only.
        Configuration::pointerSettings->setValue("IsFirstRun", false);
    }

    pointerFormContentEditor->showView(FormContentEditor::VIEW_ID_START_MENU);
}

void ViewContentApplicationLicense::_slotPushButtonDeclineClicked(bool)
{
    // Nothing is recorded, so the page comes back at the next start.
    QCoreApplication::exit(0);
}
