#include "platform/event_dispatch.h"

#include "base/rules/message_box_codes.h"
#include "base/rules/unicode.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/message_box.h"
#include "texts/rules/program_texts.h"

#include <windows.h>

#include <exception>
#include <string_view>

namespace platform {
namespace {

constexpr int kErrorMessageCode = base::kOkWithStopIcon;

// Errors carry their message in UTF-8; a text that is not UTF-8 (a run-time library's
// message, say) is read in the system's code page rather than lost.
std::wstring Widen(const char* text) {
    const std::string_view bytes(text);
    return base::is_well_formed_utf8(bytes) ? base::from_utf8(bytes) : FromCodePage(std::string(bytes));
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
