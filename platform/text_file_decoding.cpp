/*
 * Turns a file's bytes into wide text in two steps: it settles the encoding, then decodes with the
 * converter for it. Line ends are changed only after decoding, on whole characters, because in
 * UTF-16 a 0x0A byte can be half of another character.
 */
#include "platform/text_file_decoding.h"

#include "platform/codepage.h"
#include "platform/rules/encoding_guess.h"
#include "platform/rules/japanese_encodings.h"
#include "platform/rules/line_ends.h"
#include "platform/rules/text_decoding.h"
#include "base/rules/unicode.h"

#include <string_view>

namespace platform {

std::wstring DecodeTextFileKeepingLineEnds(const std::string& bytes) {
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    const std::string_view body = std::string_view(bytes).substr(mark.length);
    // The bytes are guessed at only when there is no mark; body is then the same as bytes.
    const TextEncoding encoding = mark.length > 0 ? mark.encoding : GuessTextEncoding(bytes);
    switch (encoding) {
    case TextEncoding::Utf8:
        return base::from_utf8(body);
    case TextEncoding::Utf16LittleEndian:
        return base::from_utf16(body, base::ByteOrder::little_endian);
    case TextEncoding::Utf16BigEndian:
        return base::from_utf16(body, base::ByteOrder::big_endian);
    case TextEncoding::EucJp:
        // EUC-JP, like ISO-2022-JP below, is decoded by way of Shift_JIS.
        return FromShiftJis(EucJpToShiftJis(bytes));
    case TextEncoding::Iso2022Jp:
        return FromShiftJis(Iso2022JpToShiftJis(bytes));
    case TextEncoding::CodePage:
        break;
    }
    return FromCodePage(bytes);
}

std::wstring DecodeTextFile(const std::string& bytes) {
    return WithWindowsLineEnds(DecodeTextFileKeepingLineEnds(bytes));
}

}  // namespace platform
