// Windows conversions through the system's own tables (base/codepage.h).
#include "archiver/core/text.h"

#include "base/codepage.h"

namespace lzh {

std::wstring decode_cp932(std::string_view bytes) { return base::from_code_page(base::shift_jis, bytes); }

std::wstring from_system_codepage(std::string_view bytes) {
    return base::from_code_page(base::system_code_page, bytes);
}

std::string to_system_codepage(const std::wstring& text) { return base::to_code_page(base::system_code_page, text); }

}  // namespace lzh
