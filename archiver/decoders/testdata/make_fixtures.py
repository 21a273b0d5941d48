#!/usr/bin/env python3
"""Makes the decoder fixtures in this folder and the fuzz seeds in fuzz/seeds.

Payloads are generated deterministically, packed by jlha (Debian's jlha-utils,
run as `jlha`), and each entry's raw packed stream is cut out of the archive:

  mixed.bin                 40000 bytes of text and binary data
  mixed.lh5 .lh6 .lh7       its streams from jlha
  small.lh5                 a 3000-byte prefix packed with -lh5-: its distances stay
                            within 4 KiB, so it is also a valid -lh4- stream
  big.lh7                   the stream of big_payload() (3 MiB), which the test
                            regenerates instead of storing
  rebuilds.lh1              skewed_letters() then the first 20000 bytes of mixed.bin,
                            packed by lh1_encoder.py (jlha writes no -lh1-) with the
                            letters as literals, so that the adaptive tree is rebuilt
                            three times; checked by unpacking it with lhasa
  lz5_ring.lzs              a level-0 -lz5- archive whose matches read LArc's whole
                            initial ring back (no tool writes such a stream; jlha's
                            -lz5- never refers to the initial ring), and
  lz5_ring.bin              what lhasa unpacks from it, checked to be the ring that
                            LArc's documentation describes

Run from anywhere: python3 archiver/decoders/testdata/make_fixtures.py
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from lzh_entries import entries  # noqa: E402
import lh1_encoder  # noqa: E402

WORDS = [b"archive", b"window", b"the", b"of", b"Huffman", b"code", b"data", b"byte", b"LZH",
         b"\x83\x5c\x83\x74\x83\x67", b"folder", b"match", b"position", b"table", b"and", b"a"]


class Lcg:
    def __init__(self, seed):
        self.x = seed

    def next(self):
        self.x = (self.x * 1103515245 + 12345) & 0x7FFFFFFF
        return self.x >> 16


def mixed_payload(n=40000):
    r = Lcg(7)
    out = bytearray()
    while len(out) < n:
        kind = r.next() % 4
        if kind < 2:  # a line of words
            for _ in range(4 + r.next() % 8):
                out += WORDS[r.next() % len(WORDS)] + b" "
            out += b"\r\n"
        elif kind == 2:  # noise
            out += bytes(r.next() & 0xFF for _ in range(16 + r.next() % 64))
        else:  # a run and a small counting sequence
            out += bytes([r.next() & 0xFF]) * (r.next() % 300)
            out += bytes(i & 0xFF for i in range(r.next() % 40))
    return bytes(out[:n])


def big_payload(n=3 * 1024 * 1024):
    """Long repeats over the whole 64 KiB window with a little noise: small when packed."""
    r = Lcg(11)
    phrases = [bytes((i * 7 + k) & 0xFF for i in range(40 + 9 * k)) for k in range(8)]
    out = bytearray()
    while len(out) < n:
        v = r.next()
        out += phrases[v % 8]
        if v % 5 == 0:
            out += bytes([v & 0xFF, (v >> 8) & 0xFF])
        if v % 97 == 0:  # reach far back
            start = max(0, len(out) - 65000)
            out += out[start:start + 200]
    return bytes(out[:n])


def pack(payload, option, workdir):
    src = os.path.join(workdir, "payload.bin")
    with open(src, "wb") as f:
        f.write(payload)
    archive = os.path.join(workdir, "a.lzh")
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run(["jlha", "a" + option, archive, "payload.bin"], cwd=workdir, check=True,
                   stdout=subprocess.DEVNULL)
    (entry,) = entries(open(archive, "rb").read())
    assert entry.original_size == len(payload)
    return entry


def skewed_letters(n=70000):
    r = Lcg(5)
    return bytes(b"eeeeettaaoinshr\n"[r.next() % 16] for _ in range(n))


def crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ (0xA001 if crc & 1 else 0)
    return crc


def level0_archive(method, stream, payload, name=b"payload.bin"):
    """One entry holding the stream, with the payload's size and CRC."""
    header = (method.encode() + struct.pack("<IIIBB", len(stream), len(payload), 0, 0x20, 0)
              + bytes([len(name)]) + name + struct.pack("<H", crc16(payload)))
    return bytes([len(header), sum(header) & 0xFF]) + header + stream + b"\0"


