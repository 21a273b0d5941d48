#include "platform/text_file_decoding.h"

#include "platform/codepage.h"
#include "platform/rules/encoding_guess.h"
#include "platform/rules/japanese_encodings.h"
#include "platform/rules/line_ends.h"
#include "platform/rules/text_decoding.h"

#include <string_view>

namespace platform {

std::wstring DecodeTextFileKeepingLineEnds(const std::string& bytes)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    const std::string_view body = std::string_view(bytes).substr(mark.length);
    const TextEncoding encoding = mark.length > 0 ? mark.encoding : GuessTextEncoding(bytes);
    switch (encoding) {
    case TextEncoding::Utf8: return DecodeUtf8(body);
    case TextEncoding::Utf16LittleEndian: return DecodeUtf16(body, false);
    case TextEncoding::Utf16BigEndian: return DecodeUtf16(body, true);
    case TextEncoding::EucJp: return FromShiftJis(EucJpToShiftJis(bytes));
    case TextEncoding::Iso2022Jp: return FromShiftJis(Iso2022JpToShiftJis(bytes));
    case TextEncoding::CodePage: break;
    }
    return FromCodePage(bytes);
}

std::wstring DecodeTextFile(const std::string& bytes)
{
    return WithWindowsLineEnds(DecodeTextFileKeepingLineEnds(bytes));
}

}  // namespace platform
