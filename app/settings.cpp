// The settings file "kapelu.ini" beside the program: IniWrite when Form1 closes,
// IniRead when it loads, and FileExists, with which IniRead tests for the file.
#include "app/form1.h"

#include "app/rules/form1_design.h"
#include "app/rules/settings_lines.h"
#include "app/rules/settings_place.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/rules/list_rules.h"
#include "platform/screen.h"

#include <windows.h>

#include <vector>

namespace {

std::wstring SettingsPath() { return platform::JoinPath(platform::ProgramFolder(), L"kapelu.ini"); }

// The decimal separator of the user's number format.
std::wstring DecimalSeparator() {
    wchar_t separator[8] = L"";
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) || !separator[0]) return L".";
    return separator;
}

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FontInstalled(const std::wstring& name) {
    if (name.empty() || name.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, name.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// Text1 keeps a font name the system lacks, so that the settings file keeps it too,
// but shows its own default font at that size (or, on a system without that one
// either, the window's) instead of whatever face the font mapper would pick. The
// stand-in lives as long as the program; the next font that Text1 is given replaces
// it on the control.
void ShowDefaultFontIn(platform::TextBox& textBox) {
    static platform::FontHandle standIn;
    platform::FontDescription font = platform::DefaultFont();
    if (FontInstalled(app::kText1FontName)) font.name = app::kText1FontName;
    font.sizePoints = textBox.fontSize();
    platform::FontHandle made(font);
    SendMessageW(textBox.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
    standIn = std::move(made);
}

void CentreOnScreen(platform::Window& window) {
    window.setLeft(app::CentredEdge(static_cast<float>(platform::ScreenWidth()), static_cast<float>(window.width())));
    window.setTop(app::CentredEdge(static_cast<float>(platform::ScreenHeight()), static_cast<float>(window.height())));
}

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM monitors) {
    reinterpret_cast<std::vector<app::TwipsRect>*>(monitors)->push_back(
        {static_cast<float>(platform::ToTwips(rect->left)), static_cast<float>(platform::ToTwips(rect->top)),
         static_cast<float>(platform::ToTwips(rect->right - rect->left)),
         static_cast<float>(platform::ToTwips(rect->bottom - rect->top))});
    return TRUE;
}

std::vector<app::TwipsRect> MonitorsInTwips() {
    std::vector<app::TwipsRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

bool OnSomeMonitor(const platform::Window& window) {
    const app::TwipsRect place = {static_cast<float>(window.left()), static_cast<float>(window.top()),
                                  static_cast<float>(window.width()), static_cast<float>(window.height())};
    return app::LiesOnSomeMonitor(place, MonitorsInTwips());
}

}  // namespace

void Form1::IniWrite() {
    // The place the window returns to, even when it closes minimized (parked where the
    // system keeps minimized windows) or maximized (its frame off the screen's edges).
    // The toolkit's places and sizes are single-precision numbers of twips.
    const platform::TwipsPlace place = window.normalPlace();
    app::WindowSettings settings;
    settings.top = static_cast<float>(place.top);
    settings.left = static_cast<float>(place.left);
    settings.height = static_cast<float>(place.height);
    settings.width = static_cast<float>(place.width);
    settings.openAfterCopy = mnuOpt1.checked();
    settings.fontName = Text1.fontName();
    settings.fontSize = static_cast<float>(Text1.fontSize());
    platform::WriteTextFile(SettingsPath(), app::SettingsFileLines(settings, DecimalSeparator()));
}

void Form1::IniRead() {
    const std::wstring path = SettingsPath();
    if (!FileExists(path)) {
        CentreOnScreen(window);
        return;
    }
    std::vector<std::wstring> lines;
    try {
        lines = platform::ReadTextLines(path);
    } catch (const platform::Error&) {
        return;  // a file that is there but cannot be read leaves the window as defined
    }
    const app::SettingsFromFile read = app::ReadSettingsLines(lines, DecimalSeparator());
    if (read.top) window.setTop(*read.top);
    if (read.left) window.setLeft(*read.left);
    if (read.height) window.setHeight(*read.height);
    if (read.width) window.setWidth(*read.width);
    if (read.checkOpenAfterCopy) mnuOpt1.setChecked(true);
    if (read.fontName) Text1.setFontName(*read.fontName);
    if (read.fontSize) Text1.setFontSize(*read.fontSize);
    if (read.fontName && !FontInstalled(*read.fontName)) ShowDefaultFontIn(Text1);
    // A place on a monitor since removed, or where a minimized window was kept, would
    // open the window where nobody can see it.
    if (!OnSomeMonitor(window)) CentreOnScreen(window);
}

bool Form1::FileExists(const std::wstring& FileName) { return !platform::MatchFirst(FileName).empty(); }
