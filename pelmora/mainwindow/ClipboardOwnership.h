#ifndef CLIPBOARD_OWNERSHIP_H
#define CLIPBOARD_OWNERSHIP_H

#include <QClipboard>

// What this program put on the clipboard and in the X11 primary selection, told apart
// from what another program put there since: clearing empties only the former, so that
// a later copy made in another program is never wiped.
//
// Content counts as the program's when it was noted right after a copy command, or,
// where the platform tells who owns the clipboard (X11, Windows), whenever this process
// offered it (a line edit's copy, a selection). It still counts once another program
// holds the same text: a clipboard manager takes each copy over as it is made. It stops
// counting once another text replaces it. Only a keyed digest of the text is kept.
class ClipboardOwnership
{
public:
    // Starts following the offers of this process; once per application is enough.
    static void watch();
    // The content of the mode was just put there by the program.
    static void notePlaced(QClipboard::Mode mode);
    // Once another program holds the content, this asks it for the text: it waits for
    // that program's answer.
    static bool isProgramContent(QClipboard::Mode mode);
    // Empties the mode when it still holds the program's content, whoever offers it now.
    static void clearProgramContent(QClipboard::Mode mode);
};

#endif
