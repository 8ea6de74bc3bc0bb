#!/usr/bin/env python3
"""Writes the seeds of the image targets that sit at the edges of a memory: the
payload exactly full and one byte over, records at the end of the parse window, the
most tabs that fit, and a whole memory to decrypt. Too large to write by hand; run again
after changing the layout of the plain image:

    python3 tests/fuzz/make_capacity_seeds.py

The most tabs that fit take seconds an input under the fuzzing build: that one goes to
regression/, which the replay tests read and the fuzzer never mutates; the others to corpus/.
"""

import pathlib
import random

MEMORY_SIZE = 131072
PAYLOAD_SIZE = 130948  # what format version 1 encrypts: the plain image's capacity
PARSE_WINDOW = MEMORY_SIZE - 4
MANY_TABS_COUNT = PAYLOAD_SIZE - 1  # empty tab names of one byte each, then the end marker

# Selector bytes (first byte of an input): see fuzz_MemoryImage.cpp, fuzz_DecryptedContent.cpp
# and fuzz_Decryption.cpp (in the first two it says what fills the memory past the input).
END_MARKERS_PADDING = b"\x01"
ZERO_PADDING = b"\x00"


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
    directory = pathlib.Path(__file__).resolve().parent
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
        "corpus/Decryption/version-1-whole-memory": b"\x02\x04pass" + noise,
        "corpus/MemoryImage/capacity-exactly-full": END_MARKERS_PADDING + full,
        "corpus/MemoryImage/capacity-one-byte-over": END_MARKERS_PADDING + over,
        "corpus/MemoryImage/parse-window-last-record-kept": ZERO_PADDING + kept,
        "corpus/MemoryImage/parse-window-last-record-dropped": ZERO_PADDING + dropped,
        "regression/MemoryImage/many-tabs": END_MARKERS_PADDING + many_tabs,
        "corpus/DecryptedContent/plain-capacity-exactly-full": END_MARKERS_PADDING + full,
        "corpus/DecryptedContent/plain-capacity-one-byte-over": END_MARKERS_PADDING + over,
        "corpus/DecryptedContent/plain-whole-memory": END_MARKERS_PADDING + dropped,
    }
    for name, content in seeds.items():
        path = directory / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


if __name__ == "__main__":
    main()
