// Native conversions: Shift_JIS through iconv, the system code page taken as UTF-8.
#include "archiver/core/text.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace lzh {

std::wstring decode_cp932(std::string_view bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return from_utf8(bytes);
    std::string utf8;
    std::vector<char> out(bytes.size() * 3 + 16);
    size_t pos = 0;
    while (pos < bytes.size()) {
        char* in_ptr = const_cast<char*>(bytes.data() + pos);
        size_t in_left = bytes.size() - pos;
        char* out_ptr = out.data();
        size_t out_left = out.size();
        const size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
        utf8.append(out.data(), static_cast<size_t>(out_ptr - out.data()));
        pos = bytes.size() - in_left;
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            utf8 += "\xEF\xBF\xBD";  // U+FFFD for the byte that is not Shift_JIS
            ++pos;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return from_utf8(utf8);
}

std::wstring from_system_codepage(std::string_view bytes) { return from_utf8(bytes); }

std::string to_system_codepage(const std::wstring& text) { return to_utf8(text); }

}  // namespace lzh
