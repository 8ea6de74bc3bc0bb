#ifndef KEYBOARD_INPUT_H
#define KEYBOARD_INPUT_H

// Header only: typing into the window as a user would.

#include <QLineEdit>
#include <QTest>

// Replaces the text of a line edit: select all, erase, type. QTest aborts the whole
// program (no failure, no cleanup) on a null widget or on a character it has no key
// for: printable ASCII goes as keys, anything else as key text.
inline void typeText(QLineEdit *pointerLineEdit, const QString &text)
{
    QVERIFY(pointerLineEdit != nullptr);
    QTest::keyClick(pointerLineEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pointerLineEdit, Qt::Key_Backspace);
    for (const QChar character : text)
    {
        if (character.unicode() >= 0x20 && character.unicode() < 0x7F)
            QTest::keyClick(pointerLineEdit, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, pointerLineEdit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    QCOMPARE(pointerLineEdit->text(), text);
}

#endif
