// Cost of one memory-image encryption and decryption beside the two PBKDF2 derivations
// that each of them makes: whatever is beyond the derivations (GCM, ChaCha20, SHA-256,
// copies, wiping, seeding) should stay under 5% of the total.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include "common/BenchmarkSupport.h"
#include "services/Cryptography.h"
#include "services/Device.h"

#ifdef HAVE_OPENSSL
#include <openssl/evp.h>
#endif

namespace
{
    // An odd count, so the median at index 15 of 31 sorted times is the true middle. A quick run
    // caps it at 2, where median() returns the larger.
    constexpr int ROUNDS_COUNT = 31;
    constexpr unsigned int ITERATIONS_COUNT = 16384;
    const QByteArray PASSWORD = QByteArrayLiteral("bench master password");

    // Takes the list by value, so sorting leaves the caller's times in their measured order.
    double median(QList<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    }

    template <typename Function> double measureMilliseconds(Function function)
    {
        QElapsedTimer timer;
        timer.start();
        function();
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    void deriveTwoKeysMbedTls(unsigned char *pointerKey)
    {
        // Two fixed 32-byte salts, each with a first byte of 1 or 2 and zeros after it. Both
        // derivations write the same 32-byte key, whose value is never used, since only the time
        // counts.
        const unsigned char salts[2][32] = {{1}, {2}};
        for (const auto &salt : salts)
        {
            mbedtls_md_context_t context;
            mbedtls_md_init(&context);
            // The final 1 enables HMAC on the context, which the PBKDF2 call needs. The context is
            // set up and freed for each derivation.
            mbedtls_md_setup(&context, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1);
            mbedtls_pkcs5_pbkdf2_hmac(&context, reinterpret_cast<const unsigned char *>(PASSWORD.constData()), static_cast<std::size_t>(PASSWORD.size()), salt,
                                      sizeof(salt), ITERATIONS_COUNT, 32, pointerKey);
            mbedtls_md_free(&context);
        }
    }

#ifdef HAVE_OPENSSL
    // Same salts, iteration count and key length as the Mbed TLS version, so the two times compare
    // directly.
    void deriveTwoKeysOpenSsl(unsigned char *pointerKey)
    {
        const unsigned char salts[2][32] = {{1}, {2}};
        for (const auto &salt : salts)
            PKCS5_PBKDF2_HMAC(PASSWORD.constData(), static_cast<int>(PASSWORD.size()), salt, sizeof(salt), static_cast<int>(ITERATIONS_COUNT), EVP_sha256(), 32,
                              pointerKey);
    }
#endif

    void printShare(const char *pointerOperation, double total, double derivations)
    {
        // The time beyond the derivations is total minus derivations, also shown as a share of the
        // total: 100 ms total with 97 ms of derivations prints 3.00 ms = 3.00%.
        std::printf("%-8s %8.2f ms   two derivations (Mbed TLS) %8.2f ms   beyond them %6.2f ms = %5.2f%% of the total\n", pointerOperation, total, derivations,
                    total - derivations, 100.0 * (total - derivations) / total);
    }
}

int main(int argc, char *argv[])
{
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    const int roundsCount = BenchmarkSupport::repetitions(ROUNDS_COUNT);
    const QString password = QString::fromUtf8(PASSWORD);
    QByteArray plainImage(Device::MEMORY_SIZE, '\0');
    // A deterministic, varying pattern of Device::MEMORY_SIZE bytes, the same in every round.
    for (int index = 0; index < plainImage.size(); index++)
        plainImage[index] = static_cast<char>(index * 37);

    // Encrypted once and untimed, so each decrypt round starts from a valid ciphertext; a failure
    // here ends the run with exit code 1.
    QByteArray encryptedImage = plainImage;
    if (Cryptography::encrypt(password, 1, reinterpret_cast<unsigned char *>(encryptedImage.data())) != 0)
    {
        std::fprintf(stderr, "encryption failed\n");
        return 1;
    }

    QList<double> encryptTimes, decryptTimes, mbedTlsTimes, openSslTimes;
    unsigned char key[32];
    for (int round = 0; round < roundsCount; round++)
    {
        // Encryption works in place, so each round first copies the plain image. That copy and the
        // reassignment before decryption stay outside the timed lambdas.
        QByteArray image = plainImage;
        encryptTimes.append(
            measureMilliseconds([&image, &password]() { Cryptography::encrypt(password, 1, reinterpret_cast<unsigned char *>(image.data())); }));
        image = encryptedImage;
        decryptTimes.append(
            measureMilliseconds([&image, &password]() { Cryptography::decrypt(password, 1, reinterpret_cast<unsigned char *>(image.data())); }));
        mbedTlsTimes.append(measureMilliseconds([&key]() { deriveTwoKeysMbedTls(key); }));
#ifdef HAVE_OPENSSL
        openSslTimes.append(measureMilliseconds([&key]() { deriveTwoKeysOpenSsl(key); }));
#endif
    }

    // The Mbed TLS median is the reference that is subtracted from both the encryption and the
    // decryption totals.
    const double derivations = median(mbedTlsTimes);
    std::printf("Memory image encryption, format version 1 (median of %d rounds, PBKDF2-HMAC-SHA-256 x %u)\n", roundsCount, ITERATIONS_COUNT);
    printShare("decrypt", median(decryptTimes), derivations);
    printShare("encrypt", median(encryptTimes), derivations);
#ifdef HAVE_OPENSSL
    // A ratio above 1 means Mbed TLS took longer than OpenSSL.
    std::printf("two derivations: Mbed TLS %.2f ms, OpenSSL %.2f ms (ratio %.2f)\n", derivations, median(openSslTimes), derivations / median(openSslTimes));
#else
    std::printf("two derivations: Mbed TLS %.2f ms (OpenSSL not available)\n", derivations);
#endif
    return 0;
}
