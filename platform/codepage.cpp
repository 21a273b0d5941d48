#include "platform/codepage.h"

#include "base/codepage.h"
#include "platform/error.h"

namespace platform {
namespace {

// The system's conversion, its refusal reported as every platform failure is.
template <typename Convert>
auto Converted(Convert convert)
{
    try {
        return convert();
    } catch (const base::CodePageError& error) {
        throw Error(error.code(), error.what());
    }
}

}  // namespace

std::string ToCodePage(const std::wstring& text)
{
    return Converted([&] { return base::to_code_page(base::system_code_page, text); });
}

std::wstring FromCodePage(const std::string& bytes)
{
    return Converted([&] { return base::from_code_page(base::system_code_page, bytes); });
}

std::wstring FromShiftJis(const std::string& bytes)
{
    return Converted([&] { return base::from_code_page(base::shift_jis, bytes); });
}

}  // namespace platform
