// The settings file "kapelu.ini" beside the program: IniWrite when Form1 closes,
// IniRead when it loads, and FileExists, with which IniRead tests for the file.
#include "base/rules/join_path.h"
#include "app/form1.h"

#include "app/rules/form1_design.h"
#include "app/rules/settings_lines.h"
#include "app/rules/settings_place.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "platform/user_locale.h"

#include <vector>

namespace {

std::wstring SettingsPath() { return base::join_path(platform::ProgramFolder(), L"kapelu.ini"); }

// Text1 keeps a font name the system lacks, so that the settings file keeps it too,
// but shows its own default font at that size (or, on a system without that one
// either, the window's) instead of whatever face the font mapper would pick. The
// next font that Text1 is given replaces the stand-in.
void ShowDefaultFontIn(platform::TextBox& textBox) {
    platform::FontDescription font = platform::DefaultFont();
    if (platform::FontInstalled(app::kText1FontName)) font.name = app::kText1FontName;
    font.sizePoints = textBox.fontSize();
    textBox.showStandInFont(font);
}

void CentreOnScreen(platform::Window& window) {
    window.setLeft(app::CentredEdge(static_cast<float>(platform::ScreenWidth()), static_cast<float>(window.width())));
    window.setTop(app::CentredEdge(static_cast<float>(platform::ScreenHeight()), static_cast<float>(window.height())));
}

std::vector<app::TwipsRect> MonitorsInTwips() {
    std::vector<app::TwipsRect> monitors;
    for (const platform::TwipsPlace& m : platform::MonitorPlaces())
        monitors.push_back({static_cast<float>(m.left), static_cast<float>(m.top), static_cast<float>(m.width),
                            static_cast<float>(m.height)});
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
    platform::WriteTextFile(SettingsPath(), app::SettingsFileLines(settings, platform::UserDecimalSeparator()));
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
    const app::SettingsFromFile read = app::ReadSettingsLines(lines, platform::UserDecimalSeparator());
    if (read.top) window.setTop(*read.top);
    if (read.left) window.setLeft(*read.left);
    if (read.height) window.setHeight(*read.height);
    if (read.width) window.setWidth(*read.width);
    if (read.checkOpenAfterCopy) mnuOpt1.setChecked(true);
    if (read.fontName) Text1.setFontName(*read.fontName);
    if (read.fontSize) Text1.setFontSize(*read.fontSize);
    if (read.fontName && !platform::FontInstalled(*read.fontName)) ShowDefaultFontIn(Text1);
    // A place on a monitor since removed, or where a minimized window was kept, would
    // open the window where nobody can see it.
    if (!OnSomeMonitor(window)) CentreOnScreen(window);
}

bool Form1::FileExists(const std::wstring& FileName) { return !platform::MatchFirst(FileName).empty(); }
