// The settings file kapelu.ini seen from outside: the bytes the real program writes
// when it closes, and what it makes of a file when it starts again: the window's
// place and size, the option and the text pane's font.
#include "app/resource_ids.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace e2e {
namespace {

std::wstring SettingsPath() { return InstalledProgramFolder() + L"\\kapelu.ini"; }

// The length is passed explicitly, so no terminating null is counted or written. The first call
// only measures the bytes, the second fills them. Empty text has to return early because the
// conversion fails on a length of zero.
std::string Cp932(const std::wstring& text) {
    if (text.empty()) return "";
    const int n = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// The bytes of a settings file: each line in code page 932 followed by CR LF.
std::string FileOf(const std::vector<std::wstring>& lines) {
    // An empty list gives an empty file, which one of the tests below feeds to the program.
    std::string bytes;
    for (const auto& line : lines) bytes += Cp932(line) + "\r\n";
    return bytes;
}

// The tests compare the written file byte for byte, so this line has to match what the program
// writes down to the last character.
const wchar_t kTitleLine[] = L"【カペリ】のＩＮＩファイル゛";

// An inch has 1440 twips, so a screen at 96 dpi gives 15 twips to the pixel. The horizontal
// resolution serves for both axes.
double TwipsPerPixel() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return 1440.0 / dpi;
}
// At 96 dpi 1500 twips become 100 pixels, and -180 become -12.
int Pixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }
// Rounding here costs at most half a twip, so as long as a pixel is larger than one twip, Pixels()
// turns the result back into the same number of pixels.
std::wstring Twips(int pixels) { return std::to_wstring(std::lround(pixels * TwipsPerPixel())); }

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The file that a window at `rect` writes, with the option and Text1's font.
std::vector<std::wstring> WrittenFor(const RECT& rect, bool option, const std::wstring& fontName,
                                     const std::wstring& fontSize) {
    // The order of the lines and the padding count, since the result is compared as bytes: each
    // key is filled with spaces to ten characters before the equals sign. Height and width are
    // those of the whole window, frame included.
    return {kTitleLine,
            std::wstring(L"Opt1      =") + (option ? L"True" : L"False"),
            L"Top       =" + Twips(rect.top),
            L"Left      =" + Twips(rect.left),
            L"Height    =" + Twips(rect.bottom - rect.top),
            L"Width     =" + Twips(rect.right - rect.left),
            L"FontName  =" + fontName,
            L"FontSize  =" + fontSize};
}

// What Text1 shows, as pixels of the screen, with a sample text put in it.
std::vector<COLORREF> Text1Pixels(App& app) {
    HWND text1 = app.Control(IDC_TEXT1);
    SendMessageW(text1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"あいうえお ABCabc 設定"));
    RedrawWindow(text1, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The pixels are read from the screen and not from the control, so the new text needs time to
    // get there.
    Sleep(200);
    RECT rect{};
    GetWindowRect(text1, &rect);
    std::vector<COLORREF> pixels;
    HDC screen = GetDC(nullptr);
    // Starting 4 pixels in keeps clear of the control's edge. The block is 196 by 36 pixels, taken
    // row by row, so two results can be compared directly whatever the window's position.
    for (int y = rect.top + 4; y < rect.top + 40; ++y)
        for (int x = rect.left + 4; x < rect.left + 200; ++x) pixels.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Each test starts from a fresh installation without a settings file. A test that needs one writes
// it before the program starts, because the file is read at the start.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        InstallProgram();  // no settings file
    }
    void TearDown() override { RemoveTree(WorkRoot()); }

    // Starts the program, runs `look` on its window, closes it and returns the file.
    template <typename Look>
    std::string Run(Look look) {
        // The file is read only after the program has closed, since closing is what writes it. A
        // missing window or a missing file gives an empty string, which matches none of the
        // expected files. A fatal assertion inside `look` leaves only `look`, so the program is
        // still closed.
        App app;
        EXPECT_NE(app.WaitForWindow(), nullptr);
        if (!app.window()) return "";
        look(app);
        EXPECT_TRUE(app.Close());
        return PathExists(SettingsPath()) ? ReadFileBytes(SettingsPath()) : "";
    }
};

// The window's defined outer place: left −180, top 150 twips.
void ExpectDefinedPlace(const RECT& rect) {
    EXPECT_EQ(rect.left, Pixels(-180));
    EXPECT_EQ(rect.top, Pixels(150));
}

