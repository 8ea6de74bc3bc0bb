// French typography of every French text the user reads: the translations of both
// catalogues, the French help pages and the French documents of the terms page. One way of writing throughout: a no-break space
// (U+00A0) before ':' and '%' and inside « », a narrow no-break space (U+202F) before
// ';', '?' and '!'. An ordinary space there lets a line break strand the sign at the
// start of a line; a missing one is a typing slip. Markup, code, URLs and placeholders
// are not prose and are left out.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{
    // Each rule compares code points exactly, so a U+202F where U+00A0 is due, or the reverse, is
    // reported just like an ordinary space.
    const QChar NO_BREAK_SPACE(0x00A0);
    const QChar NARROW_NO_BREAK_SPACE(0x202F);

    // Elements whose content is code or machine text, not prose.
    const QRegularExpression NOT_PROSE_ELEMENT("<(code|kbd|pre|samp|tt|script|style)\\b[^>]*>.*?</\\1\\s*>",
                                               QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Lazy, so each comment ends at its first "-->"; DotMatchesEverything lets it span lines.
    const QRegularExpression COMMENT("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption);
    // A '<' opens a tag only when a letter, '/', '!' or '?' follows it, so prose such as "a < b"
    // keeps its '<' as text.
    const QRegularExpression TAG("<[a-zA-Z/!?][^>]*>");
    // Group 1 is the name between '&' and ';', such as "nbsp", "#171" or "#xA0", and is what
    // decodeEntity receives.
    const QRegularExpression ENTITY("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);");
    // Decides in catalogue() whether a translation is read as markup; unlike TAG it does not
    // accept "<?", and a bare '&' never makes a text markup, so an accelerator such as "&Quitter"
    // stays plain text.
    const QRegularExpression MARKUP("<[a-zA-Z/!]");
    // A URL runs up to a space, an angle bracket, a double quote or a guillemet, so a link quoted
    // in « » leaves the closing sign outside; the scheme's ':' and any '?', ';', '!' or '%' of the
    // query fall inside and are neutralised.
    const QRegularExpression URL("\\b(?:https?|ftp|file|mailto):[^\\s<>\"«»]+|\\bwww\\.[^\\s<>\"«»]+");
    // Qt's arguments (%1, %L1, %n) and the progress bar's fields (%p, %v, %m).
    const QRegularExpression PLACEHOLDER("%L?[0-9]{1,2}|%[npvm]");

    // One character of the prose and where it stands in the original text.
    struct ProseCharacter
    {
        QChar character;
        // Index into the original text, pointing at the '&' for a decoded entity; it drives the
        // line number and the excerpt of a report.
        int offset;
    };

    // Turns an entity name into one character: "#x" is read as hexadecimal, '#' alone as decimal,
    // anything else from the table; "#xA0" and "#160" both give U+00A0.
    QChar decodeEntity(const QString &name)
    {
        // Tested before the plain '#' case, since a hexadecimal name also starts with '#'; "#X" is
        // accepted too.
        if (name.startsWith("#x", Qt::CaseInsensitive))
            return QChar(name.mid(2).toUInt(nullptr, 16));
        if (name.startsWith('#'))
            return QChar(name.mid(1).toUInt());
        static const QHash<QString, QChar> named = {{"nbsp", NO_BREAK_SPACE},
                                                    {"amp", '&'},
                                                    {"lt", '<'},
                                                    {"gt", '>'},
                                                    {"quot", '"'},
                                                    {"apos", '\''},
                                                    {"laquo", QChar(0x00AB)},
                                                    {"raquo", QChar(0x00BB)},
                                                    {"hellip", QChar(0x2026)},
                                                    {"copy", QChar(0x00A9)}};
        // An unknown name becomes the letter 'x', so it counts as a word character and never as a
        // space.
        return named.value(name, QChar('x'));
    }

    // The text as the reader sees it: without markup and comments, entities decoded,
    // URLs and placeholders turned into neutral letters and digits.
    QList<ProseCharacter> prose(const QString &text, bool isMarkup)
    {
        // One entry per readable character, each keeping its offset, so faults found on this list
        // map back to the original text.
        QList<ProseCharacter> characters;
        int position = 0;
        while (position < text.size())
        {
            // Only '<' and '&' can open markup or an entity; in plain text every character, '&'
            // included, is kept as it is.
            if (isMarkup && (text[position] == '<' || text[position] == '&'))
            {
                bool isSkipped = false;
                // Order matters: a code or style element is dropped with its content before TAG
                // could remove only its tags, and COMMENT comes before TAG so a comment holding
                // '>' is not cut short.
                for (const QRegularExpression *expression : {&NOT_PROSE_ELEMENT, &COMMENT, &TAG})
                {
                    const QRegularExpressionMatch match =
                        expression->match(text, position, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                    if (!match.hasMatch())
                        continue;
                    position = match.capturedEnd();
                    isSkipped = true;
                    break;
                }
                // Skipped markup yields no character, so what stands on either side becomes
                // adjacent: "<i>Oui</i>?" gives "Oui?".
                if (isSkipped)
                    continue;
                // A '<' or '&' that opens neither markup nor an entity falls through and is kept,
                // as in "R&D".
                const QRegularExpressionMatch entity =
                    ENTITY.match(text, position, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
                if (entity.hasMatch())
                {
                    characters.append({decodeEntity(entity.captured(1)), position});
                    position = entity.capturedEnd();
                    continue;
                }
            }
            characters.append({text[position], position});
            position++;
        }

        // plain mirrors characters one to one, so a match index in plain indexes characters
        // directly.
        QString plain;
        for (const ProseCharacter &character : characters)
            plain.append(character.character);
        // URLs become runs of 'u' and placeholders runs of '0' of the same length, so offsets stay
        // and the marks inside them vanish; "%1%" turns into "00%", a number followed by its sign.
        for (const auto &[expression, neutral] : {std::pair{&URL, QChar('u')}, std::pair{&PLACEHOLDER, QChar('0')}})
        {
            QRegularExpressionMatchIterator matches = expression->globalMatch(plain);
            while (matches.hasNext())
            {
                const QRegularExpressionMatch match = matches.next();
                for (int index = match.capturedStart(); index < match.capturedEnd(); index++)
                {
                    characters[index].character = neutral;
                    // Updating plain as well means a '%' inside a URL, already turned into 'u',
                    // cannot be taken for a placeholder in the second pass.
                    plain[index] = neutral;
                }
            }
        }
        return characters;
    }

    // Names a space by its code point, "U+0020" for an ordinary space, and gives "none" for a
    // letter, a sign or the null character found at either end of the text.
    QString characterName(QChar character)
    {
        if (character.isSpace())
            return QString("U+%1").arg(character.unicode(), 4, 16, QChar('0')).toUpper();
        return "none";
    }

    struct Fault
    {
        // Offset into the original text; description alone is what rules() compares.
        int offset;
        QString description;
    };

    // The space that must stand between the mark at index and what precedes it, or a
    // null character when the mark is not used as punctuation there.
    QChar spaceBefore(const QList<ProseCharacter> &characters, int index)
    {
        const QChar mark = characters[index].character;
        // previous and next are null at the two ends of the text.
        const QChar previous = index > 0 ? characters[index - 1].character : QChar();
        const QChar next = index + 1 < characters.size() ? characters[index + 1].character : QChar();
        // The closing guillemet needs a no-break space in every position, ahead of the glue and
        // quoting exceptions below, so "x»" is a fault even at the end of a text.
        if (mark == QChar(0x00BB))
            return NO_BREAK_SPACE;
        if (mark == '%')
        {
            // A percentage: a number, or a placeholder standing for one, then the sign.
            const QChar beforeSpace = index > 1 ? characters[index - 2].character : QChar();
            // "13 %": previous is a space and the character before it is the digit '3', so U+00A0
            // is expected and the ordinary space is a fault; in "(%)" no digit precedes, so no
            // rule applies.
            return previous.isDigit() || (previous.isSpace() && beforeSpace.isDigit()) ? NO_BREAK_SPACE : QChar();
        }
        // A mark glued to the following word is not punctuation ("a:b", "C:\", "?page=").
        if (next.isLetterOrNumber() || next == '/' || next == '\\')
            return QChar();
        // The sign itself named or quoted: "(;)", "?!" (the first sign carries the space).
        if (previous.isNull() || previous == '(' || previous == '[' || QString("?!;:").contains(previous))
            return QChar();
        // Only ':', ';', '?' and '!' reach this point, since '»' and '%' returned above.
        return mark == ':' ? NO_BREAK_SPACE : NARROW_NO_BREAK_SPACE;
    }

    QList<Fault> typographyFaults(const QString &text, bool isMarkup)
    {
        QList<Fault> faults;
        const QList<ProseCharacter> characters = prose(text, isMarkup);
        for (int index = 0; index < characters.size(); index++)
        {
            const QChar mark = characters[index].character;
            // The opening guillemet is checked for the space after it and never goes through
            // spaceBefore.
            if (mark == QChar(0x00AB))
            {
                // At the end of the text next is null, which is reported as "found none".
                const QChar next = index + 1 < characters.size() ? characters[index + 1].character : QChar();
                if (next != NO_BREAK_SPACE)
                    faults.append({characters[index].offset, QString("U+00A0 expected after '«', found %1").arg(characterName(next))});
                continue;
            }
            if (!QString(":;?!%").contains(mark) && mark != QChar(0x00BB))
                continue;
            const QChar expected = spaceBefore(characters, index);
            const QChar previous = index > 0 ? characters[index - 1].character : QChar();
            // "Nom : oui": ':' expects U+00A0, finds U+0020 and is reported; a mark with no rule,
            // or already preceded by the exact space, is passed.
            if (expected.isNull() || previous == expected)
                continue;
            // The fault carries the mark's own offset, so its excerpt ends ten characters past the
            // mark.
            faults.append({characters[index].offset, QString("%1 expected before '%2', found %3").arg(characterName(expected), mark, characterName(previous))});
        }
        return faults;
    }

    QString readUtf8(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened and bytes that are not valid UTF-8 both give an empty
        // string, which documents() reports as unreadable.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(file.readAll());
        return decoder.hasError() ? QString() : text;
    }

    QString excerpt(const QString &text, int offset)
    {
        // Up to thirty characters before the offset and ten from it: offset 5 gives start 0 and a
        // length of 15. Newlines become spaces so each fault stays on one report line.
        const int start = qMax(0, offset - 30);
        return text.mid(start, offset - start + 10).replace('\n', ' ');
    }

    int lineOf(const QString &text, int offset)
    {
        // One-based: the newlines before the offset, plus one.
        return text.left(offset).count('\n') + 1;
    }

    QStringList describe(const QString &text, const QList<Fault> &faults, int firstLine)
    {
        QStringList descriptions;
        for (const Fault &fault : faults)
            descriptions.append(
                QString("line %1: %2 in \"%3\"").arg(firstLine + lineOf(text, fault.offset) - 1).arg(fault.description, excerpt(text, fault.offset)));
        return descriptions;
    }

    // Every French translation of a catalogue, numerus forms apart, with its line.
    QList<std::pair<int, QString>> translations(const QString &path)
    {
        QList<std::pair<int, QString>> texts;
        QFile file(path);
        // A catalogue that cannot be opened gives an empty list, which catalogue() rejects by its
        // count.
        if (!file.open(QIODevice::ReadOnly))
            return texts;
        QXmlStreamReader reader(&file);
        while (!reader.atEnd())
        {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const bool isTranslation = reader.name() == QLatin1String("translation");
            // Vanished translations are no longer shown to the user.
            if (isTranslation && reader.attributes().value("type") == QLatin1String("vanished"))
                continue;
            // A plural translation has no text of its own; each of its numerusform children is
            // read as a separate text below.
            if (isTranslation && reader.attributes().value("numerus") == QLatin1String("yes"))
                continue;
            if (!isTranslation && reader.name() != QLatin1String("numerusform"))
                continue;
            // Taken before readElementText, which moves the reader past the end tag; the text
            // comes back with the .ts file's XML entities decoded, so markup inside a translation
            // arrives as real '<'.
            const int line = int(reader.lineNumber());
            texts.append({line, reader.readElementText()});
        }
        // The parse error joins the texts; its colon directly after a word always draws a fault,
        // so catalogue() fails and shows the error in the excerpt.
        if (reader.hasError())
            texts.append({int(reader.lineNumber()), "unreadable catalogue: " + reader.errorString()});
        return texts;
    }
}

class TestFrenchTypography : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void catalogue_data();
    void catalogue();
    void documents_data();
    void documents();
};

// Each row lists the expected descriptions in the order their marks appear in the text.
void TestFrenchTypography::rules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isMarkup");
    QTest::addColumn<QStringList>("expectedFaults");

    const QString nbsp(NO_BREAK_SPACE);
    const QString narrow(NARROW_NO_BREAK_SPACE);
    // Every sign with its right space; "%1" becomes "00", so the U+00A0 before the following '%'
    // is exactly what a percentage needs.
    QTest::newRow("right spaces") << "Nom" + nbsp + ": %1" + nbsp + "%, vraiment" + narrow + "? Oui" + narrow + "! «" + nbsp + "x" + nbsp + "»" + narrow + ";"
                                  << false << QStringList{};
    QTest::newRow("ordinary spaces") << "Nom : oui ? non ! « x » ; 13 %" << false
                                     << QStringList{"U+00A0 expected before ':', found U+0020", "U+202F expected before '?', found U+0020",
                                                    "U+202F expected before '!', found U+0020", "U+00A0 expected after '«', found U+0020",
                                                    "U+00A0 expected before '»', found U+0020", "U+202F expected before ';', found U+0020",
                                                    "U+00A0 expected before '%', found U+0020"};
    // "%1%" becomes "00%", a digit directly before the sign with nothing between.
    QTest::newRow("missing spaces") << "Nom: oui? non! «x»; %1%" << false
                                    << QStringList{"U+00A0 expected before ':', found none", "U+202F expected before '?', found none",
                                                   "U+202F expected before '!', found none", "U+00A0 expected after '«', found none",
                                                   "U+00A0 expected before '»', found none", "U+202F expected before ';', found none",
                                                   "U+00A0 expected before '%', found none"};
    // Each sign wants its own kind of no-break space; the other kind counts as a fault.
    QTest::newRow("one way only") << "Nom" + narrow + ": oui" + nbsp + "?" << false
                                  << QStringList{"U+00A0 expected before ':', found U+202F", "U+202F expected before '?', found U+00A0"};
    // Only the last colon is punctuation: the time's colons and "C:" are glued to what follows,
    // the URL is neutralised, "(;)" and "(%)" follow a parenthesis, and "20" U+00A0 "%" is right.
    QTest::newRow("not punctuation") << "Ctrl+L, 09:23:02, C:\\Temp, https://a.fr/?p=1;q=2!, (;), (%), 20" + nbsp + "% : non" << false
                                     << QStringList{"U+00A0 expected before ':', found U+0020"};
    // In plain text '&' is kept as a character and "%1" and "%2" become digits, so only the
    // correctly spaced colon is checked.
    QTest::newRow("accelerator and placeholder") << "&Quitter %1" + nbsp + ": %2" << false << QStringList{};
    // The attribute's colon and semicolon, the link's '?' and the colon inside the code element
    // all vanish with the markup.
    QTest::newRow("markup left out") << "<p style=\"font-weight:600;\"><a href=\"index.php?page=faq&amp;lang=fr\">FAQ</a> <code>a : b</code></p>" << true
                                     << QStringList{};
    // Tags and the comment are removed, so "Attention :" keeps its ordinary space and '?' lands
    // right after "Oui"; the "&nbsp;" entities decode to the spaces that satisfy the colon and the
    // guillemets.
    QTest::newRow("markup around the text") << "<b>Attention :</b> <!-- x : y --> la&nbsp;: <i>Oui</i>? &laquo;&nbsp;x&nbsp;&raquo;" << true
                                            << QStringList{"U+00A0 expected before ':', found U+0020", "U+202F expected before '?', found none"};
}

void TestFrenchTypography::rules()
{
    QFETCH(QString, text);
    QFETCH(bool, isMarkup);
    QFETCH(QStringList, expectedFaults);

    QStringList faults;
    for (const Fault &fault : typographyFaults(text, isMarkup))
        faults.append(fault.description);
    // Only the descriptions are compared, in order; offsets are not.
    QCOMPARE(faults, expectedFaults);
}

void TestFrenchTypography::catalogue_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("Pelmora") << PROJECT_SOURCE_DIR "/pelmora/resources/Translations/fr.ts";
    QTest::newRow("Pagewell") << PROJECT_SOURCE_DIR "/pagewell/resources/Translations/fr.ts";
}

