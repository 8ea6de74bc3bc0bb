#ifndef PASSWORDGENERATOR_H
#define PASSWORDGENERATOR_H

#include <QString>

// Random passwords for the records and a strength rating for new master passwords.
// Keeps nothing between calls.
namespace PasswordGenerator
{
    // A password of minimumLength to maximumLength characters holding only the requested
    // classes and at least one character of each. Needs minimumLength <= maximumLength, at
    // least one class and minimumLength >= the number of classes; otherwise returns an
    // empty string.
    QString generate(int minimumLength, int maximumLength, bool areLowercaseLettersRequested, bool areUppercaseLettersRequested, bool areDigitsRequested,
                     bool areSymbolsRequested);

    // Level 0 (very weak) to 4 (excellent) from the character classes present and the
    // length; the translated word of the level goes to pointerStrength unless it is null.
    int evaluateStrength(QString password, QString *pointerStrength);
}

#endif