def lhasa_unpacks(archive, workdir):
    path = os.path.join(workdir, "check.lzh")
    with open(path, "wb") as f:
        f.write(archive)
    return subprocess.run(["lhasa", "pq", path], check=True, stdout=subprocess.PIPE).stdout


def check_with_lhasa(method, stream, payload, workdir):
    """Wraps the stream in a level-0 archive and lets lhasa unpack it."""
    unpacked = lhasa_unpacks(level0_archive(method, stream, payload), workdir)
    assert unpacked == payload, "lhasa does not unpack the %s stream to its payload" % method


def lz5_documented_ring():
    """LArc's -lz5- ring before the first byte, from position 0: 13 copies of every
    byte value, the values upwards and downwards, 128 zeros, 110 blanks, and 18
    zeros where writing begins (position 4078)."""
    ring = b"".join(bytes([v]) * 13 for v in range(256)) + bytes(range(256)) + bytes(range(255, -1, -1))
    ring += bytes(128) + b" " * 110 + bytes(18)
    assert len(ring) == 4096
    return ring


def lz5_ring_stream():
    """Matches of 18 bytes that read the ring from the first write position round to
    it again, each copying the bytes that it is about to overwrite."""
    matches = [(4078, 18)] + [(p, min(18, 4078 - p)) for p in range(0, 4078, 18)]
    out = bytearray()
    for i, (position, length) in enumerate(matches):
        if i % 8 == 0:
            out.append(0)  # eight matches follow
        out += bytes([position & 0xFF, ((position >> 4) & 0xF0) | (length - 3)])
    return bytes(out)


def make_lz5_ring(workdir):
    ring = lz5_documented_ring()
    expected = ring[4078:] + ring[:4078]
    archive = level0_archive("-lz5-", lz5_ring_stream(), expected, b"ring.bin")
    unpacked = lhasa_unpacks(archive, workdir)
    assert unpacked == expected, "lhasa does not start -lz5- from the documented ring"
    write("lz5_ring.lzs", archive)
    write("lz5_ring.bin", unpacked)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    if not shutil.which("jlha"):
        sys.exit("jlha is missing: apt-get install jlha-utils")
    seeds = os.path.join(HERE, "..", "..", "..", "fuzz", "seeds")
    os.makedirs(seeds, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        mixed = mixed_payload()
        write("mixed.bin", mixed)
        for method in ("5", "6", "7"):
            entry = pack(mixed, "o" + method, work)
            assert entry.method == "-lh%s-" % method, entry.method
            write("mixed.lh" + method, entry.packed)
        small = pack(mixed[:3000], "o5", work)
        write("small.lh5", small.packed)
        big = pack(big_payload(), "o7", work)
        write("big.lh7", big.packed)
        lh1_payload = skewed_letters() + mixed[:20000]
        lh1_stream = lh1_encoder.encode(lh1_payload, literal_prefix=70000)
        check_with_lhasa("-lh1-", lh1_stream, lh1_payload, work)
        write("rebuilds.lh1", lh1_stream)
        make_lz5_ring(work)
        for entry in (small, pack(mixed[:6000], "o6", work), pack(mixed[:6000], "o7", work)):
            write_seed(seeds, entry)
        corpus = os.environ.get("KAPELU_CORPUS", os.path.join(HERE, "..", "..", "..", "..", "shared", "lzh-corpus"))
        for name in ("lhmelt_16536/h0_lh1.lzh", "generated/lzs/lzs.lzs", "larc333/lz5.lzs"):
            path = os.path.join(corpus, name)
            if os.path.exists(path):
                (entry,) = entries(open(path, "rb").read())
                write_seed(seeds, entry)
    finally:
        shutil.rmtree(work)


def method_index(method):
    """The method's place in the method table, which the fuzz target's first byte picks."""
    table = open(os.path.join(HERE, "..", "method_table.cpp")).read()
    ids = re.findall(r'\{"(-[a-z0-9]{3}-)"', table)
    return ids.index(method)


def write_seed(folder, entry):
    """A fuzz input: the method's index, the original size (3 bytes), the stream."""
    body = bytes([method_index(entry.method)]) + entry.original_size.to_bytes(3, "little") + entry.packed
    with open(os.path.join(folder, entry.method.strip("-") + ".seed"), "wb") as f:
        f.write(body)


if __name__ == "__main__":
    main()
