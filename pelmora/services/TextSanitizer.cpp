#include "TextSanitizer.h"

namespace TextSanitizer
{
    QString removeReservedCharacters(const QString &text)
    {
        QString result = text;
        result.remove(QChar(0x0000));
        result.remove(QChar(0x0003));
        result.remove(QChar(0x0004));
        return result;
    }
}