void TestFrenchTypography::catalogue()
{
    QFETCH(QString, path);

    const QList<std::pair<int, QString>> texts = translations(path);
    // More than five texts must be read, so a missing catalogue, which gives none, fails here
    // instead of passing with nothing checked.
    QVERIFY2(texts.size() > 5, qPrintable("no translation read from " + path));
    QStringList faults;
    for (const auto &[line, text] : texts)
        faults += describe(text, typographyFaults(text, MARKUP.match(text).hasMatch()), line);
    // All faults of the catalogue are gathered first, so one run lists every one of them.
    QVERIFY2(faults.isEmpty(), qPrintable(path + ":\n" + faults.join('\n')));
}

void TestFrenchTypography::documents_data()
{
    QTest::addColumn<QString>("path");

    const QDir helpPages(PROJECT_SOURCE_DIR "/pagewell/resources/fr");
    const QStringList pages = helpPages.entryList({"*.html"}, QDir::Files, QDir::Name);
    // At least sixteen pages must be found, so a moved directory cannot pass with no rows at all.
    QVERIFY(pages.size() >= 16);
    for (const QString &page : pages)
        QTest::newRow(qPrintable("help " + page)) << helpPages.filePath(page);
    // The agreement, the terms and the news come from the other program's resources.
    for (const char *document : {"Licenses/End_User_License_Agreement_fr.html", "Licenses/Terms_Of_Service_fr.html", "News/News_fr.html"})
        QTest::newRow(document) << PROJECT_SOURCE_DIR "/pelmora/resources/" + QString(document);
}

void TestFrenchTypography::documents()
{
    QFETCH(QString, path);

    const QString text = readUtf8(path);
    // An empty result covers a missing file, invalid UTF-8 and an empty file alike.
    QVERIFY2(!text.isEmpty(), qPrintable("unreadable document " + path));
    const QStringList faults = describe(text, typographyFaults(text, true), 1);
    QVERIFY2(faults.isEmpty(), qPrintable(QString("%1: %2 faults\n%3").arg(path).arg(faults.size()).arg(faults.join('\n'))));
}

QTEST_GUILESS_MAIN(TestFrenchTypography)
#include "tst_FrenchTypography.moc"
