#ifndef CRYPTOGRAPHY_TEST_ACCESS_H
#define CRYPTOGRAPHY_TEST_ACCESS_H

#include "services/Cryptography.h"

// Reaches the encryption that takes its random bytes from a given source, which
// production code must not use.
class CryptographyTestAccess
{
public:
    using RandomSource = Cryptography::RandomSource;

    static int encrypt(const QString &password, int formatVersion, unsigned char *pointerImage, const RandomSource &randomSource)
    {
        return Cryptography::encrypt(password, formatVersion, pointerImage, randomSource);
    }
};

#endif
