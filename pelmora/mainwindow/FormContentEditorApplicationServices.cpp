#include "FormContentEditor.h"

#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "services/Configuration.h"
#include "services/HelpLauncher.h"
#include "services/TextSanitizer.h"
#include "services/WebSite.h"

namespace
{
    const QByteArray UPDATE_INFORMATION_PREFIX = QByteArrayLiteral("Latest_Version=");
    constexpr int UPDATE_TRANSFER_TIMEOUT_MILLISECONDS = 5000;
    // The transfer time-out counts only time without data: a server that trickles bytes
    // would keep a check, and the searching box, going for hours without this limit.
    constexpr int UPDATE_CHECK_DEADLINE_MILLISECONDS = 10000;
    // The longest version the update question shows; a real one is a few characters. The
    // box wraps a long text into ever more lines, and from some thousand characters on it
    // grows taller than the screen, its buttons off it: cut here, the version takes at
    // most a line or two of the box on the smallest screen.
    constexpr qsizetype SHOWN_VERSION_MAXIMUM_LENGTH = 64;

    // The server's version as the question shows it: no control or direction character
    // acts on the text around it, and it is cut to a length that keeps the box on screen.
    QString toShownVersion(const QString &version)
    {
        const QString shownVersion = TextSanitizer::toDisplayText(version);
        if (shownVersion.size() <= SHOWN_VERSION_MAXIMUM_LENGTH)
            return shownVersion;
        qsizetype length = SHOWN_VERSION_MAXIMUM_LENGTH - 1;
        // A character outside the BMP is never cut in half.
        if (shownVersion.at(length - 1).isHighSurrogate())
            length--;
        return shownVersion.left(length) + QChar(0x2026);
    }
}

// ---------------------------------------------------------------------------------------
// Update check
// ---------------------------------------------------------------------------------------

void FormContentEditor::checkForApplicationUpdate()
{
    if (!_isUpdateCheckManual && !Configuration::pointerSettings->value("IsNewApplicationVersionCheckEnabled").toBool())
        return;

    if (_isUpdateCheckManual)
    {
        // The check in flight answers for this request too: one searching box, one answer.
        if (_isManualUpdateCheckPending)
            return;
        _isManualUpdateCheckPending = true;
        showMessageBox(ViewContentMessageBoxDialog::ICON_INFORMATION, _getSearchingBoxTitle(), _getSearchingBoxText(), 0,
                       ViewContentMessageBoxDialog::BUTTON_OK);
    }

    _networkAccessManager.setTransferTimeout(UPDATE_TRANSFER_TIMEOUT_MILLISECONDS);
    QNetworkRequest request(QUrl(WebSite::getAddress() + "/download/desktop-application/Desktop_Application_Version.txt"));
    // Each reply tells whether it answers the automatic check or one from the Help menu.
    request.setAttribute(QNetworkRequest::User, _isUpdateCheckManual);
    QNetworkReply *pointerReply = _networkAccessManager.get(request);
    // Aborted, the reply ends as a failed transfer.
    QTimer::singleShot(UPDATE_CHECK_DEADLINE_MILLISECONDS, pointerReply, &QNetworkReply::abort);
    // A body far larger than any version text is no update information: stop receiving it.
    connect(pointerReply, &QNetworkReply::downloadProgress, pointerReply,
            [pointerReply](qint64 receivedBytesCount, qint64)
            {
                if (receivedBytesCount > UPDATE_INFORMATION_MAXIMUM_SIZE)
                    pointerReply->abort();
            });
}

void FormContentEditor::_slotActionSoftwareUpdateCheckTriggered(bool)
{
    _isUpdateCheckManual = true;
    checkForApplicationUpdate();
}

void FormContentEditor::_slotNetworkAccessManagerFinished(QNetworkReply *pointerReply)
{
    const QByteArray body = _readUpdateInformation(pointerReply);
    const bool isReplyToManualCheck = pointerReply->request().attribute(QNetworkRequest::User).toBool();
    pointerReply->deleteLater();

    // Once the user has asked from the Help menu, the answer to that request is the one
    // shown; a late reply of the automatic check would only repeat it.
    if (!isReplyToManualCheck)
    {
        if (!_isUpdateCheckManual)
            _showUpdateCheckResult(body, false);
        return;
    }
    _finishManualUpdateCheck(body);
}

