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
};

#endif
