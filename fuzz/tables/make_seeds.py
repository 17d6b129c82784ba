#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus: a few small valid tables in the layout the engine writes."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def table(fields, records, count=None, end_byte=True, tail=b"", mark=0):
    """fields: (name, type, length, decimals); records: lists of Windows-1251 byte strings;
    tail: bytes after the end byte; mark: the code-page byte 29."""
    header_length = 32 * len(fields) + 33
    record_length = 1 + sum(f[2] for f in fields)
    out = bytearray(b"\x03\x00\x00\x00")
    out += struct.pack("<IHH", len(records) if count is None else count, header_length, record_length)
    out += bytes(17) + bytes([mark]) + bytes(2)
    for name, kind, length, decimals in fields:
        out += (name if isinstance(name, bytes) else name.encode("ascii")).ljust(11, b"\x00")[:11]
        out += kind.encode("ascii") + bytes(4) + bytes([length, decimals]) + bytes(14)
    out += b"\x0d"
    for values in records:
        out += b" " + b"".join(v.ljust(f[2], b" ")[: f[2]] for v, f in zip(values, fields))
    if end_byte:
        out += b"\x1a" + tail
    return bytes(out)


def cp(text):
    return text.encode("cp1251")


SEEDS = {
    "empty": b"",
    "no-records": table([("KOD", "C", 5, 0), ("FIO", "C", 20, 0)], [], end_byte=False),
    "osnova": table(
        [("KOD", "C", 5, 0), ("FIO", "C", 20, 0), ("OKLAD", "N", 10, 2), ("UVOLEN", "C", 1, 0)],
        [[b"1", cp("Иванов Иван"), b"15000.00", b"0"], [b"2", cp("Петрова Анна"), b"9000.50", b"1"]],
    ),
    "pechat": table(
        [("NOMER", "C", 3, 0), ("NAZVANIE", "C", 30, 0), ("FAIL", "C", 100, 0)],
        [[b"1", cp("Трудовой договор"), b"/k/Shablony/TD.rtf"], [b"2", b"DS", b""], [b"3", cp("Карточка"), b""]],
        count=3,
    ),
    "count-differs": table([("A", "C", 2, 0)], [[b"ab"], [b"cd"], [b"ef"]], count=1),
    "long-name": table([("ABCDEFGHIJK", "C", 1, 0), ("N", "N", 3, 1)], [[b"x", b"1.5"]]),
    "count-larger": table([("A", "C", 2, 0)], [[b"ab"], [b"cd"]], count=7, end_byte=False),
    "after-end-byte": table([("KOD", "C", 3, 0)], [[b"1"], [b"2"]], tail=b"zz\x1aqq", mark=0xC9),
    "name-junk": table([(b"KOD\x00XY\x01", "C", 3, 0), ("DATA", "D", 8, 1)], [[b"1", b"19950726"]]),
}

if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name + ".dbf"), "wb") as f:
            f.write(data)
