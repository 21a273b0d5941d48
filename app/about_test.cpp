// frmAbout against the real Win32 API: shown over an owner window, read while it is
// up from a timer that runs inside its modal loop, then closed in each way.
#include "app/about.h"
#include "platform/testing/windows_seen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace app {
namespace {

// The owner: a plain top-level window with an icon of its own.
class OwnerWindow {
public:
    OwnerWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(nullptr, IDI_WARNING);
        windowClass.lpszClassName = L"AboutTestOwner";
        RegisterClassW(&windowClass);
        handle_ = CreateWindowExW(0, L"AboutTestOwner", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 700, 500,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~OwnerWindow() { DestroyWindow(handle_); }
    HWND handle() const { return handle_; }

private:
    HWND handle_;
};

// Runs `whileShown` with the About window once it is up, then `close` on it, from
// a timer inside the modal loop. A window that does not close is ended after a few
// seconds so that a fault fails the test instead of hanging it.
struct Visit {
    explicit Visit(HWND ownerWindow) : owner(ownerWindow) {}
    HWND owner;
    std::function<void(HWND)> whileShown;
    std::function<void(HWND)> close;
    HWND about = nullptr;
    int ticks = 0;
    bool forcedClose = false;
};
Visit* currentVisit = nullptr;

void CALLBACK VisitTick(HWND, UINT, UINT_PTR, DWORD) {
    Visit& visit = *currentVisit;
    ++visit.ticks;
    HWND popup = platform::testing::FindOwnedWindow(visit.owner);
    if (!visit.about && popup) {
        visit.about = popup;
        UpdateWindow(popup);
        visit.whileShown(popup);
        visit.close(popup);
    } else if (visit.ticks > 200 && popup) {
        visit.forcedClose = true;
        DestroyWindow(popup);
    }
}

void ShowAndVisit(Visit& visit) {
    currentVisit = &visit;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, VisitTick);
    ShowAboutWindow(visit.owner);
    KillTimer(nullptr, timer);
    currentVisit = nullptr;
}

int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int Pixels(int twips) { return static_cast<int>(std::lround(twips * Dpi() / 1440.0)); }

RECT ClientPlace(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

bool HasPixel(HWND dialog, const RECT& area, COLORREF colour) {
    HDC dc = GetDC(dialog);
    bool found = false;
    for (int y = area.top; y < area.bottom && !found; ++y) {
        for (int x = area.left; x < area.right && !found; ++x) found = GetPixel(dc, x, y) == colour;
    }
    ReleaseDC(dialog, dc);
    return found;
}

struct LabelLook {
    int id;
    const wchar_t* text;
    int left, top, width, height;
    double points;
    bool bold;
};

TEST(AboutWindow, LooksAsDesigned) {
    OwnerWindow owner;
    Visit visit(owner.handle());
    visit.whileShown = [&](HWND about) {
        EXPECT_EQ(platform::testing::WindowText(about), L"ﾊﾞｰｼﾞｮﾝ情報 Project1");
        EXPECT_EQ(GetWindow(about, GW_OWNER), owner.handle());
        EXPECT_FALSE(IsWindowEnabled(owner.handle())) << "the owner takes no input while it is shown";

        const LONG_PTR style = GetWindowLongPtrW(about, GWL_STYLE);
        const LONG_PTR exStyle = GetWindowLongPtrW(about, GWL_EXSTYLE);
        EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << "a fixed frame";
        EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
        EXPECT_FALSE(exStyle & WS_EX_APPWINDOW) << "no task bar button";

        RECT client;
        GetClientRect(about, &client);
        EXPECT_EQ(client.right, Pixels(5655));
        EXPECT_EQ(client.bottom, Pixels(3630));

        RECT ownerRect, aboutRect;
        GetWindowRect(owner.handle(), &ownerRect);
        GetWindowRect(about, &aboutRect);
        EXPECT_NEAR(aboutRect.left + aboutRect.right, ownerRect.left + ownerRect.right, 2) << "centred";
        EXPECT_NEAR(aboutRect.top + aboutRect.bottom, ownerRect.top + ownerRect.bottom, 2) << "centred";

        const LabelLook labels[] = {
            {kAboutIdTitle, L"README.TXT 閲覧  解凍ソフト", 1080, 240, 3885, 345, 14.25, false},
            {kAboutIdLabel1, L"【カペル】", 1680, 600, 2415, 615, 26.25, true},
            {kAboutIdVersion, L"Version", 1080, 1320, 765, 225, 9, false},
            {kAboutIdLabel2, L"0.10", 1920, 1320, 1215, 255, 9, false},
            {kAboutIdDescription, L"ｱﾌﾟﾘｹｰｼｮﾝの説明", 240, 2040, 1725, 330, 9, false},
            {kAboutIdLabel3, L"README.txtを確認しながら連続的に\r\nlzhファイルを解凍するソフトです", 360, 2520, 2895,
             495, 9, false},
            {kAboutIdOk, L"OK", 3960, 2760, 1260, 345, 9, false},
        };
        for (const LabelLook& label : labels) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(label.text)));
            HWND control = GetDlgItem(about, label.id);
            ASSERT_TRUE(control);
            EXPECT_EQ(platform::testing::WindowText(control), label.text);
            const RECT place = ClientPlace(about, control);
            EXPECT_EQ(place.left, Pixels(label.left));
            EXPECT_EQ(place.top, Pixels(label.top));
            EXPECT_EQ(place.right - place.left, Pixels(label.width));
            EXPECT_EQ(place.bottom - place.top, Pixels(label.height));
            const LOGFONTW font = FontOf(control);
            EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
            // Heights in pixels go to the even neighbour from a half (28.5 px at 144 dpi: 28).
            EXPECT_EQ(font.lfHeight, -static_cast<LONG>(std::nearbyint(label.points * Dpi() / 72)));
            EXPECT_EQ(font.lfWeight, label.bold ? FW_BOLD : FW_NORMAL);
            EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        }

