#ifndef FUZZ_IMAGE_GRAMMAR_H
#define FUZZ_IMAGE_GRAMMAR_H

// Header only, for the fuzz targets of the plain image: a reference reading of the
// grammar of an image the window writes, kept apart from the window's parser so that the
// two can be held against each other.
//
//     image  = { tab } END, with END at an offset below the payload capacity
//     tab    = text TAB_NAME_END { record }
//     record = 5 * ( text FIELD_END )
//     text   = bytes other than the three separators, valid UTF-8 (RFC 3629)

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>

#include "FuzzTabs.h"

namespace FuzzImageGrammar
{
    const unsigned char FIELD_END = 0x00;
    const unsigned char TAB_NAME_END = 0x03;
    const unsigned char END = 0x04;
    const int FIELDS_PER_RECORD = 5;

    // Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF, no cut
    // sequence. Code points are appended one by one, so that a leading U+FEFF stays.
    inline bool decode(const unsigned char *pointerBytes, size_t bytesCount, QString &text)
    {
        text.clear();
        size_t index = 0;
        while (index < bytesCount)
        {
            const unsigned char lead = pointerBytes[index];
            // Continuation bytes, payload bits of the lead byte, smallest code point of that length.
            struct Form
            {
                size_t continuationsCount;
                unsigned char leadMask;
                char32_t smallest;
            };
            Form form = {0, 0x7F, 0};
            if (lead >= 0xC2 && lead <= 0xDF)
                form = {1, 0x1F, 0x80};
            else if (lead >= 0xE0 && lead <= 0xEF)
                form = {2, 0x0F, 0x800};
            else if (lead >= 0xF0 && lead <= 0xF4)
                form = {3, 0x07, 0x10000};
            else if (lead >= 0x80)
                return false;
            const size_t continuationsCount = form.continuationsCount;
            const char32_t smallest = form.smallest;
            char32_t codePoint = lead & form.leadMask;
            if (bytesCount - index <= continuationsCount)
                return false;
            for (size_t offset = 1; offset <= continuationsCount; offset++)
            {
                const unsigned char byte = pointerBytes[index + offset];
                if ((byte & 0xC0) != 0x80)
                    return false;
                codePoint = (codePoint << 6) | (byte & 0x3F);
            }
            if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
                return false;
            if (codePoint >= 0x10000)
                text.append(QChar::highSurrogate(codePoint)).append(QChar::lowSurrogate(codePoint));
            else
                text.append(QChar(static_cast<char16_t>(codePoint)));
            index += continuationsCount + 1;
        }
        return true;
    }

    // True when the first capacity bytes of the image hold a whole image of the grammar;
    // its tabs are then in tabs.
    inline bool read(const unsigned char *pointerImage, size_t capacity, QList<FuzzTabs::Tab> &tabs)
    {
        tabs.clear();
        QStringList fields;
        size_t textStart = 0;
        for (size_t offset = 0; offset < capacity; offset++)
        {
            const unsigned char byte = pointerImage[offset];
            if (byte != FIELD_END && byte != TAB_NAME_END && byte != END)
                continue;
            QString text;
            if (!decode(pointerImage + textStart, offset - textStart, text))
                return false;
            const bool isTextEmpty = offset == textStart;
            textStart = offset + 1;
            if (byte == END)
                return isTextEmpty && fields.isEmpty();
            if (byte == TAB_NAME_END)
            {
                if (!fields.isEmpty())
                    return false;
                tabs.append(FuzzTabs::Tab{text, {}});
                continue;
            }
            if (tabs.isEmpty())
                return false;
            fields.append(text);
            if (fields.size() < FIELDS_PER_RECORD)
                continue;
            tabs.last().records.append(fields);
            fields.clear();
        }
        return false;
    }
}

#endif
