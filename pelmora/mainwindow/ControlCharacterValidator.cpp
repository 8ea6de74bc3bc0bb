#include "ControlCharacterValidator.h"

#include "services/TextSanitizer.h"

ControlCharacterValidator::ControlCharacterValidator(QObject *pointerParent)
    : QValidator(pointerParent)
{
}

QValidator::State ControlCharacterValidator::validate(QString &input, int &position) const
{
    // Keep the cursor where it was relative to the characters that stay.
    const QString textBeforeCursor = TextSanitizer::removeReservedCharacters(input.left(position));
    input = TextSanitizer::removeReservedCharacters(input);
    position = textBeforeCursor.size();
    return Acceptable;
}
