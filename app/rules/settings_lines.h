// The lines of the settings file "kapelu.ini": what the main window writes when it
// closes and what it takes from them when it loads. The text of each line is the
// contract; turning it into bytes (code page, CR LF) is the file service's job.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the main window keeps between runs, as the window toolkit reports it: places
// and sizes in twips, the font size in points.
struct WindowSettings {
    float top = 0;
    float left = 0;
    float height = 0;
    float width = 0;
    bool openAfterCopy = false;  // the check mark of mnuOpt1
    std::wstring fontName;       // of Text1
    float fontSize = 0;          // of Text1
};

// The eight lines in their order: a title line, then each key of 11 characters
// (name, blanks, "=") followed at once by its value.
std::vector<std::wstring> SettingsFileLines(const WindowSettings& settings, std::wstring_view decimalSeparator);

// What a settings file asks of the main window. A member left empty was not given
// (or its every value was unusable) and leaves the window as it is; the lines take
// effect in the file's order, so a later valid line wins.
struct SettingsFromFile {
    std::optional<std::int16_t> top;
    std::optional<std::int16_t> left;
    std::optional<std::int16_t> height;
    std::optional<std::int16_t> width;
    bool checkOpenAfterCopy = false;  // an option line can check mnuOpt1, never clear it
    std::optional<std::wstring> fontName;
    std::optional<std::int16_t> fontSize;
};

SettingsFromFile ReadSettingsLines(const std::vector<std::wstring>& lines, std::wstring_view decimalSeparator);

}  // namespace app
