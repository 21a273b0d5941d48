#!/usr/bin/env python3
"""Writes the deterministic payloads that the rare-method fixtures pack:
text, binary, runs, a noisy file long enough for the adaptive codes to
rebuild, the edge sizes 0 and 1, and (for -lh2- alone) a file of short matches,
more than 32768 of them, so that the adaptive distance code rebuilds too."""
import random
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
rng = random.Random(7)
words = "lha window huffman tree block code length symbol archive folder file the of and to in".split()

text = " ".join(rng.choice(words) + ("\n" if rng.random() < 0.1 else "") for _ in range(900))
(out / "text.txt").write_bytes(text.encode())
binary = bytes((i * 37 + (i >> 7)) & 0xFF if (i // 512) % 2 else rng.randrange(256) for i in range(20000))
(out / "binary.bin").write_bytes(binary)
runs = b"".join(bytes([rng.randrange(256)]) * rng.choice([1, 3, 40, 300, 1000]) for _ in range(200))
(out / "runs.bin").write_bytes(runs)
(out / "noisy.bin").write_bytes(bytes(rng.randrange(16) + 0x40 for _ in range(48000)))
(out / "empty.txt").write_bytes(b"")
(out / "one.txt").write_bytes(b"A")
tokens = [bytes([65 + rng.randrange(26), 97 + rng.randrange(26), 48 + rng.randrange(10)]) for _ in range(300)]
(out / "matches.bin").write_bytes(b"".join(rng.choice(tokens) for _ in range(56000)))
