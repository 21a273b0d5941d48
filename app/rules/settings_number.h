// Numbers in the settings file: written as the window toolkit's single-precision
// values, read back as 16-bit whole numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The value rounded to seven significant digits, with an ASCII minus sign when it is
// negative, no leading blank, no trailing zeros and `decimalSeparator` only when a
// fraction remains: -180, 8000, 10.5.
std::wstring FormatSettingsNumber(float value, std::wstring_view decimalSeparator);

// A decimal number (optional blanks around it, an optional sign, digits with an
// optional fraction after `decimalSeparator` or ".") rounded to the nearest whole
// number, a half to the even neighbour. Empty when the text is no such number or the
// result lies outside -32768..32767, so that the caller keeps what it had.
std::optional<std::int16_t> ParseSettingsInteger(std::wstring_view text, std::wstring_view decimalSeparator);

}  // namespace app
