/*
 * Cleans texts in two ways. One removes the characters that the memory image reserves. The other
 * replaces characters that act on the display with PLACEHOLDER_CHARACTER. Both work on a copy and
 * leave the caller's text unchanged.
 */
#include "TextSanitizer.h"

namespace TextSanitizer
{
    static bool _isDisplayActing(QChar character)
    {
        const QChar::Category category = character.category();
        // Other_Control covers the C0 controls, DEL and the C1 controls.
        if (category == QChar::Other_Control || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return true;
        // Arabic letter mark, left-to-right and right-to-left marks, the embeddings and
        // overrides with their pop, the isolates with theirs.
        const char16_t code = character.unicode();
        return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    }

    QString removeReservedCharacters(const QString &text)
    {
        QString result = text;
        // remove() drops every occurrence, not just the first.
        result.remove(QChar(0x0000));
        result.remove(QChar(0x0003));
        result.remove(QChar(0x0004));
        return result;
    }

    QString toDisplayText(const QString &text)
    {
        QString result = text;
        // Iterating the copy by reference writes each replacement in place, one character for one,
        // so the length stays the same.
        for (QChar &character : result)
        {
            if (_isDisplayActing(character))
                character = QChar(PLACEHOLDER_CHARACTER);
        }
        return result;
    }
}
