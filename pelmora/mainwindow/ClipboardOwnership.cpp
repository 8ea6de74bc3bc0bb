#include "ClipboardOwnership.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>

#include <mbedtls/md.h>

#include "services/SecureMemory.h"

namespace
{
    const int DIGEST_KEY_WORDS_COUNT = 8;

    struct PlacedContent
    {
        // Cleared by Qt itself when the content is replaced or withdrawn: an address that
        // a later content reuses never passes for the program's.
        QPointer<const QMimeData> pointerMimeData;
        // HMAC-SHA-256 of the text; empty when the content had no text.
        QByteArray textDigest;
    };

    PlacedContent placedContents[QClipboard::Selection + 1];

    // Drawn anew each run, so that a digest found in memory cannot be matched against
    // digests of likely passwords computed beforehand.
    const QByteArray &digestKey()
    {
        static const QByteArray key = []()
        {
            quint32 words[DIGEST_KEY_WORDS_COUNT];
            QRandomGenerator::system()->fillRange(words);
            QByteArray drawnKey(reinterpret_cast<const char *>(words), sizeof(words));
            SecureMemory::wipe(words, sizeof(words));
            return drawnKey;
        }();
        return key;
    }

    // Wipes the text; an empty text, or a failure of the library, gives no digest.
    QByteArray takeDigest(QString &text)
    {
        QByteArray bytes = text.toUtf8();
        SecureMemory::wipe(text);
        if (bytes.isEmpty())
            return QByteArray();
        const QByteArray &key = digestKey();
        const mbedtls_md_info_t *pointerDigestInfo = mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
        QByteArray digest(mbedtls_md_get_size(pointerDigestInfo), '\0');
        // The one-call form wipes its own working state before it returns.
        const int returnValue = mbedtls_md_hmac(pointerDigestInfo, reinterpret_cast<const unsigned char *>(key.constData()), static_cast<size_t>(key.size()),
                                                reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<size_t>(bytes.size()),
                                                reinterpret_cast<unsigned char *>(digest.data()));
        SecureMemory::wipe(bytes);
        return returnValue == 0 ? digest : QByteArray();
    }

    bool isTrackedMode(QClipboard::Mode mode)
    {
        return mode == QClipboard::Clipboard || mode == QClipboard::Selection;
    }

    bool isOwnedByThisProcess(const QClipboard *pointerClipboard, QClipboard::Mode mode)
    {
        return mode == QClipboard::Clipboard ? pointerClipboard->ownsClipboard() : pointerClipboard->ownsSelection();
    }

    bool isHeldWithSameText(QClipboard *pointerClipboard, QClipboard::Mode mode)
    {
        PlacedContent &placedContent = placedContents[mode];
        if (placedContent.textDigest.isEmpty())
            return false;
        QString text = pointerClipboard->text(mode);
        if (takeDigest(text) == placedContent.textDigest)
            return true;
        // Replaced by another text: the user's now, even should ours come back later.
        placedContent.textDigest.clear();
        return false;
    }
}

void ClipboardOwnership::watch()
{
    static QPointer<QClipboard> pointerWatchedClipboard;
    QClipboard *pointerClipboard = QGuiApplication::clipboard();
    if (pointerWatchedClipboard == pointerClipboard)
        return;
    pointerWatchedClipboard = pointerClipboard;
    // The change is announced while the offer is made, so ownership is current here; a
    // change that another program made leaves this process without ownership.
    QObject::connect(pointerClipboard, &QClipboard::changed, pointerClipboard,
                     [pointerClipboard](QClipboard::Mode mode)
                     {
                         if (isTrackedMode(mode) && isOwnedByThisProcess(pointerClipboard, mode))
                             notePlaced(mode);
                     });
}

void ClipboardOwnership::notePlaced(QClipboard::Mode mode)
{
    if (!isTrackedMode(mode))
        return;
    const QMimeData *pointerMimeData = QGuiApplication::clipboard()->mimeData(mode);
    PlacedContent &placedContent = placedContents[mode];
    placedContent.pointerMimeData = pointerMimeData;
    QString text = pointerMimeData != nullptr ? pointerMimeData->text() : QString();
    placedContent.textDigest = takeDigest(text);
}

bool ClipboardOwnership::isProgramContent(QClipboard::Mode mode)
{
    QClipboard *pointerClipboard = QGuiApplication::clipboard();
    if (!isTrackedMode(mode) || (mode == QClipboard::Selection && !pointerClipboard->supportsSelection()))
        return false;
    const QMimeData *pointerPlacedMimeData = placedContents[mode].pointerMimeData;
    // On X11 asking for the content asks the server who owns it now, not the owner for
    // the content: while the offer is still ours, no other program is waited for.
    if (pointerPlacedMimeData != nullptr && pointerClipboard->mimeData(mode) == pointerPlacedMimeData)
        return true;
    return isHeldWithSameText(pointerClipboard, mode);
}

void ClipboardOwnership::clearProgramContent(QClipboard::Mode mode)
{
    if (!isProgramContent(mode))
        return;
    QClipboard *pointerClipboard = QGuiApplication::clipboard();
    // Qt withdraws only an offer of its own: what another program holds is first taken
    // over with an empty content.
    if (pointerClipboard->mimeData(mode) != placedContents[mode].pointerMimeData)
        pointerClipboard->setMimeData(new QMimeData(), mode);
    pointerClipboard->clear(mode);
    placedContents[mode].textDigest.clear();
}
