#include "ClipboardOwnership.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace
{
    // Cleared by Qt itself when the content is replaced or withdrawn: an address that a
    // later content reuses never passes for the program's.
    QPointer<const QMimeData> pointerPlacedContents[QClipboard::Selection + 1];

    bool isTrackedMode(QClipboard::Mode mode)
    {
        return mode == QClipboard::Clipboard || mode == QClipboard::Selection;
    }

    bool isOwnedByThisProcess(const QClipboard *pointerClipboard, QClipboard::Mode mode)
    {
        return mode == QClipboard::Clipboard ? pointerClipboard->ownsClipboard() : pointerClipboard->ownsSelection();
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
    pointerPlacedContents[mode] = QGuiApplication::clipboard()->mimeData(mode);
}

bool ClipboardOwnership::isProgramContent(QClipboard::Mode mode)
{
    const QClipboard *pointerClipboard = QGuiApplication::clipboard();
    if (!isTrackedMode(mode) || (mode == QClipboard::Selection && !pointerClipboard->supportsSelection()))
        return false;
    const QMimeData *pointerPlacedContent = pointerPlacedContents[mode];
    // On X11 asking for the content asks the server who owns it now, not the owner for
    // the content: another program that no longer answers cannot stall this.
    return pointerPlacedContent != nullptr && pointerClipboard->mimeData(mode) == pointerPlacedContent;
}

void ClipboardOwnership::clearProgramContent(QClipboard::Mode mode)
{
    if (isProgramContent(mode))
        QGuiApplication::clipboard()->clear(mode);
}
