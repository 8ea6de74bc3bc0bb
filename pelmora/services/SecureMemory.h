#ifndef SECURE_MEMORY_H
#define SECURE_MEMORY_H

#include <cstddef>

class QByteArray;
class QString;

// Wiping of buffers that held secrets, in a way the compiler cannot drop because the
// buffer is about to die.
class SecureMemory
{
public:
    static void wipe(void *pointerBuffer, std::size_t size);
    // Zeroes the text's own characters (when no other copy shares them) and empties it.
    static void wipe(QByteArray &bytes);
    static void wipe(QString &text);
    // Zeroes the text's own characters and empties it, but the string keeps its (now
    // zeroed) buffer until it is given another text or destroyed. A text that shares its
    // characters is only emptied: keep secrets in strings of their own (ownedCopy).
    static void wipeInPlace(QString &text);
    // A copy with characters of its own, which no other string shares.
    static QString ownedCopy(const QString &text);
};

#endif
