#!/usr/bin/env python3
"""Writes crypto_version1.bin beside this script: the encrypted memory image, format
version 1, of a fixed plain image under a fixed password with fixed random bytes.

It is built here with hashlib and the `cryptography` package, apart from the program's
own code, so that tst_Cryptography catches a layout error that would still encrypt and
decrypt consistently. The test computes the same plain image, password and random
values (keep the three in step with it).
"""

import hashlib
import pathlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms
from cryptography.hazmat.primitives.ciphers.aead import AESGCM

MEMORY_SIZE = 131072
SALT_SIZE = 32
IV_SIZE = 16
NONCE_SIZE = 12
PAYLOAD_SIZE = 130948
ITERATIONS = 16384

PASSWORD = "Fixture pass \u00e9\u20ac\U0001d11e 42"


def plain_image():
    # Only the first 130948 bytes (the payload) are carried by the format.
    return bytes(((i * 151) ^ (i >> 8)) & 0xFF for i in range(PAYLOAD_SIZE))


def random_bytes():
    # One 32-bit value per byte, of which the byte is the low 8 bits; the high bits are
    # set so that a byte taken from anywhere else differs.
    return bytes(((0x9E3779B9 * (k + 1)) & 0xFFFFFFFF) & 0xFF for k in range(92))


def derive(password, salt):
    return hashlib.pbkdf2_hmac("sha256", password.encode("utf-8"), salt, ITERATIONS, 32)


def encrypt(plain, password, drawn):
    inner_salt = drawn[0:32]
    inner_iv = drawn[32:48]
    outer_salt = drawn[48:80]
    outer_nonce = drawn[80:92]

    check_value = hashlib.sha256(inner_salt + inner_iv).digest()
    inner_plaintext = plain[:PAYLOAD_SIZE] + check_value
    # The format keeps no tag: drop the 16 bytes AESGCM appends.
    inner_layer = AESGCM(derive(password, inner_salt)).encrypt(inner_iv, inner_plaintext, None)[:-16]
    inner_block = inner_salt + inner_iv + inner_layer

    # The library takes the 32-bit little-endian block counter (0) before the nonce.
    chacha = Cipher(algorithms.ChaCha20(derive(password, outer_salt), b"\0\0\0\0" + outer_nonce), mode=None)
    outer_layer = chacha.encryptor().update(inner_block)
    image = outer_salt + outer_nonce + outer_layer
    assert len(image) == MEMORY_SIZE
    return image


def main():
    image = encrypt(plain_image(), PASSWORD, random_bytes())
    path = pathlib.Path(__file__).with_name("crypto_version1.bin")
    path.write_bytes(image)
    print(f"{path}: {len(image)} bytes, sha256 {hashlib.sha256(image).hexdigest()}")


if __name__ == "__main__":
    main()
