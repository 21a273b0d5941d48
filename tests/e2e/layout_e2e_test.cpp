// The main window's layout seen from outside: the real window resized, and every
// control's place and size, converted back to twips, compared with the layout.
#include "app/resource_ids.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/started_app_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace e2e {
namespace {

struct Place {
    double left, top, width, height;
};

struct ControlRow {
    const char* name;
    int id;
    Place atMinimum;       // at 8000 × 5000 twips
    Place perExtraWidth;   // what one twip more of window width adds
    Place perExtraHeight;  // what one twip more of window height adds
};

const ControlRow kControls[] = {
    {"Text3", IDC_TEXT3, {60, 0, 4990, 300}, {0, 0, 1, 0}, {0, 0, 0, 0}},
    {"Text1", IDC_TEXT1, {60, 360, 4990, 3490}, {0, 0, 1, 0}, {0, 0, 0, 1}},
    {"Drive1", IDC_DRIVE1, {5150, 0, 2700, 300}, {1, 0, 0, 0}, {0, 0, 0, 0}},
    {"Dir1", IDC_DIR1, {5150, 360, 2700, 2190}, {1, 0, 0, 0}, {0, 0, 0, 0}},
    {"File1", IDC_FILE1, {5150, 2640, 2700, 1200}, {1, 0, 0, 0}, {0, 0, 0, 1}},
    {"cmdHlp", IDC_CMDHLP, {120, 3900, 735, 375}, {0, 0, 0, 0}, {0, 1, 0, 0}},
    {"Text2", IDC_TEXT2, {960, 3900, 3405, 375}, {0, 0, 1, 0}, {0, 1, 0, 0}},
    {"cmdNext", IDC_CMDNEXT, {4465, 3900, 615, 375}, {1, 0, 0, 0}, {0, 1, 0, 0}},
    {"cmdCopy", IDC_CMDCOPY, {5170, 3900, 1500, 375}, {1, 0, 0, 0}, {0, 1, 0, 0}},
    {"cmdOpen", IDC_CMDOPEN, {6770, 3900, 1095, 375}, {1, 0, 0, 0}, {0, 1, 0, 0}},
};

double TwipsPerPixel() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return 1440.0 / dpi;
}

// The window's outer size in twips, as the program reads it.
SIZE WindowPixels(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Resize(HWND window, int width, int height) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control's place in the window's client area, in twips.
Place PlaceOf(HWND window, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    const double t = TwipsPerPixel();
    return {rect.left * t, rect.top * t, (rect.right - rect.left) * t, (rect.bottom - rect.top) * t};
}

// Every control against the layout for a window of `width` × `height` twips. Each
// value lands on the nearest pixel, so it may be off by up to half a pixel.
void ExpectLayoutFor(const App& app, double width, double height) {
    const double dx = width - 8000, dy = height - 5000;
    const double tolerance = TwipsPerPixel() / 2;
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const Place& m = row.atMinimum;
        const Place& w = row.perExtraWidth;
        const Place& h = row.perExtraHeight;
        const Place actual = PlaceOf(app.window(), app.Control(row.id));
        EXPECT_NEAR(actual.left, m.left + w.left * dx + h.left * dy, tolerance);
        EXPECT_NEAR(actual.top, m.top + w.top * dx + h.top * dy, tolerance);
        EXPECT_NEAR(actual.width, m.width + w.width * dx + h.width * dy, tolerance);
        // A drop-down list's height is that of its closed box, which the layout never sets.
        if (row.id != IDC_DRIVE1) {
            EXPECT_NEAR(actual.height, m.height + w.height * dx + h.height * dy, tolerance);
        }
    }
}

// The colours of a control's outermost frame line in the middle of each side, as the
// screen shows them.
struct FrameColours {
    COLORREF left, top, right, bottom;
    bool operator==(const FrameColours& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const FrameColours& c) {
    return out << std::hex << "left " << c.left << ", top " << c.top << ", right " << c.right << ", bottom " << c.bottom
               << std::dec;
}

FrameColours FrameOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    HDC screen = GetDC(nullptr);
    const FrameColours colours = {GetPixel(screen, r.left, midY), GetPixel(screen, midX, r.top),
                                  GetPixel(screen, r.right - 1, midY), GetPixel(screen, midX, r.bottom - 1)};
    ReleaseDC(nullptr, screen);
    return colours;
}

