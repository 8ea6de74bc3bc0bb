// Wiping strings in place: a string's own characters are zeroed where they lie, and a
// string that shares them with another is only emptied, leaving the other one whole.

#include <QTest>

#include "services/SecureMemory.h"

class TestSecureMemory : public QObject
{
    Q_OBJECT

private slots:
    void wipeInPlaceZeroesOwnCharactersWhereTheyLie()
    {
        QString text = SecureMemory::ownedCopy(QStringLiteral("master pass 9"));
        const QChar *pointerCharacters = text.constData();
        const qsizetype size = text.size();

        SecureMemory::wipeInPlace(text);
        QVERIFY(text.isEmpty());
        // The zeroed buffer stays with the string, so it can still be read here.
        QCOMPARE(text.constData(), pointerCharacters);
        for (qsizetype index = 0; index < size; index++)
            QCOMPARE(pointerCharacters[index], QChar());

        // The string takes a new text as any other.
        text = QStringLiteral("next");
        QCOMPARE(text, QString("next"));
    }

    void sharedCharactersAreLeftToTheirOtherOwner()
    {
        const QString original = SecureMemory::ownedCopy(QStringLiteral("field text"));
        QString kept = original;
        SecureMemory::wipeInPlace(kept);
        QVERIFY(kept.isEmpty());
        QCOMPARE(original, QString("field text"));

        QString wiped = original;
        SecureMemory::wipe(wiped);
        QVERIFY(wiped.isEmpty());
        QCOMPARE(original, QString("field text"));
    }

    void ownedCopySharesNothing_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("text") << QStringLiteral("Source pass 1");
        QTest::newRow("empty") << QString("");
        QTest::newRow("null") << QString();
    }

    void ownedCopySharesNothing()
    {
        QFETCH(QString, text);

        const QByteArray textBytes = text.toUtf8();
        QString copy = SecureMemory::ownedCopy(text);
        QCOMPARE(copy, text);
        if (!text.isEmpty())
            QVERIFY(copy.constData() != text.constData());
        // Its wipe zeroes the copy alone.
        SecureMemory::wipeInPlace(copy);
        QVERIFY(copy.isEmpty());
        QCOMPARE(text.toUtf8(), textBytes);
    }
};

QTEST_MAIN(TestSecureMemory)
#include "tst_SecureMemory.moc"
