/*
 * Encrypts and decrypts a Device::MEMORY_SIZE-byte image in place, using two layers that are each
 * keyed by PBKDF2 from the password with a salt of their own. The public encrypt and decrypt pass
 * the format version on to a routine for that version. Version 1 first encrypts the payload and a
 * check value with AES-GCM into a static work buffer, then encrypts that buffer with ChaCha20 back
 * into the image. Decryption undoes the layers in reverse order and compares a SHA-256 of the
 * recovered inner salt and IV with the check value. The work buffer and key material are wiped
 * after each version-1 call.
 */
#include "Cryptography.h"

#include "Device.h"

#include "SecureMemory.h"
#include <QByteArray>
#include <QRandomGenerator64>
#include <QRandomGenerator>
#include <cstring>
#include <mbedtls/chacha20.h>
#include <mbedtls/gcm.h>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/sha256.h>

namespace
{
    // With the static_assert below this is 131072: 131028 + 32 + 12.
    constexpr std::size_t MEMORY_SIZE = Device::MEMORY_SIZE;

    constexpr std::size_t SALT_SIZE = 32;
    constexpr std::size_t INITIALIZATION_VECTOR_SIZE = 16;
    constexpr std::size_t NONCE_SIZE = 12;
    constexpr std::size_t KEY_SIZE = 32;
    constexpr std::size_t DIGEST_SIZE = 32;
    constexpr std::size_t TAG_SIZE = 4;
    // Used by both derivations, so one encryption or decryption runs PBKDF2 twice.
    constexpr unsigned int ITERATIONS_COUNT = 16384;

    // Version 1: outer salt and nonce, then ChaCha20 of the inner block; the inner block is
    // the inner salt and IV, then AES-GCM of the payload followed by its check value.
    constexpr std::size_t INNER_BLOCK_SIZE = MEMORY_SIZE - SALT_SIZE - NONCE_SIZE;
    // 48 bytes: the inner salt followed by the 16-byte IV.
    constexpr std::size_t INNER_HEADER_SIZE = SALT_SIZE + INITIALIZATION_VECTOR_SIZE;
    constexpr std::size_t INNER_PLAINTEXT_SIZE = INNER_BLOCK_SIZE - INNER_HEADER_SIZE;
    // The check value sits at image offset 130948 and ends at 130980.
    constexpr std::size_t PAYLOAD_SIZE_VERSION_1 = INNER_PLAINTEXT_SIZE - DIGEST_SIZE;
    static_assert(INNER_BLOCK_SIZE == 131028 && INNER_PLAINTEXT_SIZE == 130980 && PAYLOAD_SIZE_VERSION_1 == 130948, "format version 1 layout");

    constexpr int PAYLOAD_SIZE_VERSION_0 = 131052;
    constexpr int PAYLOAD_SIZE_VERSION_2 = 130964;

    // Static so that neither function needs a 128 KiB stack frame; wiped after every call.
    unsigned char encryptionWorkBuffer[MEMORY_SIZE];
    // Separate from the encryption buffer, so a decryption does not touch an encryption's
    // intermediate data.
    unsigned char decryptionWorkBuffer[MEMORY_SIZE];
}

int Cryptography::encrypt(const QString &password, int formatVersion, unsigned char *pointerImage)
{
    // A fresh generator for each call; the lambda captures it by reference, which holds because
    // the inner encrypt returns before the generator goes out of scope.
    QRandomGenerator randomGenerator = QRandomGenerator64::securelySeeded();
    return encrypt(password, formatVersion, pointerImage, [&randomGenerator]() { return randomGenerator.generate(); });
}

int Cryptography::encrypt(const QString &password, int formatVersion, unsigned char *pointerImage, const RandomSource &randomSource)
{
    // An unknown version returns -1 and leaves the image untouched.
    switch (formatVersion)
    {
        case 0:
            return _encryptVersion0(password, pointerImage);
        case 1:
            return _encryptVersion1(password, pointerImage, randomSource);
        case 2:
            return _encryptVersion2(password, pointerImage);
        default:
            return -1;
    }
}