// A pixel inside the control's client area, by its lower left corner, where no text is.
COLORREF InsideOf(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    POINT inside = {2, client.bottom - 3};
    ClientToScreen(control, &inside);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, inside.x, inside.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// What the program shows once it has handled what it was sent and done its paints,
// which wait for an empty queue.
void WaitForPaints(const App& app) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(app.window(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    Sleep(300);
}

// Waits, after a change of window state that the program hears of asynchronously, until
// the program has handled it: the window and its controls keep their places across
// two rounds of the program's queue. A state such as IsZoomed turns true before the
// program has had its WM_SIZE, so the state alone does not say the layout is done.
void WaitForLayoutToSettle(const App& app) {
    const auto snapshot = [&] {
        std::vector<RECT> rects(1 + std::size(kControls));
        GetWindowRect(app.window(), &rects[0]);
        for (size_t i = 0; i < std::size(kControls); ++i) GetWindowRect(app.Control(kControls[i].id), &rects[i + 1]);
        return rects;
    };
    const auto same = [](const std::vector<RECT>& a, const std::vector<RECT>& b) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!EqualRect(&a[i], &b[i])) return false;
        }
        return true;
    };
    std::vector<RECT> last = snapshot();
    int steady = 0;
    for (int round = 0; round < 100 && steady < 2; ++round) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(app.window(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        Sleep(100);
        std::vector<RECT> now = snapshot();
        steady = same(now, last) ? steady + 1 : 0;
        last = std::move(now);
    }
}

using LayoutTest = StartedAppTest;

TEST_F(LayoutTest, ControlsFollowTheWindowsSize) {
    const double t = TwipsPerPixel();
    // Sizes on whole pixels, so that the window is exactly as large as asked.
    const struct {
        int width, height;  // pixels
    } sizes[] = {{700, 500}, {1000, 760}, {640, 334}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << " pixels");
        Resize(app_->window(), size.width, size.height);
        const SIZE now = WindowPixels(app_->window());
        ASSERT_EQ(now.cx, size.width);
        ASSERT_EQ(now.cy, size.height);
        ExpectLayoutFor(*app_, size.width * t, size.height * t);
    }
}

TEST_F(LayoutTest, SmallerSizesReturnToTheMinimumInTheDimensionThatFellShortOnly) {
    const double t = TwipsPerPixel();
    const int minimumWidth = static_cast<int>(std::lround(8000 / t));
    const int minimumHeight = static_cast<int>(std::lround(5000 / t));
    const struct {
        int width, height;          // asked, in pixels
        int keptWidth, keptHeight;  // what the window then is
    } cases[] = {
        {300, 600, minimumWidth, 600},
        {900, 200, 900, minimumHeight},
        {100, 100, minimumWidth, minimumHeight},
        {minimumWidth, minimumHeight, minimumWidth, minimumHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " pixels");
        Resize(app_->window(), c.width, c.height);
        const SIZE now = WindowPixels(app_->window());
        EXPECT_EQ(now.cx, c.keptWidth);
        EXPECT_EQ(now.cy, c.keptHeight);
        // The smallest size, 8000 × 5000 twips, lies between two pixels; the window
        // takes the nearer one, and the controls follow the size it has.
        ExpectLayoutFor(*app_, now.cx * t, now.cy * t);
    }
}

TEST_F(LayoutTest, AtTheSmallestSizeTheControlsStandAsTheTableGives) {
    Resize(app_->window(), 10, 10);
    const double t = TwipsPerPixel();
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        const Place actual = PlaceOf(app_->window(), app_->Control(row.id));
        // Within one pixel: the window itself is up to half a pixel short of 8000 × 5000.
        EXPECT_NEAR(actual.left, row.atMinimum.left, t);
        EXPECT_NEAR(actual.top, row.atMinimum.top, t);
        EXPECT_NEAR(actual.width, row.atMinimum.width, t);
        if (row.id != IDC_DRIVE1) {
            EXPECT_NEAR(actual.height, row.atMinimum.height, t);
        }
    }
}

