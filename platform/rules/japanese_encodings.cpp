#include "platform/rules/japanese_encodings.h"

namespace platform {
namespace {

const char kGeta[] = "\x81\xAC";  // 〓 in code page 932

unsigned char At(std::string_view bytes, size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
}

// The cells of JIS X 0208 rows 1 to 8 and of row 13 that hold a character, as
// ranges; every other row from 16 to 84 and 89 to 92 is full except where noted.
struct CellRange {
    int row, first, last;
};
constexpr CellRange kPartRows[] = {
    {1, 1, 94},  {2, 1, 14},   {2, 26, 33},  {2, 42, 48},  {2, 60, 74},
    {2, 82, 89}, {2, 94, 94},  {3, 16, 25},  {3, 33, 58},  {3, 65, 90},  // digits and Latin letters
    {4, 1, 83},                                                          // hiragana
    {5, 1, 86},                                                          // katakana
    {6, 1, 24},  {6, 33, 56},                                            // Greek
    {7, 1, 33},  {7, 49, 81},                                            // Cyrillic
    {8, 1, 32},                                                          // box drawing
    {13, 1, 30}, {13, 32, 54}, {13, 63, 92},                             // NEC's symbols
    {47, 1, 51}, {84, 1, 6},   {92, 1, 78},  {92, 81, 94},               // the last cells of their blocks
};

bool IsKana(int row, int cell) { return row == 4 || row == 5 || (row == 1 && cell == 28); }
bool IsVendorRow(int row) { return row == 13 || (row >= 89 && row <= 92); }

// The code page 932 bytes of a JIS X 0208 code: two rows share one lead byte.
void AppendShiftJis(std::string& out, int row, int cell) {
    const int lead = ((row + 1) >> 1) + (row <= 62 ? 0x80 : 0xC0);
    const int trail = (row & 1) ? cell + (cell <= 63 ? 0x3F : 0x40) : cell + 0x9E;
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
}

void AppendJis(std::string& out, int row, int cell) {
    if (IsAssignedJisCode(row, cell)) {
        AppendShiftJis(out, row, cell);
    } else {
        out += kGeta;
    }
}

bool IsShiftJisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsShiftJisTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool IsEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

}  // namespace

bool IsAssignedJisCode(int row, int cell) {
    if (row < 1 || row > 94 || cell < 1 || cell > 94) return false;
    bool listed = false;
    for (const CellRange& range : kPartRows) {
        if (range.row != row) continue;
        listed = true;
        if (cell >= range.first && cell <= range.last) return true;
    }
    if (listed) return false;
    return (row >= 16 && row <= 84) || (row >= 89 && row <= 92);
}

JapaneseReading ReadAsShiftJis(std::string_view bytes) {
    JapaneseReading reading;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = At(bytes, i);
        if (b < 0x80) continue;
        if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
            ++reading.characters;
            continue;
        }
        const unsigned char trail = At(bytes, i + 1);
        // Leads 85, 86, EB, EC and EF hold nothing in code page 932; 80, A0 and FD to
        // FF are no characters of any Japanese text.
        if (!IsShiftJisLead(b) || !IsShiftJisTrail(trail) || b == 0x85 || b == 0x86 || b == 0xEB || b == 0xEC ||
            b == 0xEF) {
            reading.valid = false;
            return reading;
        }
        ++i;
        ++reading.characters;
        if ((b == 0x82 && trail >= 0x9F && trail <= 0xF1) || (b == 0x83 && trail <= 0x96) ||
            (b == 0x81 && trail == 0x5B))
            ++reading.kana;
        if (b == 0x87 || b == 0xED || b == 0xEE || b >= 0xF0) ++reading.rare;  // NEC's and IBM's, user-defined
    }
    return reading;
}