int Cryptography::decrypt(const QString &password, int formatVersion, unsigned char *pointerImage)
{
    switch (formatVersion)
    {
        case 0:
            return _decryptVersion0(password, pointerImage);
        case 1:
            return _decryptVersion1(password, pointerImage);
        case 2:
            return _decryptVersion2(password, pointerImage);
        default:
            return -1;
    }
}

int Cryptography::getPayloadSize(int formatVersion)
{
    switch (formatVersion)
    {
        case 0:
            return PAYLOAD_SIZE_VERSION_0;
        case 1:
            return static_cast<int>(PAYLOAD_SIZE_VERSION_1);
        case 2:
            return PAYLOAD_SIZE_VERSION_2;
        default:
            return -1;
    }
}

int Cryptography::_encryptVersion0(const QString &, unsigned char *)
{
    return -1;
}

int Cryptography::_encryptVersion2(const QString &, unsigned char *)
{
    return -1;
}

int Cryptography::_decryptVersion0(const QString &, unsigned char *)
{
    return 1;
}

int Cryptography::_decryptVersion2(const QString &, unsigned char *)
{
    return 1;
}

int Cryptography::_encryptVersion1(const QString &password, unsigned char *pointerImage, const RandomSource &randomSource)
{
    // Reused by the outer layer: the salt and key are overwritten, and the IV buffer holds the
    // 12-byte nonce.
    unsigned char key[KEY_SIZE];
    unsigned char salt[SALT_SIZE];
    unsigned char initializationVector[INITIALIZATION_VECTOR_SIZE];

    // The outer layer runs only after the inner one succeeds, because it encrypts the work buffer
    // that the inner layer filled.
    int returnValue = _encryptInnerLayer(password, pointerImage, randomSource, key, salt, initializationVector);
    if (returnValue == 0)
        returnValue = _encryptOuterLayer(password, pointerImage, randomSource, key, salt, initializationVector);

    // Wiped on both success and failure.
    SecureMemory::wipe(encryptionWorkBuffer, sizeof(encryptionWorkBuffer));
    SecureMemory::wipe(key, sizeof(key));
    SecureMemory::wipe(salt, sizeof(salt));
    SecureMemory::wipe(initializationVector, sizeof(initializationVector));
    return returnValue;
}

// Inner salt and IV into the work buffer, the check value behind the payload, then the
// payload and check value encrypted behind the salt and IV.
int Cryptography::_encryptInnerLayer(const QString &password, unsigned char *pointerImage, const RandomSource &randomSource, unsigned char *pointerKey,
                                     unsigned char *pointerSalt, unsigned char *pointerInitializationVector)
{
    // Copied to the front of the work buffer so that decryption can recover it from the ChaCha20
    // output.
    _drawRandomBytes(randomSource, pointerSalt, SALT_SIZE);
    std::memcpy(encryptionWorkBuffer, pointerSalt, SALT_SIZE);
    if (_deriveKey(password, pointerSalt, SALT_SIZE, ITERATIONS_COUNT, KEY_SIZE, pointerKey) != 0)
        return -1;

    _drawRandomBytes(randomSource, pointerInitializationVector, INITIALIZATION_VECTOR_SIZE);
    std::memcpy(encryptionWorkBuffer + SALT_SIZE, pointerInitializationVector, INITIALIZATION_VECTOR_SIZE);
    // Writes the digest into the image at offset 130948, overwriting whatever was there. The
    // caller's payload must therefore end before that offset, and the digest is then encrypted
    // with the rest of the 130980 bytes.
    if (_computeCheckValue(encryptionWorkBuffer, pointerImage + PAYLOAD_SIZE_VERSION_1) != 0)
        return -1;

    // The tag is not part of the format: it lands on bytes that the outer salt overwrites.
    return _runGcm(MBEDTLS_GCM_ENCRYPT, pointerKey, pointerInitializationVector, pointerImage, encryptionWorkBuffer + INNER_HEADER_SIZE, pointerImage);
}