TEST_F(LayoutTest, MinimizedChangesNothingAndRestoringLaysOutAgain) {
    Resize(app_->window(), 800, 600);
    const auto placesNow = [&] {
        std::vector<Place> places;
        for (const ControlRow& row : kControls) places.push_back(PlaceOf(app_->window(), app_->Control(row.id)));
        return places;
    };
    const std::vector<Place> before = placesNow();

    ShowWindowAsync(app_->window(), SW_MINIMIZE);
    for (int i = 0; i < 50 && !IsIconic(app_->window()); ++i) Sleep(100);
    ASSERT_TRUE(IsIconic(app_->window()));
    WaitForLayoutToSettle(*app_);
    const std::vector<Place> minimized = placesNow();
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(kControls[i].name);
        EXPECT_EQ(minimized[i].left, before[i].left);
        EXPECT_EQ(minimized[i].top, before[i].top);
        EXPECT_EQ(minimized[i].width, before[i].width);
        EXPECT_EQ(minimized[i].height, before[i].height);
    }

    ShowWindowAsync(app_->window(), SW_RESTORE);
    for (int i = 0; i < 50 && IsIconic(app_->window()); ++i) Sleep(100);
    ASSERT_FALSE(IsIconic(app_->window()));
    WaitForLayoutToSettle(*app_);
    const SIZE now = WindowPixels(app_->window());
    EXPECT_EQ(now.cx, 800);
    EXPECT_EQ(now.cy, 600);
    ExpectLayoutFor(*app_, now.cx * TwipsPerPixel(), now.cy * TwipsPerPixel());
}

TEST_F(LayoutTest, MaximizedFollowsTheSameRules) {
    ShowWindowAsync(app_->window(), SW_MAXIMIZE);
    for (int i = 0; i < 50 && !IsZoomed(app_->window()); ++i) Sleep(100);
    ASSERT_TRUE(IsZoomed(app_->window()));
    WaitForLayoutToSettle(*app_);
    const SIZE now = WindowPixels(app_->window());
    ExpectLayoutFor(*app_, now.cx * TwipsPerPixel(), now.cy * TwipsPerPixel());
}

TEST_F(LayoutTest, SunkenFramesAreDrawnAtTheFirstShowAndAfterEachResize) {
    // Each control's frame as shown against the same frame drawn afresh by the control.
    const std::pair<int, const char*> framed[] = {
        {IDC_TEXT3, "Text3"}, {IDC_TEXT1, "Text1"}, {IDC_TEXT2, "Text2"}, {IDC_DIR1, "Dir1"}, {IDC_FILE1, "File1"}};
    const auto expectFramesAsDrawn = [&] {
        WaitForPaints(*app_);
        std::vector<FrameColours> shown;
        for (const auto& [id, name] : framed) {
            HWND control = app_->Control(id);
            ASSERT_NE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0) << name << " has a sunken frame";
            shown.push_back(FrameOf(control));
            RedrawWindow(control, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        WaitForPaints(*app_);
        for (size_t i = 0; i < std::size(framed); ++i) {
            SCOPED_TRACE(framed[i].second);
            HWND control = app_->Control(framed[i].first);
            const FrameColours drawn = FrameOf(control);
            EXPECT_EQ(shown[i], drawn);
            EXPECT_NE(drawn.left, InsideOf(control)) << "the frame differs from what it holds";
            EXPECT_NE(drawn.top, InsideOf(control)) << "the frame differs from what it holds";
        }
    };
    {
        SCOPED_TRACE("first show");
        expectFramesAsDrawn();
    }
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const SIZE sizes[] = {{700, 500}, {900, 640}, {640, 334}};
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy << " pixels");
        // Centred, so that every frame lies on the screen.
        SetWindowPos(app_->window(), nullptr, (screenWidth - size.cx) / 2, (screenHeight - size.cy) / 2, size.cx,
                     size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        expectFramesAsDrawn();
    }
}

}  // namespace
}  // namespace e2e
