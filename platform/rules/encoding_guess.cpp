#include "platform/rules/encoding_guess.h"

#include "base/rules/unicode.h"

#include <algorithm>

namespace platform {
namespace {

bool IsHigh(char c) { return static_cast<unsigned char>(c) > 0x7F; }

bool IsIso2022Jp(std::string_view bytes) {
    if (std::any_of(bytes.begin(), bytes.end(), IsHigh)) return false;
    for (std::string_view escape : {"\x1B$B", "\x1B$@", "\x1B(B", "\x1B(J"})
        if (bytes.find(escape) != std::string_view::npos) return true;
    return false;
}

}  // namespace

bool EucJpReadsBetter(const JapaneseReading& eucJp, const JapaneseReading& shiftJis) {
    const bool kanaRich = eucJp.kana >= 2 && eucJp.kana * 4 >= eucJp.characters;
    return kanaRich || (shiftJis.rare > 0 && eucJp.rare == 0);
}

TextEncoding GuessTextEncoding(std::string_view bytes) {
    if (IsIso2022Jp(bytes)) return TextEncoding::Iso2022Jp;
    if (std::any_of(bytes.begin(), bytes.end(), IsHigh) && base::is_well_formed_utf8(bytes)) return TextEncoding::Utf8;
    const JapaneseReading shiftJis = ReadAsShiftJis(bytes);
    const JapaneseReading eucJp = ReadAsEucJp(bytes);
    if (eucJp.valid && (!shiftJis.valid || EucJpReadsBetter(eucJp, shiftJis))) return TextEncoding::EucJp;
    return TextEncoding::CodePage;
}

}  // namespace platform