int Cryptography::_encryptOuterLayer(const QString &password, unsigned char *pointerImage, const RandomSource &randomSource, unsigned char *pointerKey,
                                     unsigned char *pointerSalt, unsigned char *pointerNonce)
{
    // A new salt, drawn after the inner salt has been stored in the work buffer.
    _drawRandomBytes(randomSource, pointerSalt, SALT_SIZE);
    // Image layout: outer salt at bytes 0–31, nonce at 32–43, and ciphertext from 44 to 131071 (44
    // + 131028 = 131072).
    std::memcpy(pointerImage, pointerSalt, SALT_SIZE);
    if (_deriveKey(password, pointerSalt, SALT_SIZE, ITERATIONS_COUNT, KEY_SIZE, pointerKey) != 0)
        return -1;

    _drawRandomBytes(randomSource, pointerNonce, NONCE_SIZE);
    std::memcpy(pointerImage + SALT_SIZE, pointerNonce, NONCE_SIZE);
    // Counter 0. The destination is the image, so the plain payload there is replaced by the
    // ciphertext.
    if (mbedtls_chacha20_crypt(pointerKey, pointerNonce, 0, INNER_BLOCK_SIZE, encryptionWorkBuffer, pointerImage + SALT_SIZE + NONCE_SIZE) != 0)
        return -1;
    return 0;
}

int Cryptography::_decryptVersion1(const QString &password, unsigned char *pointerImage)
{
    unsigned char key[KEY_SIZE];
    unsigned char digest[DIGEST_SIZE];

    int returnValue = _decryptLayers(password, pointerImage, key, digest);

    SecureMemory::wipe(decryptionWorkBuffer, sizeof(decryptionWorkBuffer));
    SecureMemory::wipe(key, sizeof(key));
    SecureMemory::wipe(digest, sizeof(digest));
    return returnValue;
}

// A wrong password yields a wrong inner salt and IV, so the decrypted check value
// differs from their digest.
int Cryptography::_decryptLayers(const QString &password, unsigned char *pointerImage, unsigned char *pointerKey, unsigned char *pointerDigest)
{
    // The outer salt is read from the first 32 bytes of the image.
    if (_deriveKey(password, pointerImage, SALT_SIZE, ITERATIONS_COUNT, KEY_SIZE, pointerKey) != 0)
        return -1;
    // Recovers all 131028 bytes of the inner block. Its first 48 bytes are the inner salt and IV.
    if (mbedtls_chacha20_crypt(pointerKey, pointerImage + SALT_SIZE, 0, INNER_BLOCK_SIZE, pointerImage + SALT_SIZE + NONCE_SIZE, decryptionWorkBuffer) != 0)
        return -1;

    // The inner key comes from the recovered inner salt and replaces the outer key in the same
    // buffer.
    if (_deriveKey(password, decryptionWorkBuffer, SALT_SIZE, ITERATIONS_COUNT, KEY_SIZE, pointerKey) != 0)
        return -1;
    // The format has no tag to compare: the tag goes to the key buffer, which is wiped.
    if (_runGcm(MBEDTLS_GCM_DECRYPT, pointerKey, decryptionWorkBuffer + SALT_SIZE, decryptionWorkBuffer + INNER_HEADER_SIZE, pointerImage, pointerKey) != 0)
        return -1;

    if (_computeCheckValue(decryptionWorkBuffer, pointerDigest) != 0)
        return -1;
    // 0 when the stored check value equals the digest, otherwise 1.
    return std::memcmp(pointerDigest, pointerImage + PAYLOAD_SIZE_VERSION_1, DIGEST_SIZE) == 0 ? 0 : 1;
}

