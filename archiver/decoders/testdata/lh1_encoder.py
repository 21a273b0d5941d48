"""An -lh1- encoder for test fixtures: greedy LZSS over a 4 KiB window, literals
and lengths coded with the adaptive Huffman tree of LHarc 1, the upper 6 position
bits with its fixed code. make_fixtures.py checks its output with lhasa."""

SYMBOLS = 314
NODES = 2 * SYMBOLS - 1
ROOT = NODES - 1
MAX_FREQUENCY = 0x8000
MIN_MATCH, MAX_MATCH, WINDOW = 3, 60, 4096


class Tree:
    def __init__(self):
        self.freq = [0] * (NODES + 1)
        self.child = [0] * NODES
        self.parent = [0] * (NODES + SYMBOLS)
        for s in range(SYMBOLS):
            self.freq[s] = 1
            self.child[s] = s + NODES
            self.parent[s + NODES] = s
        i, j = 0, SYMBOLS
        while j < NODES:
            self.freq[j] = self.freq[i] + self.freq[i + 1]
            self.child[j] = i
            self.parent[i] = self.parent[i + 1] = j
            i, j = i + 2, j + 1
        self.freq[NODES] = 0xFFFF
        self.parent[ROOT] = 0

    def code(self, symbol):
        bits = []
        k = self.parent[symbol + NODES]
        while k != ROOT:
            bits.append(k & 1)
            k = self.parent[k]
        return bits[::-1]

    def rebuild(self):
        f, c = self.freq, self.child
        j = 0
        for i in range(NODES):
            if c[i] >= NODES:
                f[j] = (f[i] + 1) // 2
                c[j] = c[i]
                j += 1
        i, n = 0, SYMBOLS
        while n < NODES:
            w = f[i] + f[i + 1]
            k = n
            while w < f[k - 1]:
                k -= 1
            f[k + 1:n + 1] = f[k:n]
            c[k + 1:n + 1] = c[k:n]
            f[k], c[k] = w, i
            i, n = i + 2, n + 1
        for i in range(NODES):
            k = c[i]
            self.parent[k] = i
            if k < NODES:
                self.parent[k + 1] = i

    def update(self, symbol):
        f, ch, p = self.freq, self.child, self.parent
        if f[ROOT] == MAX_FREQUENCY:
            self.rebuild()
        c = p[symbol + NODES]
        while True:
            f[c] += 1
            k = f[c]
            if k > f[c + 1]:
                l = c + 1
                while k > f[l + 1]:
                    l += 1
                f[c], f[l] = f[l], k
                i = ch[c]
                p[i] = l
                if i < NODES:
                    p[i + 1] = l
                j = ch[l]
                ch[l] = i
                p[j] = c
                if j < NODES:
                    p[j + 1] = c
                ch[c] = j
                c = l
            c = p[c]
            if c == 0:
                break


def position_codes():
    lengths = [3] * 1 + [4] * 3 + [5] * 8 + [6] * 12 + [7] * 24 + [8] * 16
    codes, code, previous = [], 0, lengths[0]
    for length in lengths:
        code <<= length - previous
        previous = length
        codes.append((code, length))
        code += 1
    return codes


def encode(data, literal_prefix=0):
    """The first literal_prefix bytes are sent as literals, to drive the tree
    through its rebuilds with few bits."""
    bits = []
    put = lambda n, v: bits.extend((v >> i) & 1 for i in range(n - 1, -1, -1))
    tree, positions = Tree(), position_codes()
    heads = {}
    pos = 0
    while pos < len(data):
        best_len, best_dist = 0, 0
        key = data[pos:pos + MIN_MATCH]
        for start in reversed(heads.get(key, [])[-16:]):
            if pos - start > WINDOW:
                break
            n = 0
            while n < MAX_MATCH and pos + n < len(data) and data[start + n] == data[pos + n]:
                n += 1
            if n > best_len:
                best_len, best_dist = n, pos - start
        if best_len >= MIN_MATCH and pos >= literal_prefix:
            symbol = 256 + best_len - MIN_MATCH
        else:
            symbol, best_len = data[pos], 1
        bits.extend(tree.code(symbol))
        tree.update(symbol)
        if symbol >= 256:
            p = best_dist - 1
            put(positions[p >> 6][1], positions[p >> 6][0])
            put(6, p & 63)
        for i in range(pos, pos + best_len):
            heads.setdefault(data[i:i + MIN_MATCH], []).append(i)
        pos += best_len
    bits.extend([0] * (-len(bits) % 8))
    return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
