#include <QTest>

#include "services/TextSanitizer.h"

class TestTextSanitizer : public QObject
{
    Q_OBJECT

private slots:
    void removesOnlyTheImageSeparators_data();
    void removesOnlyTheImageSeparators();
    void displayTextDefusesControlAndDirectionCharacters_data();
    void displayTextDefusesControlAndDirectionCharacters();
};

void TestTextSanitizer::removesOnlyTheImageSeparators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("all three, everywhere") << QString::fromUtf8("\0a\3b\4c\0\0", 8) << "abc";
    QTest::newRow("only separators") << QString::fromUtf8("\3\4\0", 3) << "";
    QTest::newRow("other control characters stay") << QString::fromUtf8("\1\2\5\t\r\n\x1f", 7) << QString::fromUtf8("\1\2\5\t\r\n\x1f", 7);
    QTest::newRow("multibyte text unchanged") << QString::fromUtf8("p\xC3\xA4ss \xF0\x9F\x94\x91 \xE2\x82\xAC")
                                              << QString::fromUtf8("p\xC3\xA4ss \xF0\x9F\x94\x91 \xE2\x82\xAC");
}

void TestTextSanitizer::removesOnlyTheImageSeparators()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedText);

    QCOMPARE(TextSanitizer::removeReservedCharacters(text), expectedText);
}

void TestTextSanitizer::displayTextDefusesControlAndDirectionCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");

    // The replacement character itself, not the product's constant: a placeholder that
    // is itself a control or direction character must fail here.
    const QString placeholder = QStringLiteral(u"\uFFFD");
    // Every C0 control, DEL and every C1 control, one by one.
    QString controls;
    for (char16_t code = 0; code < 0xA0; code++)
    {
        if (code < 0x20 || code >= 0x7F)
            controls.append(QChar(code));
    }
    QTest::newRow("C0, DEL and C1 controls") << controls << placeholder.repeated(controls.size());
    QTest::newRow("marks") << QString::fromUtf8("a\u200Eb\u200Fc\u061Cd") << "a" + placeholder + "b" + placeholder + "c" + placeholder + "d";
    QTest::newRow("embeddings, overrides and their pop") << QString::fromUtf8("\u202A\u202B\u202C\u202D\u202E") << placeholder.repeated(5);
    QTest::newRow("isolates and their pop") << QString::fromUtf8("\u2066\u2067\u2068\u2069") << placeholder.repeated(4);
    QTest::newRow("line and paragraph separators") << QString::fromUtf8("a\u2028b\u2029") << "a" + placeholder + "b" + placeholder;
    // Neighbours of the replaced ranges, right-to-left letters, a joined emoji (the joiner
    // is a format character but no direction control), a non-breaking space, an accent.
    const QString ordinary =
        QString::fromUtf8(" ~\u00A0\u00E9e\u0301 \u05E9\u05DC\u05D5\u05DD \u0639\u0645\u0644 \U0001F468\u200D\U0001F4BB \u2027\u202F\u2065\u206A");
    QTest::newRow("ordinary text unchanged") << ordinary << ordinary;
    QTest::newRow("empty") << QString() << QString();
}

void TestTextSanitizer::displayTextDefusesControlAndDirectionCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedText);

    QCOMPARE(TextSanitizer::toDisplayText(text), expectedText);
}

QTEST_MAIN(TestTextSanitizer)
#include "tst_TextSanitizer.moc"