void ExpectCentred(const RECT& rect) {
    // The sizes are doubles so that the halving keeps its fraction. With 273 pixels to spare the
    // exact edge is 136.5, and the tolerance of 0.5 accepts both 136 and 137.
    const double width = rect.right - rect.left, height = rect.bottom - rect.top;
    EXPECT_NEAR(rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, 0.5);
    EXPECT_NEAR(rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0.5);
}

void ExpectSameRect(const RECT& rect, const RECT& expected) {
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
}

TEST_F(SettingsTest, FirstStartCentresTheWindowAndClosingWritesTheEightLines) {
    // The place depends on the screen, so it is taken from the running window and then used to
    // build the expected file.
    RECT rect{};
    const std::string written = Run([&](App& app) {
        rect = WindowRect(app.window());
        ExpectCentred(rect);
    });
    EXPECT_EQ(written, FileOf(WrittenFor(rect, false, L"ＭＳ ゴシック", L"9")));
}

TEST_F(SettingsTest, PlaceSizeOptionAndFontSurviveRestarts) {
    WriteFile(SettingsPath(),
              FileOf({kTitleLine, L"Opt1      =True", L"Top       =1500", L"Left      =3000", L"Height    =7500",
                      L"Width     =12000", L"FontName  =ＭＳ 明朝", L"FontSize  =11.5"}));
    // At 96 dpi this is a window of 800 by 500 pixels with its corner at 200, 100.
    const RECT expected = {Pixels(3000), Pixels(1500), Pixels(3000 + 12000), Pixels(1500 + 7500)};
    // 11.5 points are read back as 12; everything else comes back as it was written.
    const std::string afterOne = FileOf(WrittenFor(expected, true, L"ＭＳ 明朝", L"12"));
    // The first run reads the hand-written file, the second the one that the program wrote itself.
    // Expecting the same bytes from both shows that values do not drift from one restart to the
    // next.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::string written = Run([&](App& app) { ExpectSameRect(WindowRect(app.window()), expected); });
        EXPECT_EQ(written, afterOne);
    }
}

