// Windows conversions through the system's own tables, so that they agree with
// what Explorer and every A function make of the same bytes.
#include "archiver/core/text.h"

#include <windows.h>

namespace lzh {
namespace {

std::wstring to_wide(UINT codepage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int n = MultiByteToWideChar(codepage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(codepage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

}  // namespace

std::wstring decode_cp932(std::string_view bytes) { return to_wide(932, bytes); }

std::wstring from_system_codepage(std::string_view bytes) { return to_wide(CP_ACP, bytes); }

std::string to_system_codepage(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace lzh
