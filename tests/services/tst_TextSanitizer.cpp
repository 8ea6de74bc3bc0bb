#include <QTest>

#include "services/TextSanitizer.h"

class TestTextSanitizer : public QObject
{
    Q_OBJECT

private slots:
    void removesOnlyTheImageSeparators_data();
    void removesOnlyTheImageSeparators();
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

QTEST_MAIN(TestTextSanitizer)
#include "tst_TextSanitizer.moc"