        HWND ok = GetDlgItem(about, kAboutIdOk);
        EXPECT_EQ(LOWORD(SendMessageW(about, DM_GETDEFID, 0, 0)), kAboutIdOk);
        EXPECT_EQ(GetFocus(), ok);

        HWND icon = GetDlgItem(about, kAboutIdIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)),
                  reinterpret_cast<HICON>(GetClassLongPtrW(owner.handle(), GCLP_HICON)))
            << "the owner's icon";
        const RECT iconPlace = ClientPlace(about, icon);
        EXPECT_EQ(iconPlace.left, Pixels(240));
        EXPECT_EQ(iconPlace.top, Pixels(240));
        EXPECT_EQ(iconPlace.right - iconPlace.left, GetSystemMetrics(SM_CXICON)) << "the box takes its picture's size";

        // Colours as drawn: the title of Label1 in dark blue, the rule grey over white.
        EXPECT_TRUE(HasPixel(about, ClientPlace(about, GetDlgItem(about, kAboutIdLabel1)), RGB(0, 0, 128)));
        const int ruleY = Pixels(1680);
        EXPECT_TRUE(HasPixel(about, {Pixels(300), ruleY, Pixels(5400), ruleY + 1}, RGB(128, 128, 128)));
        EXPECT_TRUE(HasPixel(about, {Pixels(300), ruleY + 1, Pixels(5400), ruleY + 2}, RGB(255, 255, 255)));
    };
    visit.close = [](HWND about) { PostMessageW(about, WM_COMMAND, IDOK, 0); };
    ShowAndVisit(visit);
    EXPECT_TRUE(visit.about) << "the About window was shown";
    EXPECT_FALSE(visit.forcedClose);
}

TEST(AboutWindow, ClosesByOkEnterEscapeAndTheCloseBox) {
    const struct {
        const char* way;
        std::function<void(HWND)> close;
    } ways[] = {
        {"OK clicked", [](HWND about) { SendMessageW(GetDlgItem(about, kAboutIdOk), BM_CLICK, 0, 0); }},
        {"Enter", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }},
        {"Escape", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", [](HWND about) { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        OwnerWindow owner;
        Visit visit(owner.handle());
        visit.whileShown = [](HWND) {};
        visit.close = way.close;
        ShowAndVisit(visit);
        ASSERT_TRUE(visit.about);
        EXPECT_FALSE(visit.forcedClose) << "it did not close";
        EXPECT_FALSE(IsWindow(visit.about)) << "closing unloads it";
        EXPECT_TRUE(IsWindowEnabled(owner.handle())) << "the owner takes input again";
    }
}

}  // namespace
}  // namespace app
