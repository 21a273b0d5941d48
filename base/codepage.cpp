#include "base/codepage.h"

#include <windows.h>

#include <climits>

namespace base {
namespace {

int checked_length(size_t size) {
    if (size > static_cast<size_t>(INT_MAX))
        throw SystemError(ERROR_ARITHMETIC_OVERFLOW, "text too long for the code page");
    return static_cast<int>(size);
}

}  // namespace

std::wstring from_code_page(CodePage codePage, std::string_view bytes) {
    if (bytes.empty()) return std::wstring();
    const int length = checked_length(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0) throw SystemError(GetLastError(), "MultiByteToWideChar failed");
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), size);
    return text;
}

std::string to_code_page(CodePage codePage, std::wstring_view text) {
    if (text.empty()) return std::string();
    const int length = checked_length(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) throw SystemError(GetLastError(), "WideCharToMultiByte failed");
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

}  // namespace base