QByteArray FormContentEditor::_readUpdateInformation(QNetworkReply *pointerReply)
{
    // A cancelled transfer (time-out, or a body over the limit) may have delivered a part
    // of a body, which must not be taken for the whole.
    if (pointerReply->error() == QNetworkReply::OperationCanceledError)
        return QByteArray();
    const QByteArray body = pointerReply->read(UPDATE_INFORMATION_MAXIMUM_SIZE + 1);
    if (body.size() > UPDATE_INFORMATION_MAXIMUM_SIZE)
        return QByteArray();
    return body;
}

void FormContentEditor::_finishManualUpdateCheck(const QByteArray &body)
{
    _isManualUpdateCheckPending = false;
    // The result boxes only inform: their OK must not answer an earlier question.
    _pendingOperation = PENDING_OPERATION_NONE;
    // Only the searching box is taken off, never another page or box; a reply that comes
    // before the box was shown keeps it from showing.
    _withdrawMessageBox(_getSearchingBoxTitle(), _getSearchingBoxText());
    _showUpdateCheckResult(body, true);
}

QString FormContentEditor::_getSearchingBoxTitle()
{
    return tr("Searching for an update");
}

QString FormContentEditor::_getSearchingBoxText()
{
    return tr("Searching for an update on the server...\nThis operation will take less than 5 seconds.");
}

void FormContentEditor::_showUpdateCheckResult(const QByteArray &body, bool isReplyToManualCheck)
{
    if (!body.startsWith(UPDATE_INFORMATION_PREFIX))
    {
        if (isReplyToManualCheck)
            showMessageBox(ViewContentMessageBoxDialog::ICON_ERROR, tr("Update check"),
                           tr("Failed to retrieve the update information from the server.\nPlease check your network configuration and retry."),
                           ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
        return;
    }

    // Only line feeds are removed: anything else the server sent is part of the version.
    const QString version = QString::fromUtf8(body.mid(UPDATE_INFORMATION_PREFIX.size())).remove(QLatin1Char('\n'));
    if (version != QStringLiteral(APPLICATION_VERSION))
    {
        // A reply that comes under the lock screen asks nothing above it, as if cancelled.
        if (!_isApplicationUnlocked)
            return;
        // The version comes from the network: it is shown as plain text, never as markup.
        const QString text = ViewContentMessageBoxDialog::formatText(
            tr("A program update is available (the new version is %1, you are currently using the version %2).\nDo you want to download it "
               "from the website?"),
            toShownVersion(version), QStringLiteral(APPLICATION_VERSION));
        if (QMessageBox::question(this, tr("Update available"), text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton) == QMessageBox::Ok)
            QDesktopServices::openUrl(QUrl(WebSite::getAddress() + "/downloads-" + Configuration::getLanguageCode()));
        return;
    }

    if (isReplyToManualCheck)
        showMessageBox(ViewContentMessageBoxDialog::ICON_INFORMATION, tr("No update found"), tr("No update is available, you are using the latest version."),
                       ViewContentMessageBoxDialog::BUTTON_OK, ViewContentMessageBoxDialog::BUTTON_OK);
}

// ---------------------------------------------------------------------------------------
// About, help and web site
// ---------------------------------------------------------------------------------------

void FormContentEditor::_slotActionAboutTriggered(bool)
{
    // __DATE__ reads like "Nov 20 2025" (a day below 10 after two spaces), in English
    // whatever the interface language: it is written again in that language.
    const QDate buildDate = QDate::fromString(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    //: The build date in the About box, as a QDate format.
    const QString shownBuildDate = QLocale(Configuration::getLanguageCode()).toString(buildDate, tr("MMM d yyyy"));
    const QString text = tr("Copyright &copy; 2016-%1 the publisher of Pelmora. All rights reserved.<br /><br />Build date: %2 %3<br />"
                            "Application version: %4<br />Qt version: %5<br /><br />This application is using Qt framework under "
                            "<a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\">LGPLv3 license</a>.")
                             .arg(QString::number(buildDate.year()), shownBuildDate, QStringLiteral(__TIME__), QStringLiteral(APPLICATION_VERSION),
                                  QStringLiteral(QT_VERSION_STR));
    QMessageBox::information(this, tr("About"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void FormContentEditor::_slotActionHelpTriggered(bool)
{
    HelpLauncher::showDocument("index.html");
}

void FormContentEditor::_slotActionWebsiteTriggered(bool)
{
    QDesktopServices::openUrl(QUrl(WebSite::getAddress()));
}
