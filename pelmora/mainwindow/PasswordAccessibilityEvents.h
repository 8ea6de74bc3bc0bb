#ifndef PASSWORD_ACCESSIBILITY_EVENTS_H
#define PASSWORD_ACCESSIBILITY_EVENTS_H

#include <QAccessible>

// Keeps the text of password fields out of the accessibility events that any program on
// the user's accessibility bus can listen to. A line edit puts its raw text into the
// events of each change (a typed character, the whole text when cleared or replaced)
// whatever its echo mode; while a line edit hides its text, each character of those
// events goes on as the '*' its own interface reports in its place, so that a screen
// reader still follows what is typed. The field's interface itself is left as Qt makes
// it, and every other event goes on unchanged.
class PasswordAccessibilityEvents
{
public:
    // Installs the accessibility update handler before any line edit exists; it stays
    // for the life of the process, and further calls do nothing. A handler installed
    // earlier gets every event after it, masked where needed.
    static void install();

private:
    static QAccessible::UpdateHandler _pointerPreviousHandler;
    static bool _isInstalled;

    static void _handleEvent(QAccessibleEvent *pointerEvent);
    // To the handler installed before, or else Qt's own way to the platform's bridge.
    static void _passOn(QAccessibleEvent *pointerEvent);
};

#endif
