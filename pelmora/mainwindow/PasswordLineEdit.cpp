#include "PasswordLineEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

#include "ClipboardOwnership.h"

PasswordLineEdit::PasswordLineEdit(QWidget *pointerParent)
    : QLineEdit(pointerParent)
{
    // On X11, QLineEdit offers its selection in clear to the primary selection when a
    // mouse selection ends and when keys select text, with no way to turn it off. Each
    // offer is announced while it is being made: it is withdrawn there, before the event
    // loop runs again, so no other program can have read it.
    connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this, &PasswordLineEdit::_slotClipboardSelectionChanged);
}

bool PasswordLineEdit::toggleShown()
{
    const bool isShown = echoMode() != QLineEdit::Normal;
    setEchoMode(isShown ? QLineEdit::Normal : QLineEdit::Password);
    return isShown;
}

void PasswordLineEdit::keyPressEvent(QKeyEvent *pointerEvent)
{
    const bool isCopyRequested = pointerEvent->matches(QKeySequence::Copy) || pointerEvent->matches(QKeySequence::Cut);
    const bool isCopied = isCopyRequested && _isCopyPossible();
    QLineEdit::keyPressEvent(pointerEvent);
    if (!isCopied)
        return;
    ClipboardOwnership::notePlaced(QClipboard::Clipboard);
    emit passwordCopied();
}

void PasswordLineEdit::contextMenuEvent(QContextMenuEvent *pointerEvent)
{
    // The standard menu's entries carry no names to tell copy from paste: what counts is
    // whether the menu put something of ours into the clipboard.
    QClipboard *pointerClipboard = QGuiApplication::clipboard();
    bool isClipboardChanged = false;
    const QMetaObject::Connection connection = connect(pointerClipboard, &QClipboard::dataChanged, this, [&isClipboardChanged] { isClipboardChanged = true; });
    std::unique_ptr<QMenu> pointerMenu(createStandardContextMenu());
    pointerMenu->exec(pointerEvent->globalPos());
    disconnect(connection);
    if (!isClipboardChanged || echoMode() != QLineEdit::Normal)
        return;
    ClipboardOwnership::notePlaced(QClipboard::Clipboard);
    emit passwordCopied();
}

void PasswordLineEdit::_slotClipboardSelectionChanged()
{
    // Owned first: reading a selection that another program owns would wait for it.
    QClipboard *pointerClipboard = QGuiApplication::clipboard();
    if (!_isCopyPossible() || !pointerClipboard->ownsSelection())
        return;
    if (pointerClipboard->text(QClipboard::Selection) == selectedText())
        pointerClipboard->clear(QClipboard::Selection);
}

bool PasswordLineEdit::_isCopyPossible() const
{
    return echoMode() == QLineEdit::Normal && hasSelectedText();
}
