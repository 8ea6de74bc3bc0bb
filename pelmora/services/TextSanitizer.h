#ifndef TEXT_SANITIZER_H
#define TEXT_SANITIZER_H

#include <QString>

// Keeps texts storable in the plain memory image, which has no escaping: U+0000 ends a
// field there, U+0003 ends a tab name and U+0004 ends the image.
namespace TextSanitizer
{
    // The text without any U+0000, U+0003 or U+0004 character.
    QString removeReservedCharacters(const QString &text);
}

#endif
