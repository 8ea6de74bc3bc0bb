#ifndef TEXT_SANITIZER_H
#define TEXT_SANITIZER_H

#include <QString>

// Keeps texts storable in the plain memory image, which has no escaping: U+0000 ends a
// field there, U+0003 ends a tab name and U+0004 ends the image. Makes texts that come
// from a vault safe to show.
namespace TextSanitizer
{
    // The character shown in place of one that must not act on the display.
    constexpr char16_t PLACEHOLDER_CHARACTER = 0xFFFD;

    // The text without any U+0000, U+0003 or U+0004 character.
    QString removeReservedCharacters(const QString &text);

    // The text with each control character (C0, DEL, C1), line or paragraph separator and
    // bidirectional formatting character (marks, embeddings, overrides, isolates)
    // replaced by PLACEHOLDER_CHARACTER: a vault's name cannot reorder the words around
    // it ("Work \u202Eeruces" reading as "Work secure"), break lines or hide characters,
    // and two names that differ only by such characters still look different.
    // For display only: what is written back keeps the text as it was.
    QString toDisplayText(const QString &text);
}

#endif
