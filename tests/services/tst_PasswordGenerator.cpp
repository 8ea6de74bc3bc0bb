/*
 * Checks PasswordGenerator's two entry points with Qt Test. evaluateStrength is run against data
 * rows whose expected level follows the bits given by length times log2 of the character pool.
 * generate is run over many random draws that check length bounds, which classes are present or
 * absent, symbol frequencies and repeats. The helpers makeText and classOf build and classify test
 * text by the same four classes. Their enum order is also the index into each requested list
 * passed to generate, and the draw counts set how many random passwords each check sees.
 */
#include <QHash>
#include <QSet>
#include <QtTest>

#include "services/PasswordGenerator.h"

namespace
{
    // Twenty-seven distinct characters; the strength pool counts the other class as 28 and
    // symbolsFollowTheAlphabet divides by 28 table entries, since the hyphen-minus has two.
    const QString SYMBOLS = QStringLiteral("&\"#{}()[]-|_\\@=+,?;.:/!*%<>");
    // Indexed by level 0 to 4, so strength() can check the word that goes with each level.
    const QStringList WORDS = {QStringLiteral("very weak"), QStringLiteral("weak"), QStringLiteral("average"), QStringLiteral("good"),
                               QStringLiteral("excellent")};

    // A text of the given length that cycles through one character of each class named
    // in classes ("l" lowercase, "u" uppercase, "d" digit, "o" other).
    QString makeText(const QString &classes, int length)
    {
        // For example makeText("ld", 5) first builds the sample "k7" and then gives "k7k7k"; any
        // class letter other than l, u or d gives '#'.
        QString sample;
        for (const QChar characterClass : classes)
        {
            if (characterClass == u'l')
                sample.append(u'k');
            else if (characterClass == u'u')
                sample.append(u'Q');
            else if (characterClass == u'd')
                sample.append(u'7');
            else
                sample.append(u'#');
        }
        QString text;
        for (int index = 0; index < length; index++)
            text.append(sample.at(index % sample.size()));
        return text;
    }

    // This order is the index into the requested and seen lists, so it must follow the argument
    // order of generate().
    enum Class
    {
        LOWERCASE,
        UPPERCASE,
        DIGIT,
        SYMBOL
    };

    // Only the ASCII ranges count as letters or digits; everything else, accented letters
    // included, is SYMBOL here, and generatedPasswordsKeepTheirClasses then requires it to be in
    // SYMBOLS.
    Class classOf(QChar character)
    {
        if (character >= u'a' && character <= u'z')
            return LOWERCASE;
        if (character >= u'A' && character <= u'Z')
            return UPPERCASE;
        if (character >= u'0' && character <= u'9')
            return DIGIT;
        return SYMBOL;
    }
}

class TestPasswordGenerator : public QObject
{
    Q_OBJECT

private slots:
    void strength_data();
    void strength();
    void strengthWithoutWord();
    void generatedPasswordsKeepTheirClasses_data();
    void generatedPasswordsKeepTheirClasses();
    void fourCharactersOfFourClassesHoldOneOfEach();
    void lengthsCoverTheRange();
    void symbolsFollowTheAlphabet();
    void callsAreIndependent();
    void brokenPreconditionsGiveAnEmptyPassword();
};

