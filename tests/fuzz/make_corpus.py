#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the fuzzer's starting corpus: a seeded score file and damaged variants of it."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent / "corpus"


def header(magic: bytes, count: int) -> bytes:
    return magic + struct.pack("<i", count)


def slot(first: bytes, last: bytes, raw: int) -> bytes:
    return first.ljust(20, b" ")[:20] + last.ljust(20, b" ")[:20] + struct.pack("<q", raw)


seed = slot(b"Dovi", b"Kalmetu", 1000 * 10_000)
sentinel = slot(b"Max", b"Value", 10_000_000 * 10_000)
seeded = header(b"Scores", 3) + seed * 3 + sentinel


def with_count(count: int) -> bytes:
    return header(b"Scores", count) + seeded[10:]


files = {
    "seeded": seeded,
    "empty": b"",
    "header-cut-7": seeded[:7],
    "header-cut-4": seeded[:4],
    "record-cut-197": seeded[:197],
    "magic-lower": b"scores" + seeded[6:],
    "count-minus-1": with_count(-1),
    "count-0": with_count(0),
    "count-40000": with_count(40_000),
    "count-40000000": with_count(40_000_000),
    "count-44739242": with_count(44_739_242),
    "count-int-max": with_count(2**31 - 1),
    "count-int-min": with_count(-(2**31)),
    "count-700": with_count(700),
    "above-sentinel": header(b"Scores", 3)
    + slot(b"A", b"One", 20_000_000 * 10_000)
    + slot(b"B", b"Two", 30_000_000 * 10_000)
    + slot(b"C", b"Three", 40_000_000 * 10_000)
    + sentinel,
    "negative-score": header(b"Scores", 3) + seed + slot(b"Neg", b"Ative", -5) + seed + sentinel,
    "cp1252-names": header(b"Scores", 3)
    + slot(bytes(range(0x80, 0x94)), bytes(range(0xEC, 0x100)), 1500 * 10_000)
    + seed * 2
    + sentinel,
    "zero-names": header(b"Scores", 3) + b"\0" * 40 + struct.pack("<q", 7) + seed * 2 + sentinel,
    # Spread over a longer file with holes: the last byte's top bit, its low bits the stride, the
    # byte before it the hole behind the end.
    "holes-seeded": with_count(40_000) + b"\x10\x81",
    "holes-negative-behind": with_count(20_000)
    + (seed * 30)
    + slot(b"Neg", b"Ative", -5) * 30
    + b"\x3f\x87",
}

here.mkdir(exist_ok=True)
for name, content in files.items():
    (here / name).write_bytes(content)
