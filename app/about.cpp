#include "app/about.h"

#include "app/form1.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "texts/rules/program_texts.h"

#include <vector>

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
struct LineDesign {
    int x1, x2, y;
    COLORREF colour;
    int pixelWidth;
};
const LineDesign kLines[] = {
    {240, 5450, 1680, RGB(255, 255, 255), 2},  // Line1(0)
    {240, 5465, 1680, RGB(128, 128, 128), 1},  // Line1(1)
};

// Everything that lives as long as one showing.
struct AboutWindow {
    HWND owner = nullptr;
    std::vector<platform::FontHandle> fonts;
    std::vector<std::pair<int, COLORREF>> colours;  // by control ID
};

int Pixels(int twips) { return platform::ToPixels(twips); }

HFONT MakeFont(AboutWindow& about, const FontLook& look) {
    platform::FontDescription font = platform::DefaultFont();
    if (look.name) {
        font.name = look.name;
        font.sizePoints = look.points;
        font.bold = look.bold;
        font.charSet = SHIFTJIS_CHARSET;
    }
    about.fonts.emplace_back(font);
    return about.fonts.back().get();
}

HWND MakeChild(HWND dialog, const wchar_t* className, const wchar_t* text, DWORD style, int id,
               const TwipsBox& place) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, Pixels(place.left),
                           Pixels(place.top), Pixels(place.width), Pixels(place.height),
                           dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

HICON OwnerIcon(HWND owner) {
    if (!owner) return nullptr;
    auto icon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(owner, GCLP_HICON));
    return icon;
}

void SizeAndCentre(HWND dialog, const AboutWindow& about) {
    RECT frame = {0, 0, Pixels(kClientWidth), Pixels(kClientHeight)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT over{};
    if (!about.owner || !GetWindowRect(about.owner, &over)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
    }
    const int left = over.left + ((over.right - over.left) - width) / 2;
    const int top = over.top + ((over.bottom - over.top) - height) / 2;
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void BuildControls(HWND dialog, AboutWindow& about) {
    SetWindowTextW(dialog, texts::kAboutCaption);
    SizeAndCentre(dialog, about);

    HWND icon = MakeChild(dialog, L"STATIC", nullptr, SS_ICON, kAboutIdIcon, kIconPlace);
    // The box takes the size of its picture.
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(OwnerIcon(about.owner)), 0);

    HFONT defaultFont = MakeFont(about, kDefaultFont);
    for (const LabelDesign& label : kLabels) {
        HFONT font = label.font == &kDefaultFont ? defaultFont : MakeFont(about, *label.font);
        HWND control = MakeChild(dialog, L"STATIC", label.text, SS_LEFT | SS_NOPREFIX, label.id,
                                 label.place);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (label.colour != kSystemText) about.colours.emplace_back(label.id, label.colour);
    }

    HWND ok = MakeChild(dialog, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, kAboutIdOk, kOkPlace);
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(defaultFont), FALSE);
    SetFocus(ok);
}

void PaintLines(HWND dialog, const AboutWindow& about) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    for (const LineDesign& line : kLines) {
        // Filled rectangles, so that the width grows downward from the line's height
        // and the pixels are the same on every system.
        const int y = Pixels(line.y);
        RECT band = {Pixels(line.x1), y, Pixels(line.x2), y + line.pixelWidth};
        HBRUSH brush = CreateSolidBrush(line.colour);
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
    EndPaint(dialog, &paint);
}

HBRUSH LabelColours(const AboutWindow& about, HDC dc, HWND control) {
    const int id = GetDlgCtrlID(control);
    if (id == kAboutIdIcon) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_ACTIVEBORDER));
        return GetSysColorBrush(COLOR_ACTIVEBORDER);
    }
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    for (const auto& [labelId, colour] : about.colours) {
        if (labelId == id) text = colour;
    }
    SetTextColor(dc, text);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* about = reinterpret_cast<AboutWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        about = reinterpret_cast<AboutWindow*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        try {
            BuildControls(dialog, *about);
        } catch (...) {
            // No error leaves a window procedure: a window that cannot be built closes.
            EndDialog(dialog, IDABORT);
        }
        return FALSE;  // the focus was given to OK
    case WM_PAINT:
        if (!about) return FALSE;
        PaintLines(dialog, *about);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (!about) return FALSE;
        return reinterpret_cast<INT_PTR>(
            LabelColours(*about, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_COMMAND:
        // OK and Enter send IDOK; Escape and the close box send IDCANCEL.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// An empty dialog template: a fixed frame with a close box and no task bar button
// (it is owned). The controls are made in twips once the screen's DPI is known.
std::vector<WORD> AboutTemplate() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    header->cdit = 0;
    words.insert(words.end(), {0, 0, 0});  // no menu, the dialog class, no title yet
    return words;
}

}  // namespace

void ShowAboutWindow(HWND owner) {
    AboutWindow about;
    about.owner = owner;
    const std::vector<WORD> dialogTemplate = AboutTemplate();
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
                            owner, AboutProc, reinterpret_cast<LPARAM>(&about));
}

}  // namespace app

// The system's dialog manager runs the About window: it gives the default and cancel
// buttons (Enter, Escape), the close box and the disabled owner that a modal window needs.
void Form1::mnuHelpAbout_Click() { app::ShowAboutWindow(window.handle()); }