TEST_F(SettingsTest, WhatTheUserChangesInTheWindowSurvivesARestart) {
    // At 96 dpi the file should then say Top 900, Left 1350, Height 7800 and Width 11250.
    const RECT moved = {90, 60, 90 + 750, 60 + 520};
    const std::string written = Run([&](App& app) {
        app.Menu(IDM_OPT1);
        SetWindowPos(app.window(), nullptr, moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    });
    EXPECT_EQ(written, FileOf(WrittenFor(moved, true, L"ＭＳ ゴシック", L"9")));
    const std::string again = Run([&](App& app) { ExpectSameRect(WindowRect(app.window()), moved); });
    EXPECT_EQ(again, written) << "the option, the place and the size came back from the file";
}

TEST_F(SettingsTest, FileWithoutUsableLinesLeavesTheDefinedPlaceAndIsNotCentred) {
    // An existing file, even an empty one, differs from no file at all: the window goes to its
    // defined place instead of the centre. The second file holds near misses, such as a bracketed
    // line, a lower-case key, wrong padding and values that are not plain numbers. If one of the
    // Top lines with 3000 were accepted, the window would stand 200 pixels down at 96 dpi, not 10.
    const std::vector<std::vector<std::wstring>> files = {
        {},
        {kTitleLine, L"", L"[Top       =3000]", L"top       =3000", L"Top=3000", L"Left =3000", L"Top       =",
         L"Left      =left", L"Height    =40000", L"Width     =1e4", L"Opt1      =False"},
    };
    for (const auto& lines : files) {
        SCOPED_TRACE(lines.size());
        WriteFile(SettingsPath(), FileOf(lines));
        RECT rect{};
        const std::string written = Run([&](App& app) {
            rect = WindowRect(app.window());
            ExpectDefinedPlace(rect);
        });
        EXPECT_EQ(written, FileOf(WrittenFor(rect, false, L"ＭＳ ゴシック", L"9")));
    }
}

TEST_F(SettingsTest, FileThatCannotBeReadLeavesTheDefinedPlace) {
    WriteFile(SettingsPath(), FileOf({kTitleLine, L"Top       =3000", L"Left      =3000"}));
    // A share mode of 0 makes other attempts to open the file fail while this handle is open. The
    // 3000 in the file would show in the window's place if it were read after all.
    HANDLE locked = CreateFileW(SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    App app;
    // Were the failure to reach the loading, it would show in a message box before the window.
    ASSERT_NE(app.WaitForWindow(), nullptr) << "an unreadable file does not stop the start";
    // The lock has to last until the window is up, when loading is over, and to go before closing,
    // which writes the file. That is why this test does not use Run().
    CloseHandle(locked);
    ExpectDefinedPlace(WindowRect(app.window()));
    EXPECT_FALSE(app.WaitForMessageBox(1000)) << "no error is shown";
    EXPECT_TRUE(app.Close());
}

TEST_F(SettingsTest, PlaceOutsideEveryMonitorIsCentredAndAPlacePartlyOnScreenIsKept) {
    // At 96 dpi the corners are at 2000, 2000, then 100 across and 600 above the screen, then 200
    // off the left edge and 100 down. The outcome also depends on the window's size, which these
    // files leave unset.
    const struct {
        const wchar_t* top;
        const wchar_t* left;
        bool centred;
    } cases[] = {
        {L"30000", L"30000", true},  // beyond the lower right corner of the one monitor
        {L"-9000", L"1500", true},   // above the screen
        {L"1500", L"-3000", false},  // partly off the left edge: the user's choice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.top) + L", " + c.left));
        WriteFile(SettingsPath(),
                  FileOf({kTitleLine, std::wstring(L"Top       =") + c.top, std::wstring(L"Left      =") + c.left}));
        Run([&](App& app) {
            const RECT rect = WindowRect(app.window());
            if (c.centred) {
                ExpectCentred(rect);
            } else {
                EXPECT_EQ(rect.left, Pixels(_wtoi(c.left)));
                EXPECT_EQ(rect.top, Pixels(_wtoi(c.top)));
            }
        });
    }
}

TEST_F(SettingsTest, FontTheSystemLacksShowsTheDefaultFontAndKeepsItsName) {
    // The three files differ in the font name alone, so a difference in the pixels comes from the
    // font.
    const auto withFont = [](const std::wstring& name) {
        return FileOf({kTitleLine, L"FontName  =" + name, L"FontSize  =12"});
    };
    std::vector<COLORREF> shown[3];
    const std::wstring names[3] = {L"ＭＳ ゴシック", L"No Such Font 123", L"ＭＳ 明朝"};
    for (int i = 0; i < 3; ++i) {
        WriteFile(SettingsPath(), withFont(names[i]));
        const std::string written = Run([&](App& app) { shown[i] = Text1Pixels(app); });
        // The line end is part of the search, so a name with something added to it would not pass.
        EXPECT_NE(written.find(Cp932(L"FontName  =" + names[i] + L"\r\n")), std::string::npos)
            << "the file keeps the name as it was read";
    }
    EXPECT_EQ(shown[1], shown[0]) << "a missing font shows as the text pane's default font";
    EXPECT_NE(shown[2], shown[0]) << "the pixels tell one font from another";
}

TEST_F(SettingsTest, MinimizedOrMaximizedAtClosingWritesTheNormalPlaceAndTheNextStartOpensThere) {
    const RECT normal = {90, 60, 90 + 750, 60 + 520};
    const struct {
        const char* state;
        WPARAM command;
        BOOL(WINAPI* reached)(HWND);
    } states[] = {{"minimized", SC_MINIMIZE, IsIconic}, {"maximized", SC_MAXIMIZE, IsZoomed}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.state);
        // Without this the second state would start from the place that the first one saved, which
        // is already the expected one.
        RemoveTree(SettingsPath());
        const std::string written = Run([&](App& app) {
            SetWindowPos(app.window(), nullptr, normal.left, normal.top, normal.right - normal.left,
                         normal.bottom - normal.top, SWP_NOZORDER | SWP_NOACTIVATE);
            // Posting returns at once, before the window has changed, hence the waits that follow.
            PostMessageW(app.window(), WM_SYSCOMMAND, state.command, 0);
            ASSERT_TRUE(WaitUntil([&] { return state.reached(app.window()) != FALSE; }, 5000));
            // The window is minimized before the system has moved it to its icon's place:
            // it is elsewhere once it has left its normal place.
            ASSERT_TRUE(WaitUntil(
                [&] {
                    const RECT now = WindowRect(app.window());
                    return !EqualRect(&now, &normal);
                },
                5000))
                << "the window itself stands elsewhere";
        });
        EXPECT_EQ(written, FileOf(WrittenFor(normal, false, L"ＭＳ ゴシック", L"9")));
        // Matching the normal rectangle also shows that the program did not start minimized or
        // maximized, since in those states the window stands elsewhere.
        Run([&](App& app) { ExpectSameRect(WindowRect(app.window()), normal); });
    }
}

}  // namespace
}  // namespace e2e
