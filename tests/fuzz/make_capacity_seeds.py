#!/usr/bin/env python3
"""Writes the seeds of the image targets that sit at the edges of a memory: the
payload exactly full and one byte over, records at the end of the parse window, the
most tabs that fit, and a whole memory to decrypt. Too large to write by hand; run again after changing the
layout of the plain image:

    python3 tests/fuzz/make_capacity_seeds.py
"""

import pathlib
import random

MEMORY_SIZE = 131072
PAYLOAD_SIZE = 130948  # what format version 1 encrypts: the plain image's capacity
PARSE_WINDOW = MEMORY_SIZE - 4
MANY_TABS_COUNT = PAYLOAD_SIZE - 1  # empty tab names of one byte each, then the end marker

# Selector bytes (first byte of an input): see fuzz_MemoryImage.cpp, fuzz_DecryptedContent.cpp
# and fuzz_Decryption.cpp.
END_MARKERS_PADDING = b"\x01"
ZERO_PADDING = b"\x00"
PLAIN_CONTENT = b"\x01"


def one_record_tab(fields_bytes_count):
    """Tab "a" holding one record whose five fields hold fields_bytes_count bytes."""
    sizes = [fields_bytes_count // 5] * 5
    sizes[4] += fields_bytes_count % 5
    return b"a\x03" + b"".join(b"x" * size + b"\x00" for size in sizes) + b"\x04"


def record_ending_at(offset):
    """Tab "a", a short record, then a record whose last field ends with its 0x00 at
    the offset; no end marker, the memory filled up behind it."""
    head = b"a\x03" + b"n\x00l\x00p\x00u\x00o\x00" + b"N\x00L\x00P\x00U\x00"
    image = head + b"y" * (offset - len(head)) + b"\x00"
    return image + b"z" * (MEMORY_SIZE - len(image))


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    full = one_record_tab(PAYLOAD_SIZE - 8)
    over = one_record_tab(PAYLOAD_SIZE - 7)
    assert len(full) == PAYLOAD_SIZE and len(over) == PAYLOAD_SIZE + 1
    kept = record_ending_at(PARSE_WINDOW - 1)
    dropped = record_ending_at(PARSE_WINDOW)
    # Tabs with empty names, one byte each: the most that fit.
    many_tabs = b"\x03" * MANY_TABS_COUNT + b"\x04"
    # Format version 1 (first byte 2), a 4-byte password, then a whole memory that does not repeat.
    noise = random.Random(20240615).randbytes(MEMORY_SIZE)
    seeds = {
        "Decryption/version-1-whole-memory": b"\x02\x04pass" + noise,
        "MemoryImage/capacity-exactly-full": END_MARKERS_PADDING + full,
        "MemoryImage/capacity-one-byte-over": END_MARKERS_PADDING + over,
        "MemoryImage/parse-window-last-record-kept": ZERO_PADDING + kept,
        "MemoryImage/parse-window-last-record-dropped": ZERO_PADDING + dropped,
        "MemoryImage/many-tabs": END_MARKERS_PADDING + many_tabs,
        "DecryptedContent/plain-capacity-exactly-full": PLAIN_CONTENT + full,
        "DecryptedContent/plain-capacity-one-byte-over": PLAIN_CONTENT + over,
        "DecryptedContent/plain-whole-memory": PLAIN_CONTENT + dropped,
    }
    for name, content in seeds.items():
        (corpus / name).write_bytes(content)


if __name__ == "__main__":
    main()
