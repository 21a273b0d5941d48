#include "platform/text_file_decoding.h"

#include "platform/codepage.h"
#include "platform/rules/text_decoding.h"

#include <string_view>

namespace platform {

std::wstring DecodeTextFileKeepingLineEnds(const std::string& bytes)
{
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    const std::string_view body = std::string_view(bytes).substr(mark.length);
    switch (mark.encoding) {
    case TextEncoding::Utf8: return DecodeUtf8(body);
    case TextEncoding::Utf16LittleEndian: return DecodeUtf16(body, false);
    case TextEncoding::Utf16BigEndian: return DecodeUtf16(body, true);
    case TextEncoding::CodePage: break;
    }
    return FromCodePage(bytes);
}

std::wstring DecodeTextFile(const std::string& bytes)
{
    return NormaliseLineEnds(DecodeTextFileKeepingLineEnds(bytes));
}

}  // namespace platform
