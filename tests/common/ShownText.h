#ifndef SHOWN_TEXT_H
#define SHOWN_TEXT_H

// Header only: what a widget puts on screen for the text it holds, to compare with the
// data that were meant to show.

#include <QLabel>
#include <QList>
#include <QMenu>
#include <QString>
#include <QTextDocumentFragment>

// A label's text as the label shows it, with its automatic rich-text detection.
inline QString shownLabelText(const QLabel *pointerLabel)
{
    const QString text = pointerLabel->text();
    if (pointerLabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// A tab, button or menu text as shown: '&' marks the next character as the mnemonic,
// so "&&" shows one '&'.
inline QString shownMnemonicText(const QString &text)
{
    QString shownText;
    for (int index = 0; index < text.size(); index++)
    {
        if (text.at(index) == QLatin1Char('&'))
            index++;
        if (index < text.size())
            shownText.append(text.at(index));
    }
    return shownText;
}

// A submenu's entries as the user sees them: the tables fill their submenus only when
// they are about to be shown.
inline QList<QAction *> shownMenuActions(QMenu *pointerMenu)
{
    pointerMenu->popup(QPoint(0, 0));
    const QList<QAction *> actions = pointerMenu->actions();
    pointerMenu->hide();
    return actions;
}

#endif
