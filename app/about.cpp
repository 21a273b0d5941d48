#include "app/about.h"

#include "app/form1.h"
#include "platform/controls.h"
#include "platform/font.h"
#include "platform/modal.h"
#include "platform/static_controls.h"
#include "platform/window.h"
#include "texts/rules/program_texts.h"

#include <iterator>

namespace app {

namespace {

// Places in twips, as the window is designed; pixels are worked out when it opens.
struct TwipsBox {
    int left, top, width, height;
};

constexpr int kClientWidth = 5655;
constexpr int kClientHeight = 3630;

// A label's font of its own, in character set 128 (Shift_JIS); a label without one
// has the window's default font, the toolkit's.
struct FontLook {
    const wchar_t* name;
    double points;
    bool bold;
};
constexpr FontLook kDefaultFont = {nullptr, 0, false};
constexpr FontLook kTitleFont = {L"ＭＳ Ｐゴシック", 14.25, false};
constexpr FontLook kLabel1Font = {L"ＭＳ Ｐゴシック", 26.25, true};

// A label's text colour: a fixed one, or the system's button text.
constexpr COLORREF kSystemText = CLR_INVALID;

struct LabelDesign {
    int id;
    const wchar_t* text;
    TwipsBox place;
    const FontLook* font;
    COLORREF colour;
};

const LabelDesign kLabels[] = {
    {kAboutIdTitle, texts::kAboutTitle, {1080, 240, 3885, 345}, &kTitleFont, RGB(0, 0, 0)},
    {kAboutIdLabel1, texts::kAboutLabel1, {1680, 600, 2415, 615}, &kLabel1Font, RGB(0, 0, 128)},
    {kAboutIdVersion, texts::kAboutVersion, {1080, 1320, 765, 225}, &kDefaultFont, kSystemText},
    {kAboutIdLabel2, texts::kAboutLabel2, {1920, 1320, 1215, 255}, &kDefaultFont, kSystemText},
    {kAboutIdDescription, texts::kAboutDescription, {240, 2040, 1725, 330}, &kDefaultFont, RGB(0, 0, 0)},
    {kAboutIdLabel3, texts::kAboutLabel3, {360, 2520, 2895, 495}, &kDefaultFont, kSystemText},
};

constexpr TwipsBox kIconPlace = {240, 240, 480, 480};
constexpr TwipsBox kOkPlace = {3960, 2760, 1260, 345};

// The two lines of Line1 lie on one height and draw an etched rule: the white one,
// 2 pixels wide, first, and the grey one, 1 pixel wide, over its upper pixel.
const platform::LineDesign kLines[] = {
    {240, 1680, 5450, 1680, RGB(255, 255, 255), 2},  // Line1(0)
    {240, 1680, 5465, 1680, RGB(128, 128, 128), 1},  // Line1(1)
};

platform::ControlDesign Design(int id, const wchar_t* text, const TwipsBox& place, unsigned options = 0) {
    platform::ControlDesign design;
    design.id = id;
    design.caption = text;
    design.left = place.left;
    design.top = place.top;
    design.width = place.width;
    design.height = place.height;
    design.options = options;
    return design;
}

platform::FontDescription FontFor(const FontLook& look) {
    platform::FontDescription font = platform::DefaultFont();
    font.name = look.name;
    font.sizePoints = look.points;
    font.bold = look.bold;
    font.charSet = SHIFTJIS_CHARSET;
    return font;
}

}  // namespace

void ShowAboutWindow(HWND owner) {
    // Made anew for each showing; the controls outlive the window, which ShowModal
    // leaves closed.
    platform::Window about;
    platform::WindowDesign window;
    window.caption = texts::kAboutCaption;
    window.clientWidth = kClientWidth;
    window.clientHeight = kClientHeight;
    window.resizable = false;
    window.inTaskBar = false;
    about.Create(window, owner);

    platform::Picture icon;
    icon.Create(about, Design(kAboutIdIcon, L"", kIconPlace));
    icon.setIcon(platform::WindowIcon(owner));

    platform::Label labels[std::size(kLabels)];
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelDesign& design = kLabels[i];
        labels[i].Create(about, Design(design.id, design.text, design.place));
        if (design.font != &kDefaultFont) labels[i].setFont(FontFor(*design.font));
        if (design.colour != kSystemText) labels[i].setTextColour(design.colour);
    }
    for (const platform::LineDesign& line : kLines) about.AddLine(line);

    platform::Button ok;
    ok.Create(about, Design(kAboutIdOk, L"OK", kOkPlace, platform::kDefaultButton | platform::kCancelButton));
    about.OnEvent(kAboutIdOk, platform::Event::Click, [&] { platform::CloseWindow(about); });

    platform::ShowModal(about, owner);
}

}  // namespace app

void Form1::mnuHelpAbout_Click() { app::ShowAboutWindow(window.handle()); }
