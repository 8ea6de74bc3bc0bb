/*
 * Blanks the texts that widgets show and later puts them back. hide walks each given widget and
 * its child widgets depth first. For each one with a text, it records a guarded pointer to the
 * widget, the text or combo entries, and the cursor position, then puts the blank in. restore goes
 * through the records in order. It puts a text back only where the widget still shows the blank,
 * and then forgets every record.
 */
#include "CoveredTexts.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>

namespace
{
    // What a blanked widget holds: a text that no program text is, so that a text set
    // under the lock, even an empty one, is told from it.
    const QString BLANK = QStringLiteral("\u200B");
}

void CoveredTexts::hide(const QList<QWidget *> &widgets, const QList<const QWidget *> &skippedWidgets)
{
    for (QWidget *pointerWidget : widgets)
        _hideTexts(pointerWidget, skippedWidgets);
}

void CoveredTexts::restore()
{
    for (const HiddenText &hiddenText : qAsConst(_hiddenTexts))
    {
        // A widget deleted under the lock has a null guarded pointer and is passed over.
        if (hiddenText.pointerWidget != nullptr)
            _restoreText(hiddenText);
    }
    // Cleared whether or not each text came back, so a later hide starts from nothing.
    _hiddenTexts.clear();
}

void CoveredTexts::_hideTexts(QWidget *pointerWidget, const QList<const QWidget *> &skippedWidgets)
{
    // A skipped widget stops the walk: none of its children are blanked either.
    if (skippedWidgets.contains(pointerWidget))
        return;
    _hideText(pointerWidget);
    // The line edit of a spin box or a combo box shows what its owner holds.
    if (qobject_cast<QAbstractSpinBox *>(pointerWidget) != nullptr || qobject_cast<QComboBox *>(pointerWidget) != nullptr)
        return;
    // Only widget children are walked; other child objects are passed over.
    for (QObject *pointerChild : pointerWidget->children())
    {
        if (pointerChild->isWidgetType())
            _hideTexts(static_cast<QWidget *>(pointerChild), skippedWidgets);
    }
}

void CoveredTexts::_hideText(QWidget *pointerWidget)
{
    // Blanked without signals: the views keep the state that follows from their texts,
    // which come back unchanged.
    const QSignalBlocker blocker(pointerWidget);
    if (QLabel *pointerLabel = qobject_cast<QLabel *>(pointerWidget))
    {
        // An empty text is not recorded, so restore never touches this widget.
        if (pointerLabel->text().isEmpty())
            return;
        // A label has no cursor, so its position is stored as 0 and never read.
        _hiddenTexts.append({pointerWidget, {pointerLabel->text()}, 0});
        pointerLabel->setText(BLANK);
    }
    else if (QLineEdit *pointerLineEdit = qobject_cast<QLineEdit *>(pointerWidget))
    {
        if (pointerLineEdit->text().isEmpty())
            return;
        // The cursor position is kept because setText moves the caret to the end; restore puts it
        // back.
        _hiddenTexts.append({pointerWidget, {pointerLineEdit->text()}, pointerLineEdit->cursorPosition()});
        pointerLineEdit->setText(BLANK);
    }
    else if (QTextEdit *pointerTextEdit = qobject_cast<QTextEdit *>(pointerWidget))
    {
        // The read-only ones show the program's own documents.
        if (pointerTextEdit->isReadOnly() || pointerTextEdit->document()->isEmpty())
            return;
        _hiddenTexts.append({pointerWidget, {pointerTextEdit->toPlainText()}, pointerTextEdit->textCursor().position()});
        // Only the plain text is kept, so a formatted document comes back as plain text.
        pointerTextEdit->setPlainText(BLANK);
    }
    else if (QComboBox *pointerComboBox = qobject_cast<QComboBox *>(pointerWidget))
    {
        if (pointerComboBox->count() == 0)
            return;
        QStringList entries;
        for (int index = 0; index < pointerComboBox->count(); index++)
        {
            entries.append(pointerComboBox->itemText(index));
            // Each entry is blanked in place, so the count and current index stay as they were.
            pointerComboBox->setItemText(index, BLANK);
        }
        _hiddenTexts.append({pointerWidget, entries, 0});
    }
}

void CoveredTexts::_restoreText(const HiddenText &hiddenText)
{
    QWidget *pointerWidget = hiddenText.pointerWidget;
    const QSignalBlocker blocker(pointerWidget);
    if (QLabel *pointerLabel = qobject_cast<QLabel *>(pointerWidget))
    {
        // A label with any text other than the blank got a new one under the lock and keeps it.
        if (pointerLabel->text() == BLANK)
            pointerLabel->setText(hiddenText.texts.constFirst());
    }
    else if (QLineEdit *pointerLineEdit = qobject_cast<QLineEdit *>(pointerWidget))
    {
        if (pointerLineEdit->text() != BLANK)
            return;
        pointerLineEdit->setText(hiddenText.texts.constFirst());
        pointerLineEdit->setCursorPosition(hiddenText.cursorPosition);
    }
    else if (QTextEdit *pointerTextEdit = qobject_cast<QTextEdit *>(pointerWidget))
    {
        if (pointerTextEdit->toPlainText() != BLANK)
            return;
        // The cursor is placed after the text, because setPlainText replaces the document and its
        // cursor.
        pointerTextEdit->setPlainText(hiddenText.texts.constFirst());
        QTextCursor cursor = pointerTextEdit->textCursor();
        cursor.setPosition(hiddenText.cursorPosition);
        pointerTextEdit->setTextCursor(cursor);
    }
    else if (QComboBox *pointerComboBox = qobject_cast<QComboBox *>(pointerWidget))
    {
        // If entries were added or removed, or the first one is no longer blank, the box was
        // refilled meanwhile and is left as it is.
        if (pointerComboBox->count() != hiddenText.texts.size() || pointerComboBox->itemText(0) != BLANK)
            return;
        for (int index = 0; index < pointerComboBox->count(); index++)
            pointerComboBox->setItemText(index, hiddenText.texts.at(index));
    }
}