int Cryptography::_deriveKey(const QString &password, const unsigned char *pointerSalt, std::size_t saltSize, unsigned int iterationsCount, std::size_t keySize,
                             unsigned char *pointerKey)
{
    const mbedtls_md_info_t *pointerDigestInformation = mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
    // A UTF-8 copy of the password, wiped at the end whatever the outcome.
    QByteArray passwordBytes = password.toUtf8();
    mbedtls_md_context_t context;
    mbedtls_md_init(&context);

    int returnValue = -1;
    // The flag 1 enables HMAC, which PBKDF2 needs. Each step runs only if the one before
    // succeeded, and any failure leaves -1.
    if (pointerDigestInformation != nullptr && mbedtls_md_setup(&context, pointerDigestInformation, 1) == 0 &&
        mbedtls_pkcs5_pbkdf2_hmac(&context, reinterpret_cast<const unsigned char *>(passwordBytes.constData()), static_cast<std::size_t>(passwordBytes.size()),
                                  pointerSalt, saltSize, iterationsCount, static_cast<uint32_t>(keySize), pointerKey) == 0)
        returnValue = 0;

    // Valid even when setup failed, because the context was initialised first.
    mbedtls_md_free(&context);
    SecureMemory::wipe(passwordBytes.data(), static_cast<std::size_t>(passwordBytes.size()));
    return returnValue;
}

void Cryptography::_drawRandomBytes(const RandomSource &randomSource, unsigned char *pointerBytes, std::size_t count)
{
    // One call per byte, using only its low 8 bits: 0x12345678 gives 0x78. A version-1 encryption
    // draws 32 + 16 + 32 + 12 = 92 bytes.
    for (std::size_t index = 0; index < count; index++)
        pointerBytes[index] = static_cast<unsigned char>(randomSource() & 0xFFu);
}

int Cryptography::_computeCheckValue(const unsigned char *pointerSaltAndInitializationVector, unsigned char *pointerDigest)
{
    mbedtls_sha256_context context;
    mbedtls_sha256_init(&context);

    // The argument 0 selects SHA-256 rather than SHA-224.
    int returnValue = mbedtls_sha256_starts_ret(&context, 0);
    if (returnValue == 0)
        returnValue = mbedtls_sha256_update_ret(&context, pointerSaltAndInitializationVector, INNER_HEADER_SIZE);
    if (returnValue == 0)
        returnValue = mbedtls_sha256_finish_ret(&context, pointerDigest);

    mbedtls_sha256_free(&context);
    return returnValue == 0 ? 0 : -1;
}

// One pass of AES-256-GCM over the inner plaintext, without additional data; the IV has
// 16 bytes, so GCM derives its counter block by GHASH as the standard says.
int Cryptography::_runGcm(int mode, const unsigned char *pointerKey, const unsigned char *pointerInitializationVector, const unsigned char *pointerInput,
                          unsigned char *pointerOutput, unsigned char *pointerTag)
{
    mbedtls_gcm_context context;
    mbedtls_gcm_init(&context);

    // 32 bytes give an AES-256 key.
    int returnValue = mbedtls_gcm_setkey(&context, MBEDTLS_CIPHER_ID_AES, pointerKey, KEY_SIZE * 8);
    if (returnValue == 0)
        returnValue = mbedtls_gcm_starts(&context, mode, pointerInitializationVector, INITIALIZATION_VECTOR_SIZE, nullptr, 0);
    if (returnValue == 0)
        returnValue = mbedtls_gcm_update(&context, INNER_PLAINTEXT_SIZE, pointerInput, pointerOutput);
    if (returnValue == 0)
        returnValue = mbedtls_gcm_finish(&context, pointerTag, TAG_SIZE);

    mbedtls_gcm_free(&context);
    return returnValue == 0 ? 0 : -1;
}
