// The About window of the real program: opened from the Help menu, read from
// outside, and closed in each of its ways.
#include "app/about.h"
#include "app/resource_ids.h"
#include "platform/testing/windows_seen.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/started_app_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace e2e {
namespace {

void PressKey(WORD key) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

bool WaitUntilGone(HWND window) {
    return WaitUntil([&] { return !IsWindow(window); }, 5000);
}

class AboutTest : public StartedAppTest {
protected:
    // The menu command, posted: the handler returns only when the window is closed.
    // The About window is the visible window that the main window owns, whatever its
    // window class.
    HWND OpenAbout() {
        PostMessageW(app_->window(), WM_COMMAND, MAKEWPARAM(IDM_HELPABOUT, 0), 0);
        HWND about = nullptr;
        WaitUntil(
            [&] {
                about = platform::testing::FindOwnedWindow(app_->window());
                return about != nullptr || !app_->Running();
            },
            10000);
        return about;
    }
};

TEST_F(AboutTest, OpensFromTheHelpMenuWithItsTextsOverTheDisabledMainWindow) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(platform::testing::WindowText(about), L"ﾊﾞｰｼﾞｮﾝ情報 Project1");
    EXPECT_EQ(GetWindow(about, GW_OWNER), app_->window());
    EXPECT_FALSE(IsWindowEnabled(app_->window())) << "the main window takes no input meanwhile";

    const struct {
        int id;
        const wchar_t* text;
    } texts[] = {
        {app::kAboutIdTitle, L"README.TXT 閲覧  解凍ソフト"},
        {app::kAboutIdLabel1, L"【カペル】"},
        {app::kAboutIdVersion, L"Version"},
        {app::kAboutIdLabel2, L"0.10"},
        {app::kAboutIdDescription, L"ｱﾌﾟﾘｹｰｼｮﾝの説明"},
        {app::kAboutIdLabel3, L"README.txtを確認しながら連続的に\r\nlzhファイルを解凍するソフトです"},
        {app::kAboutIdOk, L"OK"},
    };
    for (const auto& t : texts) {
        HWND control = GetDlgItem(about, t.id);
        ASSERT_NE(control, nullptr) << t.id;
        EXPECT_EQ(platform::testing::WindowText(control), t.text) << t.id;
    }

    RECT main{}, shown{};
    GetWindowRect(app_->window(), &main);
    GetWindowRect(about, &shown);
    EXPECT_NEAR(shown.left + shown.right, main.left + main.right, 2) << "centred over the main window";
    EXPECT_NEAR(shown.top + shown.bottom, main.top + main.bottom, 2) << "centred over the main window";

    PostMessageW(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntilGone(about));
}

TEST_F(AboutTest, ClosesByOkEnterEscapeAndTheCloseBoxAndOpensAnewEachTime) {
    const struct {
        const char* way;
        std::function<void(HWND)> close;
    } ways[] = {
        {"OK", [](HWND about) { PostMessageW(GetDlgItem(about, app::kAboutIdOk), BM_CLICK, 0, 0); }},
        {"Enter", [](HWND) { PressKey(VK_RETURN); }},
        {"Escape", [](HWND) { PressKey(VK_ESCAPE); }},
        {"close box", [](HWND about) { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        HWND about = OpenAbout();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(GetForegroundWindow(), about) << "it has the keyboard";
        way.close(about);
        EXPECT_TRUE(WaitUntilGone(about)) << "it closes";
        for (int i = 0; i < 50 && !IsWindowEnabled(app_->window()); ++i) Sleep(50);
        EXPECT_TRUE(IsWindowEnabled(app_->window())) << "the main window takes input again";
        EXPECT_TRUE(app_->Running()) << "only the About window closes";
    }
}

}  // namespace
}  // namespace e2e