void TestPasswordGenerator::strength_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");

    QTest::newRow("empty") << QString() << 0;
    // The row names give bits as length times log2(pool): 8 lowercase is 8 × 4.70 ≈ 37.6 bits,
    // expected level 0, and 9 is ≈ 42.3 bits, level 1.
    QTest::newRow("8 lowercase, 37 bits") << QStringLiteral("abcdefgh") << 0;
    QTest::newRow("9 lowercase, 42 bits") << QStringLiteral("abcdefghi") << 1;
    QTest::newRow("15 lowercase, 70.51 bits") << QString(15, u'x') << 2;
    QTest::newRow("16 lowercase, 75 bits") << QString(16, u'x') << 3;
    QTest::newRow("14 of all classes, 90.89 bits") << QStringLiteral("aB3$aB3$aB3$aB") << 3;
    QTest::newRow("15 of all classes, 97 bits") << QStringLiteral("aB3$aB3$aB3$aB3") << 4;
    QTest::newRow("27 digits, 89 bits") << QString(27, u'5') << 3;
    QTest::newRow("28 digits, 93 bits") << QString(28, u'5') << 4;
    QTest::newRow("one uppercase among lowercase, pool 52") << QStringLiteral("Abcdefgh") << 1;
    // Accented letters, spaces and anything outside ASCII count as the other class.
    QTest::newRow("accented letter joins other") << QString::fromUtf8("abcdefg\u00e9") << 1;
    QTest::newRow("space joins other") << QStringLiteral("abcdefg ") << 1;
    // QString length counts UTF-16 code units, so the emoji makes 11 units over pool 54 (lowercase
    // plus other), about 63.3 bits, level 2.
    QTest::newRow("supplementary character, two code units") << QString::fromUtf8("abcdefghi\U0001f600") << 2;
    QTest::newRow("only non-ascii letters") << QString::fromUtf8("\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e4\u00f4\u00f6") << 1;

    // Shortest length of each level by pool; one character less stays a level below.
    const struct
    {
        // The classes as makeText letters; pool is their summed size, with other counted as 28.
        const char *pointerClasses;
        int pool;
        // The shortest length that reaches levels 1 to 4 in turn.
        int firstLengths[4];
    } thresholds[] = {
        {"d", 10, {13, 19, 22, 28}},  {"l", 26, {9, 13, 16, 20}},   {"u", 26, {9, 13, 16, 20}},   {"o", 28, {9, 13, 15, 19}},
        {"ld", 36, {8, 12, 14, 18}},  {"do", 38, {8, 12, 14, 18}},  {"lu", 52, {8, 11, 13, 16}},  {"lo", 54, {8, 11, 13, 16}},
        {"lud", 62, {7, 11, 12, 16}}, {"ldo", 64, {7, 11, 12, 16}}, {"luo", 80, {7, 10, 12, 15}}, {"ludo", 90, {7, 10, 11, 15}},
    };
    // Each level gives two rows, one just below and one at its threshold: for "l" at level 1, 8
    // characters expect level 0 and 9 expect level 1.
    for (const auto &threshold : thresholds)
    {
        for (int level = 1; level <= 4; level++)
        {
            const int length = threshold.firstLengths[level - 1];
            const QString classes = QString::fromLatin1(threshold.pointerClasses);
            QTest::addRow("pool %d (%s), %d chars", threshold.pool, threshold.pointerClasses, length - 1) << makeText(classes, length - 1) << level - 1;
            QTest::addRow("pool %d (%s), %d chars", threshold.pool, threshold.pointerClasses, length) << makeText(classes, length) << level;
        }
    }
}

void TestPasswordGenerator::strength()
{
    QFETCH(QString, password);
    QFETCH(int, level);
    // Seeded with a word that is none of WORDS, so the comparison shows that evaluateStrength
    // wrote it.
    QString word = QStringLiteral("unchanged");
    QCOMPARE(PasswordGenerator::evaluateStrength(password, &word), level);
    QCOMPARE(word, WORDS.at(level));
}

void TestPasswordGenerator::strengthWithoutWord()
{
    // A null word pointer must still give the level.
    QCOMPARE(PasswordGenerator::evaluateStrength(QString(28, u'5'), nullptr), 4);
    QCOMPARE(PasswordGenerator::evaluateStrength(QString(), nullptr), 0);
}

void TestPasswordGenerator::generatedPasswordsKeepTheirClasses_data()
{
    QTest::addColumn<int>("minimumLength");
    QTest::addColumn<int>("maximumLength");
    QTest::addColumn<QList<bool>>("requested");
    QTest::addColumn<int>("drawsCount");

    // The lists follow the Class order: lowercase, uppercase, digit, symbol.
    QTest::newRow("auto mode") << 20 << 30 << QList<bool>{true, true, true, true} << 500;
    QTest::newRow("digits only") << 12 << 12 << QList<bool>{false, false, true, false} << 300;
    QTest::newRow("symbols only") << 16 << 16 << QList<bool>{false, false, false, true} << 300;
    QTest::newRow("letters only") << 5 << 9 << QList<bool>{true, true, false, false} << 300;
    QTest::newRow("lowercase and symbols, shortest") << 2 << 2 << QList<bool>{true, false, false, true} << 300;
    QTest::newRow("longest advanced length") << 1024 << 1024 << QList<bool>{true, true, true, true} << 20;
}

