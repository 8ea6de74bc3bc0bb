#include "PasswordLineEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

PasswordLineEdit::PasswordLineEdit(QWidget *pointerParent)
    : QLineEdit(pointerParent)
{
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
    if (isCopied)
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
    if (isClipboardChanged && echoMode() == QLineEdit::Normal)
        emit passwordCopied();
}

bool PasswordLineEdit::_isCopyPossible() const
{
    return echoMode() == QLineEdit::Normal && hasSelectedText();
}
