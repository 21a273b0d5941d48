#include "app/rules/settings_lines.h"

#include "app/rules/settings_number.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

// Every key is 11 characters: the name padded with blanks and closed by "=".
constexpr std::size_t kKeyLength = 11;
constexpr std::wstring_view kTitleLine = L"【カペリ】のＩＮＩファイル゛";
constexpr std::wstring_view kOpt1 = L"Opt1      =";
constexpr std::wstring_view kTop = L"Top       =";
constexpr std::wstring_view kLeft = L"Left      =";
constexpr std::wstring_view kHeight = L"Height    =";
constexpr std::wstring_view kWidth = L"Width     =";
constexpr std::wstring_view kFontName = L"FontName  =";
constexpr std::wstring_view kFontSize = L"FontSize  =";

// The keys that carry a 16-bit number, and where each one lands.
struct NumericKey {
    std::wstring_view key;
    std::optional<std::int16_t> SettingsFromFile::*field;
};
constexpr NumericKey kNumericKeys[] = {
    {kTop, &SettingsFromFile::top},     {kLeft, &SettingsFromFile::left},         {kHeight, &SettingsFromFile::height},
    {kWidth, &SettingsFromFile::width}, {kFontSize, &SettingsFromFile::fontSize},
};

std::wstring KeyLine(std::wstring_view key, std::wstring_view value) {
    std::wstring line(key);
    line += value;
    return line;
}

}  // namespace

std::vector<std::wstring> SettingsFileLines(const WindowSettings& settings, std::wstring_view decimalSeparator) {
    const auto number = [&](float value) { return FormatSettingsNumber(value, decimalSeparator); };
    return {
        std::wstring(kTitleLine),
        KeyLine(kOpt1, settings.openAfterCopy ? L"True" : L"False"),
        KeyLine(kTop, number(settings.top)),
        KeyLine(kLeft, number(settings.left)),
        KeyLine(kHeight, number(settings.height)),
        KeyLine(kWidth, number(settings.width)),
        KeyLine(kFontName, settings.fontName),
        KeyLine(kFontSize, number(settings.fontSize)),
    };
}

SettingsFromFile ReadSettingsLines(const std::vector<std::wstring>& lines, std::wstring_view decimalSeparator) {
    SettingsFromFile result;
    for (const std::wstring& text : lines) {
        const std::wstring_view line = text;
        if (!line.empty() && line.front() == L'[') continue;
        const std::wstring_view key = line.substr(0, kKeyLength);
        const std::wstring_view value = line.substr(key.size());

        const auto numericKey = std::find_if(std::begin(kNumericKeys), std::end(kNumericKeys),
                                             [&](const NumericKey& k) { return k.key == key; });
        if (numericKey != std::end(kNumericKeys)) {
            if (const auto number = ParseSettingsInteger(value, decimalSeparator)) {
                result.*numericKey->field = number;
            }
        } else if (key == kOpt1) {
            constexpr std::wstring_view kTrue = L"True";
            if (line.size() >= kTrue.size() && line.substr(line.size() - kTrue.size()) == kTrue) {
                result.checkOpenAfterCopy = true;
            }
        } else if (key == kFontName) {
            result.fontName = std::wstring(value);
        }
    }
    return result;
}

}  // namespace app
