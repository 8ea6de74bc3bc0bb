#include "PasswordLineEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <memory>

PasswordLineEdit::PasswordLineEdit(QWidget *pointerParent) : QLineEdit(pointerParent)
{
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
    std::unique_ptr<QMenu> pointerMenu(createStandardContextMenu());
    // The standard menu names its entries; copy and cut are the two that fill the clipboard.
    for (QAction *pointerAction : pointerMenu->actions())
    {
        if (pointerAction->objectName() == QLatin1String("edit-copy") || pointerAction->objectName() == QLatin1String("edit-cut"))
            connect(pointerAction, &QAction::triggered, this, &PasswordLineEdit::passwordCopied);
    }
    pointerMenu->exec(pointerEvent->globalPos());
}

bool PasswordLineEdit::_isCopyPossible() const
{
    return echoMode() == QLineEdit::Normal && hasSelectedText();
}
