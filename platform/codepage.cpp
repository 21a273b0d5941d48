#include "platform/codepage.h"

#include "platform/error.h"

#include <windows.h>

#include <climits>

namespace platform {
namespace {

int CheckedLength(size_t size)
{
    if (size > static_cast<size_t>(INT_MAX)) throw Error(ERROR_ARITHMETIC_OVERFLOW, "text too long for the code page");
    return static_cast<int>(size);
}

std::string Encoded(UINT codePage, const std::wstring& text)
{
    if (text.empty()) return std::string();
    const int length = CheckedLength(text.size());
    const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) throw Error(GetLastError(), "WideCharToMultiByte failed");
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring Decoded(UINT codePage, const std::string& bytes)
{
    if (bytes.empty()) return std::wstring();
    const int length = CheckedLength(bytes.size());
    const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0) throw Error(GetLastError(), "MultiByteToWideChar failed");
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), size);
    return text;
}

constexpr UINT kShiftJis = 932;

}  // namespace

std::string ToCodePage(const std::wstring& text)
{
    return Encoded(CP_ACP, text);
}

std::string ToUtf8(const std::wstring& text)
{
    return Encoded(CP_UTF8, text);
}

std::wstring FromCodePage(const std::string& bytes)
{
    return Decoded(CP_ACP, bytes);
}

std::wstring FromShiftJis(const std::string& bytes)
{
    return Decoded(kShiftJis, bytes);
}

}  // namespace platform
