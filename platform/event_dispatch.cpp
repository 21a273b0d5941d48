#include "platform/event_dispatch.h"

#include "platform/error.h"
#include "platform/message_box.h"
#include "texts/rules/program_texts.h"

#include <windows.h>

#include <exception>

namespace platform {
namespace {

constexpr int kErrorMessageCode = MB_OK | MB_ICONSTOP;

std::wstring Widen(const char* text) {
    // Errors carry their message in UTF-8; a text that is not UTF-8 falls back to the
    // system's code page rather than being lost.
    for (UINT codePage : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        int n = MultiByteToWideChar(codePage, flags, text, -1, nullptr, 0);
        if (n <= 0) continue;
        std::wstring out(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(codePage, flags, text, -1, out.data(), n);
        out.resize(static_cast<size_t>(n - 1));
        return out;
    }
    return L"";
}

}  // namespace

std::wstring DescribeError(const std::exception& error) {
    std::wstring text = Widen(error.what());
    if (auto* platformError = dynamic_cast<const Error*>(&error); platformError && platformError->code() != 0)
        text += L"\r(" + std::to_wstring(platformError->code()) + L")";
    return text;
}

void DispatchEvent(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        try {
            ShowMessage(DescribeError(error), kErrorMessageCode, texts::kErrorTitle);
        } catch (...) {
        }
    } catch (...) {
        try {
            ShowMessage(texts::kUnexpectedError, kErrorMessageCode, texts::kErrorTitle);
        } catch (...) {
        }
    }
}

}  // namespace platform
