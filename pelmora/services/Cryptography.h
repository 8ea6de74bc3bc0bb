#ifndef CRYPTOGRAPHY_H
#define CRYPTOGRAPHY_H

#include <QString>
#include <cstddef>
#include <functional>

// Encryption of a whole memory image (Device::MEMORY_SIZE bytes, worked on in place)
// with the master password. An encrypted image carries no version mark: the caller
// names the format version. Only version 1 encrypts and decrypts; versions 0 and 2
// exist for the capacity table and never recognise an image.
// The work buffers are static: not reentrant, GUI thread only.
class Cryptography
{
    // Known-answer tests reproduce an image through the encrypt overload that takes a random source.
    friend class CryptographyTestAccess;

public:
    // The format that every save writes; reading tries the others too.
    static constexpr int WRITTEN_FORMAT_VERSION = 1;

    Cryptography() = delete;

    // 0: the image now holds the encrypted image; -1: failure (the image may be partly
    // changed and must not be written). Salts, IV and nonce come from a securely seeded
    // generator.
    static int encrypt(const QString &password, int formatVersion, unsigned char *pointerImage);
    // 0: the image now holds the plain image (payload, then check value); 1: the password
    // does not open this image in this format version; -1: failure of the cryptographic
    // library or unknown version. After 1 the image is destroyed: decrypt a copy.
    static int decrypt(const QString &password, int formatVersion, unsigned char *pointerImage);
    // Number of leading plain-image bytes that the format carries; -1 for an unknown version.
    static int getPayloadSize(int formatVersion);

private:
    // Gives one 32-bit random value per call; each random byte is the low 8 bits of one value.
    using RandomSource = std::function<quint32()>;

    // encrypt, drawing the random bytes from the given source, so that an image can be
    // reproduced exactly (known-answer checks).
    static int encrypt(const QString &password, int formatVersion, unsigned char *pointerImage, const RandomSource &randomSource);
    static int _encryptVersion0(const QString &password, unsigned char *pointerImage);
    static int _encryptVersion1(const QString &password, unsigned char *pointerImage, const RandomSource &randomSource);
    static int _encryptVersion2(const QString &password, unsigned char *pointerImage);
    static int _decryptVersion0(const QString &password, unsigned char *pointerImage);
    static int _decryptVersion1(const QString &password, unsigned char *pointerImage);
    static int _decryptVersion2(const QString &password, unsigned char *pointerImage);

    // PBKDF2-HMAC-SHA-256 over the password's UTF-8 bytes; 0 or -1.
    static int _deriveKey(const QString &password, const unsigned char *pointerSalt, std::size_t saltSize, unsigned int iterationsCount, std::size_t keySize,
                          unsigned char *pointerKey);
    static void _drawRandomBytes(const RandomSource &randomSource, unsigned char *pointerBytes, std::size_t count);
    static int _encryptInnerLayer(const QString &password, unsigned char *pointerImage, const RandomSource &randomSource, unsigned char *pointerKey,
                                  unsigned char *pointerSalt, unsigned char *pointerInitializationVector);
    static int _encryptOuterLayer(const QString &password, unsigned char *pointerImage, const RandomSource &randomSource, unsigned char *pointerKey,
                                  unsigned char *pointerSalt, unsigned char *pointerNonce);
    static int _decryptLayers(const QString &password, unsigned char *pointerImage, unsigned char *pointerKey, unsigned char *pointerDigest);
    static int _computeCheckValue(const unsigned char *pointerSaltAndInitializationVector, unsigned char *pointerDigest);
    static int _runGcm(int mode, const unsigned char *pointerKey, const unsigned char *pointerInitializationVector, const unsigned char *pointerInput,
                       unsigned char *pointerOutput, unsigned char *pointerTag);
};

#endif