JapaneseReading ReadAsEucJp(std::string_view bytes) {
    JapaneseReading reading;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = At(bytes, i);
        if (b < 0x80) continue;
        bool ok = false;
        if (b == 0x8E) {  // half-width katakana, marked as such
            const unsigned char next = At(bytes, i + 1);
            ok = next >= 0xA1 && next <= 0xDF;
            reading.kana += ok;
            i += 1;
        } else if (b == 0x8F) {  // JIS X 0212, which code page 932 cannot show
            ok = IsEucByte(At(bytes, i + 1)) && IsEucByte(At(bytes, i + 2));
            reading.rare += ok;
            i += 2;
        } else if (IsEucByte(b)) {
            const int row = b - 0xA0, cell = At(bytes, i + 1) - 0xA0;
            ok = IsEucByte(At(bytes, i + 1)) && IsAssignedJisCode(row, cell);
            reading.kana += ok && IsKana(row, cell);
            reading.rare += ok && IsVendorRow(row);
            i += 1;
        }
        if (!ok) {
            reading.valid = false;
            return reading;
        }
        ++reading.characters;
    }
    return reading;
}

std::string EucJpToShiftJis(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = At(bytes, i);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (b == 0x8E && At(bytes, i + 1) >= 0xA1 && At(bytes, i + 1) <= 0xDF) {
            out += bytes[++i];
        } else if (b == 0x8F && IsEucByte(At(bytes, i + 1)) && IsEucByte(At(bytes, i + 2))) {
            out += kGeta;
            i += 2;
        } else if (IsEucByte(b) && IsEucByte(At(bytes, i + 1))) {
            AppendJis(out, b - 0xA0, At(bytes, i + 1) - 0xA0);
            ++i;
        } else {
            out += kGeta;
        }
    }
    return out;
}

std::string Iso2022JpToShiftJis(std::string_view bytes) {
    // What the bytes between escape sequences stand for.
    enum class Mode { Ascii, HalfWidthKana, Jis0208, OtherDoubleByte };
    struct Escape {
        std::string_view sequence;
        Mode mode;
    };
    static constexpr Escape kEscapes[] = {
        {"\x1B(B", Mode::Ascii},           {"\x1B(J", Mode::Ascii},  // JIS X 0201 Roman: ASCII but for ¥ and ‾
        {"\x1B(I", Mode::HalfWidthKana},   {"\x1B$@", Mode::Jis0208},
        {"\x1B$B", Mode::Jis0208},         {"\x1B$(D", Mode::OtherDoubleByte},
        {"\x1B$A", Mode::OtherDoubleByte}, {"\x1B$(C", Mode::OtherDoubleByte},
    };
    std::string out;
    out.reserve(bytes.size());
    Mode mode = Mode::Ascii;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = At(bytes, i);
        if (b == 0x1B) {
            bool known = false;
            for (const Escape& escape : kEscapes) {
                if (bytes.substr(i, escape.sequence.size()) != escape.sequence) continue;
                mode = escape.mode;
                i += escape.sequence.size() - 1;
                known = true;
                break;
            }
            if (!known) out += static_cast<char>(b);
            continue;
        }
        // Line ends and blanks pass in every mode: many writers never switch back
        // to ASCII before a line ends.
        if (b <= 0x20 || mode == Mode::Ascii) {
            out += b < 0x80 ? std::string(1, static_cast<char>(b)) : std::string(kGeta);
        } else if (mode == Mode::HalfWidthKana) {
            if (b >= 0x21 && b <= 0x5F) {
                out += static_cast<char>(b + 0x80);
            } else {
                out += kGeta;
            }
        } else {
            const unsigned char next = At(bytes, i + 1);
            const bool pair = b >= 0x21 && b <= 0x7E && next >= 0x21 && next <= 0x7E;
            if (pair && mode == Mode::Jis0208) {
                AppendJis(out, b - 0x20, next - 0x20);
            } else {
                out += kGeta;
            }
            if (pair) ++i;
        }
    }
    return out;
}

}  // namespace platform
