/*
 * Produces random passwords and rates password strength. generate() checks the request, draws one
 * length, then has makeAttempt() fill a password of that length again and again until every
 * requested class occurs. evaluateStrength() turns the classes present and the length into a bit
 * count, then finds its level in STRENGTH_LEVELS. Both use classifyCharacter(), so a character's
 * class means the same thing in both.
 */
#include "PasswordGenerator.h"

#include <QCoreApplication>
#include <QRandomGenerator64>
#include <cmath>

namespace
{
    enum CharacterClass
    {
        CHARACTER_CLASS_LOWERCASE_LETTER,
        CHARACTER_CLASS_UPPERCASE_LETTER,
        CHARACTER_CLASS_DIGIT,
        CHARACTER_CLASS_SYMBOL,
        CHARACTER_CLASSES_COUNT
    };

    // 90 entries; the hyphen-minus stands twice, so the symbols have 28 entries for 27
    // characters, which the rating's symbol pool of 28 follows.
    constexpr char ALPHABET[] = "0123456789"
                                "abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "&\"#{}()[]-|-_\\@=+,?;.:/!*%<>";
    constexpr quint32 ALPHABET_SIZE = sizeof(ALPHABET) - 1;
    static_assert(ALPHABET_SIZE == 90, "generation alphabet");

    // Indexed by CharacterClass, so the order must follow the enum: lowercase, uppercase, digit,
    // symbol.
    constexpr int POOL_SIZES[CHARACTER_CLASSES_COUNT] = {26, 26, 10, 28};
    constexpr double NATURAL_LOGARITHM_OF_2 = 0.6931471805599453;

    struct StrengthLevel
    {
        double maximumBits;
        const char *pointerWord;
    };
    // The last level has no upper bound.
    constexpr StrengthLevel STRENGTH_LEVELS[] = {{40.0, QT_TRANSLATE_NOOP("QObject", "very weak")},
                                                 {60.0, QT_TRANSLATE_NOOP("QObject", "weak")},
                                                 {70.0, QT_TRANSLATE_NOOP("QObject", "average")},
                                                 {90.0, QT_TRANSLATE_NOOP("QObject", "good")},
                                                 {0.0, QT_TRANSLATE_NOOP("QObject", "excellent")}};
    // Five levels, so evaluateStrength() returns 0 to 4.
    constexpr int STRENGTH_LEVELS_COUNT = sizeof(STRENGTH_LEVELS) / sizeof(STRENGTH_LEVELS[0]);

    CharacterClass classifyCharacter(char16_t code)
    {
        if (code >= u'a' && code <= u'z')
            return CHARACTER_CLASS_LOWERCASE_LETTER;
        if (code >= u'A' && code <= u'Z')
            return CHARACTER_CLASS_UPPERCASE_LETTER;
        if (code >= u'0' && code <= u'9')
            return CHARACTER_CLASS_DIGIT;
        // Anything else is a symbol, including non-ASCII characters passed to evaluateStrength(),
        // which each add the symbol pool of 28.
        return CHARACTER_CLASS_SYMBOL;
    }

    quint32 drawValue(QRandomGenerator64 &randomGenerator)
    {
        // Keeps the low 32 bits of one 64-bit draw.
        return static_cast<quint32>(randomGenerator.generate() & 0xFFFFFFFFu);
    }

    // One attempt of the given length; true when every requested class occurs.
    bool makeAttempt(QRandomGenerator64 &randomGenerator, quint32 length, const bool areClassesRequested[], QString &password)
    {
        bool areClassesSeen[CHARACTER_CLASSES_COUNT] = {false, false, false, false};
        // truncate(0) keeps the capacity reserved by generate(), so each retry reuses the same
        // buffer.
        password.truncate(0);
        while (static_cast<quint32>(password.size()) < length)
        {
            const char character = ALPHABET[drawValue(randomGenerator) % ALPHABET_SIZE];
            const CharacterClass characterClass = classifyCharacter(static_cast<char16_t>(character));
            // A character of an unrequested class is dropped and another is drawn, so the loop
            // ends only once length kept characters come from requested classes.
            if (!areClassesRequested[characterClass])
                continue;
            password.append(QLatin1Char(character));
            areClassesSeen[characterClass] = true;
        }

        for (int index = 0; index < CHARACTER_CLASSES_COUNT; index++)
        {
            // A requested class never drawn fails the whole attempt, and generate() starts over
            // with a fresh password of the same length.
            if (areClassesRequested[index] && !areClassesSeen[index])
                return false;
        }
        return true;
    }
}

QString PasswordGenerator::generate(int minimumLength, int maximumLength, bool areLowercaseLettersRequested, bool areUppercaseLettersRequested,
                                    bool areDigitsRequested, bool areSymbolsRequested)
{
    const bool areClassesRequested[CHARACTER_CLASSES_COUNT] = {areLowercaseLettersRequested, areUppercaseLettersRequested, areDigitsRequested,
                                                               areSymbolsRequested};
    const int requestedClassesCount = static_cast<int>(areLowercaseLettersRequested) + static_cast<int>(areUppercaseLettersRequested) +
                                      static_cast<int>(areDigitsRequested) + static_cast<int>(areSymbolsRequested);
    // No attempt could ever succeed: refuse rather than loop forever.
    if (requestedClassesCount == 0 || minimumLength < requestedClassesCount || minimumLength > maximumLength)
        return QString();

    QRandomGenerator64 randomGenerator = QRandomGenerator64::securelySeeded();
    // For example, minimumLength 8 and maximumLength 12 give 5 lengths, and length is 8 plus a
    // value from 0 to 4.
    const quint32 lengthsCount = static_cast<quint32>(maximumLength) - static_cast<quint32>(minimumLength) + 1u;
    const quint32 length = static_cast<quint32>(minimumLength) + drawValue(randomGenerator) % lengthsCount;

    QString password;
    password.reserve(static_cast<qsizetype>(length));
    while (!makeAttempt(randomGenerator, length, areClassesRequested, password))
    {
    }
    return password;
}

int PasswordGenerator::evaluateStrength(QString password, QString *pointerStrength)
{
    bool areClassesPresent[CHARACTER_CLASSES_COUNT] = {false, false, false, false};
    for (const QChar character : password)
        areClassesPresent[classifyCharacter(character.unicode())] = true;

    int pool = 0;
    for (int index = 0; index < CHARACTER_CLASSES_COUNT; index++)
    {
        if (areClassesPresent[index])
            pool += POOL_SIZES[index];
    }

    // Truncated as a double, so that no length can overflow an int.
    const double bits = password.isEmpty() ? 0.0 : std::trunc((std::log(pool) / NATURAL_LOGARITHM_OF_2) * static_cast<double>(password.size()));

    int level = 0;
    // The comparison is strict, so a value equal to a bound stays at that level: 31 and 40 bits
    // both give 0 (very weak). Twelve characters of all four classes give trunc(6.49 × 12) = 77,
    // which is level 3 (good).
    while (level < STRENGTH_LEVELS_COUNT - 1 && bits > STRENGTH_LEVELS[level].maximumBits)
        level++;

    if (pointerStrength != nullptr)
        *pointerStrength = QCoreApplication::translate("QObject", STRENGTH_LEVELS[level].pointerWord);
    return level;
}
