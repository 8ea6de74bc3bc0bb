/*
 * Tests the encryption of a full device memory image with format version 1: round trips, different
 * output for each run, wrong passwords, a bit flipped in each region, unsupported format versions,
 * and byte-for-byte agreement with a fixture made by a separate implementation. The offsets below
 * give the encrypted layout: outer salt from 0, outer nonce from 32, inner salt and IV from 44,
 * then the payload and the check value up to the end. Only the first PAYLOAD_SIZE plain bytes
 * travel through the encryption. After decryption the next 32 bytes hold a SHA-256 of the inner
 * salt and IV, and bytes from UNCARRIED_OFFSET on keep whatever the buffer held.
 * CryptographyTestAccess lets matchesIndependentImplementation replace the random source with a
 * fixed one.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

#include "CryptographyTestAccess.h"
#include "services/Cryptography.h"
#include "services/Device.h"

namespace
{
    constexpr int MEMORY_SIZE = Device::MEMORY_SIZE;
    // Equal to getPayloadSize(1), as otherFormatVersions_data checks.
    constexpr int PAYLOAD_SIZE = 130948;
    // Offsets in an encrypted version-1 image.
    constexpr int OUTER_NONCE_OFFSET = 32;
    constexpr int OUTER_LAYER_OFFSET = 44;
    // 44 + 48 = 92, so CHECK_VALUE_OFFSET is 92 + 130948 = 131040.
    constexpr int PAYLOAD_OFFSET = OUTER_LAYER_OFFSET + 48;
    constexpr int CHECK_VALUE_OFFSET = PAYLOAD_OFFSET + PAYLOAD_SIZE;
    // Bytes of the plain image that the format does not carry start here.
    constexpr int UNCARRIED_OFFSET = PAYLOAD_SIZE + 32;
    // How many draws one version-1 encryption takes from the random source, compared with the
    // fixed source's counter.
    constexpr int RANDOM_BYTES_COUNT = 92;

    // The plain image, password and random values of make_crypto_fixture.py.
    const QString FIXTURE_PASSWORD = QString::fromUtf8("Fixture pass \u00e9\u20ac\U0001d11e 42");

    // Payload bytes follow a formula, so a misplaced byte shows, and the rest is 0xEE. For
    // example, index 1 gives 151, and index 256 gives (38656 ^ 1) & 0xFF = 1.
    QByteArray makePlainImage()
    {
        QByteArray image(MEMORY_SIZE, '\xEE');
        for (int index = 0; index < PAYLOAD_SIZE; index++)
            image[index] = static_cast<char>(((index * 151) ^ (index >> 8)) & 0xFF);
        return image;
    }

    // Draw number index of the fixed source: (index + 1) times a constant, with 32-bit wraparound,
    // so that the fixture's generator can produce the same values.
    quint32 fixtureRandomValue(int index)
    {
        return 0x9E3779B9u * static_cast<quint32>(index + 1);
    }

    unsigned char *bytes(QByteArray &image)
    {
        return reinterpret_cast<unsigned char *>(image.data());
    }

    // Encrypts a copy with version 1 and aborts the program on any nonzero result, so callers need
    // no check.
    QByteArray encrypted(const QByteArray &plainImage, const QString &password)
    {
        QByteArray image = plainImage;
        if (Cryptography::encrypt(password, 1, bytes(image)) != 0)
            qFatal("encryption failed");
        return image;
    }

    QByteArray readFixture()
    {
        QFile file(QStringLiteral(TEST_DATA_DIR "/crypto_version1.bin"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot open the encryption fixture");
        return file.readAll();
    }
}

class TestCryptography : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void twoEncryptionsDifferAndBothDecrypt();
    void wrongPasswordDestroysOnlyTheBufferGiven();
    void alteredImage_data();
    void alteredImage();
    void otherFormatVersions_data();
    void otherFormatVersions();
    void matchesIndependentImplementation();
};

void TestCryptography::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << QStringLiteral("correct horse battery staple");
    QTest::newRow("empty") << QString();
    QTest::newRow("non-ascii and surrogate pair") << QString::fromUtf8("p\u00e4ss \u6f22\u5b57 \U0001f511");
}

void TestCryptography::roundTrip()
{
    QFETCH(QString, password);
    const QByteArray plainImage = makePlainImage();
    QByteArray image = encrypted(plainImage, password);
    // The payload must no longer be readable as plain bytes.
    QVERIFY(image.left(PAYLOAD_SIZE) != plainImage.left(PAYLOAD_SIZE));
    // Kept so that the step after decryption can show these bytes are left as they were.
    const QByteArray encryptedTail = image.mid(UNCARRIED_OFFSET);

    QCOMPARE(Cryptography::decrypt(password, 1, bytes(image)), 0);
    QCOMPARE(image.left(PAYLOAD_SIZE), plainImage.left(PAYLOAD_SIZE));
    // What the format does not carry stays as the encrypted image had it.
    QCOMPARE(image.mid(UNCARRIED_OFFSET), encryptedTail);
}

void TestCryptography::twoEncryptionsDifferAndBothDecrypt()
{
    const QString password = QStringLiteral("same password");
    const QByteArray plainImage = makePlainImage();
    QByteArray first = encrypted(plainImage, password);
    QByteArray second = encrypted(plainImage, password);

    // The first 32 bytes are the outer salt, drawn anew for each encryption.
    QVERIFY(first.left(OUTER_NONCE_OFFSET) != second.left(OUTER_NONCE_OFFSET));
    QVERIFY(first.mid(OUTER_NONCE_OFFSET, 12) != second.mid(OUTER_NONCE_OFFSET, 12));
    QVERIFY(first.mid(PAYLOAD_OFFSET, PAYLOAD_SIZE) != second.mid(PAYLOAD_OFFSET, PAYLOAD_SIZE));

    QCOMPARE(Cryptography::decrypt(password, 1, bytes(first)), 0);
    QCOMPARE(Cryptography::decrypt(password, 1, bytes(second)), 0);
    QCOMPARE(first.left(PAYLOAD_SIZE), plainImage.left(PAYLOAD_SIZE));
    QCOMPARE(second.left(PAYLOAD_SIZE), plainImage.left(PAYLOAD_SIZE));
}

void TestCryptography::wrongPasswordDestroysOnlyTheBufferGiven()
{
    const QString password = QStringLiteral("Secret-1");
    const QByteArray plainImage = makePlainImage();
    QByteArray image = encrypted(plainImage, password);
    const QByteArray original = image;

    // Wrong passwords differ from the right one by case, by a trailing space, or by being empty.
    for (const QString &wrongPassword : {QStringLiteral("secret-1"), QStringLiteral("Secret-1 "), QString()})
    {
        QByteArray copy = image;
        // Result 1 means the password was refused; the buffer is still overwritten up to
        // UNCARRIED_OFFSET without giving back the plain payload.
        QCOMPARE(Cryptography::decrypt(wrongPassword, 1, bytes(copy)), 1);
        QVERIFY(copy.left(UNCARRIED_OFFSET) != original.left(UNCARRIED_OFFSET));
        QVERIFY(copy.left(PAYLOAD_SIZE) != plainImage.left(PAYLOAD_SIZE));
        QCOMPARE(copy.mid(UNCARRIED_OFFSET), original.mid(UNCARRIED_OFFSET));
    }

    // Only the copies were garbled, so the original still decrypts.
    QCOMPARE(image, original);
    QCOMPARE(Cryptography::decrypt(password, 1, bytes(image)), 0);
    QCOMPARE(image.left(PAYLOAD_SIZE), plainImage.left(PAYLOAD_SIZE));
}

void TestCryptography::alteredImage_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expectedResult");
    // A flipped payload byte goes unnoticed (result 0), while a flip in the salts, nonce, IV or
    // check value makes decrypt return 1.
    QTest::newRow("first payload byte") << PAYLOAD_OFFSET << 0;
    QTest::newRow("last payload byte") << CHECK_VALUE_OFFSET - 1 << 0;
    QTest::newRow("outer salt, first byte") << 0 << 1;
    QTest::newRow("outer salt, last byte") << OUTER_NONCE_OFFSET - 1 << 1;
    QTest::newRow("outer nonce, first byte") << OUTER_NONCE_OFFSET << 1;
    QTest::newRow("outer nonce, last byte") << OUTER_LAYER_OFFSET - 1 << 1;
    QTest::newRow("inner salt") << OUTER_LAYER_OFFSET << 1;
    QTest::newRow("inner IV, last byte") << PAYLOAD_OFFSET - 1 << 1;
    QTest::newRow("check value, first byte") << CHECK_VALUE_OFFSET << 1;
    QTest::newRow("check value, last byte") << MEMORY_SIZE - 1 << 1;
}

void TestCryptography::alteredImage()
{
    QFETCH(int, offset);
    QFETCH(int, expectedResult);
    const QString password = QStringLiteral("tamper");
    const QByteArray plainImage = makePlainImage();
    QByteArray image = encrypted(plainImage, password);

    // XOR with 0x40 flips a single bit.
    image[offset] = static_cast<char>(image.at(offset) ^ 0x40);
    QCOMPARE(Cryptography::decrypt(password, 1, bytes(image)), expectedResult);
    if (expectedResult != 0)
        return;

    // Both layers are stream modes: the flipped bit comes out at the same place of the payload.
    const int payloadIndex = offset - PAYLOAD_OFFSET;
    QCOMPARE(static_cast<unsigned char>(image.at(payloadIndex)), static_cast<unsigned char>(plainImage.at(payloadIndex) ^ 0x40));
    image[payloadIndex] = plainImage.at(payloadIndex);
    QCOMPARE(image.left(PAYLOAD_SIZE), plainImage.left(PAYLOAD_SIZE));
}

void TestCryptography::otherFormatVersions_data()
{
    QTest::addColumn<int>("formatVersion");
    QTest::addColumn<int>("payloadSize");
    QTest::addColumn<int>("encryptResult");
    QTest::addColumn<int>("decryptResult");
    // Versions 0 and 2 report a payload size, but encrypt returns -1 and decrypt returns 1;
    // versions 3 and -1 give -1 everywhere.
    QTest::newRow("0") << 0 << 131052 << -1 << 1;
    QTest::newRow("1") << 1 << 130948 << 0 << 0;
    QTest::newRow("2") << 2 << 130964 << -1 << 1;
    QTest::newRow("3") << 3 << -1 << -1 << -1;
    QTest::newRow("-1") << -1 << -1 << -1 << -1;
}

void TestCryptography::otherFormatVersions()
{
    QFETCH(int, formatVersion);
    QFETCH(int, payloadSize);
    QFETCH(int, encryptResult);
    QFETCH(int, decryptResult);
    QCOMPARE(Cryptography::getPayloadSize(formatVersion), payloadSize);
    // Version 1 works, and the slots above cover it.
    if (formatVersion == 1)
        return;

    // A format that cannot work leaves the image as it was, plain or encrypted.
    const QString password = QStringLiteral("versions");
    const QByteArray plainImage = makePlainImage();
    QByteArray image = plainImage;
    QCOMPARE(Cryptography::encrypt(password, formatVersion, bytes(image)), encryptResult);
    QCOMPARE(image, plainImage);

    const QByteArray encryptedImage = encrypted(plainImage, password);
    image = encryptedImage;
    QCOMPARE(Cryptography::decrypt(password, formatVersion, bytes(image)), decryptResult);
    QCOMPARE(image, encryptedImage);
}

// The fixture was made by make_crypto_fixture.py with another implementation of every
// primitive, from the same plain image, password and random values.
void TestCryptography::matchesIndependentImplementation()
{
    const QByteArray fixture = readFixture();
    QCOMPARE(fixture.size(), MEMORY_SIZE);
    const QByteArray plainImage = makePlainImage();

    QByteArray image = plainImage;
    int drawsCount = 0;
    // Counts the draws so the number can be checked; the count is reset to 0 before the second
    // encryption so that it gets the same values.
    const CryptographyTestAccess::RandomSource fixedSource = [&drawsCount]() { return fixtureRandomValue(drawsCount++); };
    QCOMPARE(CryptographyTestAccess::encrypt(FIXTURE_PASSWORD, 1, bytes(image), fixedSource), 0);
    QCOMPARE(drawsCount, RANDOM_BYTES_COUNT);
    QCOMPARE(image, fixture);

    // The low bytes of the first 48 draws are expected to be the inner salt and IV, whose hash
    // follows the payload after decryption.
    QByteArray innerSaltAndInitializationVector;
    for (int index = 0; index < 48; index++)
        innerSaltAndInitializationVector.append(static_cast<char>(fixtureRandomValue(index) & 0xFF));
    image = fixture;
    QCOMPARE(Cryptography::decrypt(FIXTURE_PASSWORD, 1, bytes(image)), 0);
    QCOMPARE(image.left(PAYLOAD_SIZE), plainImage.left(PAYLOAD_SIZE));
    QCOMPARE(image.mid(PAYLOAD_SIZE, 32), QCryptographicHash::hash(innerSaltAndInitializationVector, QCryptographicHash::Sha256));

    // The bytes the format does not carry have no influence on the encrypted image.
    image = plainImage;
    // Overwrites everything from UNCARRIED_OFFSET to the end with 0x11 before encrypting again.
    image.replace(UNCARRIED_OFFSET, MEMORY_SIZE - UNCARRIED_OFFSET, QByteArray(MEMORY_SIZE - UNCARRIED_OFFSET, '\x11'));
    drawsCount = 0;
    QCOMPARE(CryptographyTestAccess::encrypt(FIXTURE_PASSWORD, 1, bytes(image), fixedSource), 0);
    QCOMPARE(image, fixture);
}

QTEST_GUILESS_MAIN(TestCryptography)
#include "tst_Cryptography.moc"
