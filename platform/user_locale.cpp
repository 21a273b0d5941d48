/*
 * Reads the separator into a fixed buffer; a failed or empty read yields a full stop.
 */
#include "platform/user_locale.h"

#include <windows.h>

namespace platform {

std::wstring UserDecimalSeparator() {
    wchar_t separator[8] = L"";
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) || !separator[0]) return L".";
    return separator;
}

}  // namespace platform