void TestPasswordGenerator::generatedPasswordsKeepTheirClasses()
{
    QFETCH(int, minimumLength);
    QFETCH(int, maximumLength);
    QFETCH(QList<bool>, requested);
    QFETCH(int, drawsCount);

    // Each draw must stay within the bounds, use only requested classes and only symbols from
    // SYMBOLS, and hold every requested class at least once, which seen matching requested checks.
    for (int draw = 0; draw < drawsCount; draw++)
    {
        const QString password =
            PasswordGenerator::generate(minimumLength, maximumLength, requested[LOWERCASE], requested[UPPERCASE], requested[DIGIT], requested[SYMBOL]);
        QVERIFY2(password.size() >= minimumLength && password.size() <= maximumLength, qPrintable(password));
        QList<bool> seen = {false, false, false, false};
        for (const QChar character : password)
        {
            const Class characterClass = classOf(character);
            QVERIFY2(requested[characterClass], qPrintable(password));
            QVERIFY2(characterClass != SYMBOL || SYMBOLS.contains(character), qPrintable(password));
            seen[characterClass] = true;
        }
        QCOMPARE(seen, requested);
    }
}

void TestPasswordGenerator::fourCharactersOfFourClassesHoldOneOfEach()
{
    // With length 4 and four classes there is no spare character, so each class must appear
    // exactly once.
    for (int draw = 0; draw < 300; draw++)
    {
        const QString password = PasswordGenerator::generate(4, 4, true, true, true, true);
        QCOMPARE(password.size(), 4);
        QSet<Class> classes;
        for (const QChar character : password)
            classes.insert(classOf(character));
        QVERIFY2(classes.size() == 4, qPrintable(password));
    }
}

void TestPasswordGenerator::lengthsCoverTheRange()
{
    QSet<qsizetype> lengths;
    for (int draw = 0; draw < 600; draw++)
        lengths.insert(PasswordGenerator::generate(20, 30, true, true, true, true).size());
    // 20 to 30 inclusive is 11 lengths, and 600 draws are expected to hit each of them.
    QCOMPARE(lengths.size(), 11);
}

// Each table entry is equally likely; the hyphen-minus has two entries.
void TestPasswordGenerator::symbolsFollowTheAlphabet()
{
    QHash<QChar, int> counts;
    int total = 0;
    for (int draw = 0; draw < 200; draw++)
    {
        for (const QChar character : PasswordGenerator::generate(100, 100, false, false, false, true))
        {
            counts[character]++;
            total++;
        }
    }
    QCOMPARE(counts.size(), SYMBOLS.size());
    // 200 draws of 100 symbols give 20000 characters, about 714.3 per entry and 1428.6 for the
    // hyphen-minus; each count must fall within 20% of its expectation.
    const double perEntry = total / 28.0;
    for (auto iterator = counts.cbegin(); iterator != counts.cend(); ++iterator)
    {
        const double expected = iterator.key() == u'-' ? 2 * perEntry : perEntry;
        QVERIFY2(qAbs(iterator.value() - expected) < 0.2 * expected,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(iterator.key()).arg(iterator.value()).arg(total)));
    }
}

void TestPasswordGenerator::callsAreIndependent()
{
    QSet<QString> passwords;
    for (int draw = 0; draw < 1000; draw++)
        passwords.insert(PasswordGenerator::generate(20, 30, true, true, true, true));
    // Passwords of 20 to 30 characters from the full alphabet are expected not to repeat at all in
    // 1000 draws.
    QCOMPARE(passwords.size(), 1000);

    QSet<QString> shortPasswords;
    for (int draw = 0; draw < 50; draw++)
        shortPasswords.insert(PasswordGenerator::generate(8, 8, false, false, true, false));
    // Eight digits give 10^8 values, so repeats among 50 draws should be rare; up to four are
    // allowed.
    QVERIFY(shortPasswords.size() > 45);
}

void TestPasswordGenerator::brokenPreconditionsGiveAnEmptyPassword()
{
    // No class, too short to hold one of each of four classes, and minimum above maximum each give
    // an empty string.
    QCOMPARE(PasswordGenerator::generate(10, 10, false, false, false, false), QString());
    QCOMPARE(PasswordGenerator::generate(3, 3, true, true, true, true), QString());
    QCOMPARE(PasswordGenerator::generate(12, 11, true, false, false, false), QString());
}

QTEST_GUILESS_MAIN(TestPasswordGenerator)
#include "tst_PasswordGenerator.moc"
