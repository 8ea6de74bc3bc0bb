#ifndef IMAGE_BYTES_H
#define IMAGE_BYTES_H

// Header only: memory contents written byte for byte in the tests.

#include <QByteArray>
#include <QRandomGenerator>

#include "services/Device.h"

// The bytes of a literal that holds 0x00 separators.
inline QByteArray bytes(const char *text, int size)
{
    return QByteArray(text, size);
}

// The content at the start of a whole memory, the rest filled with the padding byte, or
// with random bytes when the padding is negative.
inline QByteArray paddedMemory(const QByteArray &content, int padding)
{
    QByteArray image(Device::MEMORY_SIZE, '\0');
    for (char &byte : image)
        byte = static_cast<char>(padding >= 0 ? padding : QRandomGenerator::global()->bounded(256));
    image.replace(0, content.size(), content);
    return image;
}

#endif
