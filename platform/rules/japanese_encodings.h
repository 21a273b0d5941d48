// The three byte forms in which Japanese texts without a byte-order mark come:
// Shift_JIS (as code page 932 extends it), EUC-JP and ISO-2022-JP. All three carry
// the same character set, JIS X 0208, by its row and cell (1 to 94 each), so EUC-JP
// and ISO-2022-JP are rewritten here as code page 932 bytes by arithmetic alone, and
// one table, the system's code page 932, then turns any of them into text.
//
// The scans say whether bytes are well formed in one form and what they would read
// as, which is what the choice of an encoding weighs (encoding_guess.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What a text's bytes read as in one encoding. `valid` is false at the first byte
// that starts no character of it, or a code that no character is assigned to; the
// counts then stop there.
struct JapaneseReading {
    bool valid = true;
    size_t characters = 0;  // characters other than ASCII
    size_t kana = 0;        // hiragana, katakana and the long-vowel mark; half-width
                            // katakana only where EUC-JP marks them as such (0x8E)
    size_t rare = 0;        // user-defined and vendor-extension characters, JIS X 0212
};

JapaneseReading ReadAsShiftJis(std::string_view bytes);
JapaneseReading ReadAsEucJp(std::string_view bytes);

// A JIS X 0208 code that holds a character in code page 932 (which adds NEC's row 13
// and IBM's rows 89 to 92 to the standard's rows).
bool IsAssignedJisCode(int row, int cell);

// The code page 932 bytes of EUC-JP or ISO-2022-JP text. A character that code page
// 932 does not have (JIS X 0212, an unassigned code, a malformed byte) becomes the
// geta mark 〓, with which Japanese type has always marked a missing character.
std::string EucJpToShiftJis(std::string_view bytes);
std::string Iso2022JpToShiftJis(std::string_view bytes);

}  // namespace platform
