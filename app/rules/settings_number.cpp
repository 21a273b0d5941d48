#include "app/rules/settings_number.h"

#include "platform/rules/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace app {

std::wstring FormatSettingsNumber(float value, std::wstring_view decimalSeparator) {
    // to_chars rounds the exact binary value correctly, the same on every compiler,
    // which printf does not promise; its scientific form gives the seven digits and
    // the place of the decimal point, laid out positionally below.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr;
    std::string text(buffer, end);
    if (!std::isfinite(value)) return std::wstring(text.begin(), text.end());

    const bool negative = text[0] == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t exponentMark = text.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < exponentMark; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    const int exponent = std::atoi(text.c_str() + exponentMark + 1);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) return L"0";  // also -0

    // Digits before the decimal point: exponent + 1, which may be zero or negative.
    const int pointAt = exponent + 1;
    std::wstring result = negative ? L"-" : L"";
    const std::wstring wide(digits.begin(), digits.end());
    if (pointAt <= 0) {
        result += L"0";
        result += decimalSeparator;
        result.append(static_cast<std::size_t>(-pointAt), L'0');
        result += wide;
    } else if (static_cast<std::size_t>(pointAt) >= wide.size()) {
        result += wide;
        result.append(static_cast<std::size_t>(pointAt) - wide.size(), L'0');
    } else {
        result += wide.substr(0, static_cast<std::size_t>(pointAt));
        result += decimalSeparator;
        result += wide.substr(static_cast<std::size_t>(pointAt));
    }
    return result;
}

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::optional<std::int16_t> ParseSettingsInteger(std::wstring_view text, std::wstring_view decimalSeparator) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

    // The number is copied in the one form that from_chars reads: an optional minus,
    // digits, and a point before the fraction.
    std::string number;
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+')) {
        if (text.front() == L'-') number += '-';
        text.remove_prefix(1);
    }
    std::size_t digitCount = 0;
    const auto takeDigits = [&] {
        while (!text.empty() && IsDigit(text.front())) {
            number += static_cast<char>(text.front());
            text.remove_prefix(1);
            ++digitCount;
        }
    };
    takeDigits();
    const bool hasSeparator = !decimalSeparator.empty() && text.substr(0, decimalSeparator.size()) == decimalSeparator;
    if (hasSeparator || (!text.empty() && text.front() == L'.')) {
        text.remove_prefix(hasSeparator ? decimalSeparator.size() : 1);
        number += '.';
        takeDigits();
    }
    if (digitCount == 0 || !text.empty()) return std::nullopt;
    if (number.front() == '.' || (number.size() > 1 && number[0] == '-' && number[1] == '.'))
        number.insert(number.front() == '-' ? 1 : 0, "0");

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const double whole = platform::RoundHalfEven(value);
    if (!(whole >= INT16_MIN && whole <= INT16_MAX)) return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

}  // namespace app
