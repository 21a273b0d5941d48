#include "platform/codepage.h"

#include "base/codepage.h"

namespace platform {

std::string ToCodePage(const std::wstring& text) { return base::to_code_page(base::system_code_page, text); }

std::wstring FromCodePage(const std::string& bytes) { return base::from_code_page(base::system_code_page, bytes); }

std::wstring FromShiftJis(const std::string& bytes) { return base::from_code_page(base::shift_jis, bytes); }

}  // namespace platform
