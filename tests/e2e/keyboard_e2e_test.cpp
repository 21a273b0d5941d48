// The keyboard on the real window: the Tab key walks the focus order over the
// controls that can take it, and the focus is never left nowhere. After the desktop
// copy it is on 開く (back on the copy button when the copy is refused); after the
// About window, the font dialog and a minimize it is back on the control that had it.
#include "app/resource_ids.h"
#include "fontdlg/testing/dialog_answerer.h"
#include "platform/testing/windows_seen.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace e2e {
namespace {

const struct {
    int id;
    const char* name;
} kControlNames[] = {
    {IDC_TEXT3, "Text3"},     {IDC_TEXT1, "Text1"},     {IDC_TEXT2, "Text2"},     {IDC_CMDHLP, "cmdHlp"},
    {IDC_CMDNEXT, "cmdNext"}, {IDC_CMDCOPY, "cmdCopy"}, {IDC_CMDOPEN, "cmdOpen"}, {IDC_DRIVE1, "Drive1"},
    {IDC_DIR1, "Dir1"},       {IDC_FILE1, "File1"},
};

// Who has the keyboard, for the failure messages.
std::string FocusName(const App& app) {
    HWND focus = app.Focus();
    if (!focus) return "nothing";
    if (focus == app.window()) return "the window itself";
    for (const auto& control : kControlNames)
        if (focus == app.Control(control.id)) return control.name;
    return "another window";
}

std::string NameOf(int id) {
    for (const auto& control : kControlNames)
        if (control.id == id) return control.name;
    return std::to_string(id);
}

// Waits until the control has the keyboard; false after the timeout.
bool FocusComesTo(const App& app, int id, DWORD timeoutMs = 5000) {
    return WaitUntil([&] { return app.Focus() == app.Control(id); }, timeoutMs);
}

// Tab as the message loop receives it from the keyboard: at the control that has the
// focus. Returns once the focus has moved (or after a timeout).
void PressTab(const App& app) {
    // A program just started may not have the keyboard yet.
    WaitUntil([&] { return app.Focus() != nullptr; }, 5000);
    HWND focus = app.Focus();
    ASSERT_NE(focus, nullptr) << "Tab goes nowhere";
    PostMessageW(focus, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(focus, WM_KEYUP, VK_TAB, 0xC00F0001);
    WaitUntil([&] { return app.Focus() != focus; }, 5000);
}

// Tabs on until the control has the focus.
void TabTo(const App& app, int id) {
    for (size_t i = 0; i <= std::size(kControlNames) && app.Focus() != app.Control(id); ++i) PressTab(app);
    ASSERT_EQ(app.Focus(), app.Control(id)) << "Tab never reached " << NameOf(id);
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        RemoveTree(Target());
        InstallProgram();
        app_ = std::make_unique<App>(Fixture(L"sample.lzh"));
        ASSERT_NE(app_->WaitForWindow(), nullptr);
        ASSERT_TRUE(app_->Enabled(IDC_CMDCOPY)) << "the sample is open";
        // The window is activated a moment after it shows: until then nothing has
        // the keyboard.
        ASSERT_TRUE(FocusComesTo(*app_, IDC_TEXT1)) << "Text1 has the focus at the start, not " << FocusName(*app_);
    }
    void TearDown() override {
        if (app_) {
            EXPECT_TRUE(app_->Close());
        }
        RemoveTree(WorkRoot());
        RemoveTree(Target());
    }
    static std::wstring Target() { return DesktopFolder() + L"\\sample"; }
    std::unique_ptr<App> app_;
};

TEST_F(KeyboardTest, TabWalksTheFocusOrderOverTheControlsThatCanTakeIt) {
    // With the sample open, only 開く is disabled: there is no copy yet.
    const std::vector<int> order = {IDC_TEXT1,  IDC_TEXT2, IDC_CMDNEXT, IDC_TEXT3,  IDC_DIR1,
                                    IDC_DRIVE1, IDC_FILE1, IDC_CMDCOPY, IDC_CMDHLP, IDC_TEXT1};
    for (size_t i = 1; i < order.size(); ++i) {
        PressTab(*app_);
        EXPECT_EQ(app_->Focus(), app_->Control(order[i]))
            << "after " << NameOf(order[i - 1]) << " comes " << NameOf(order[i]) << ", not " << FocusName(*app_);
    }
}

TEST_F(KeyboardTest, TheFocusReturnsToItsControlAfterADialogOrAMinimize) {
    const struct {
        const char* way;
        int control;
        std::function<void(App&)> run;
    } ways[] = {
        {"About window", IDC_CMDNEXT,
         [](App& app) {
             PostMessageW(app.window(), WM_COMMAND, MAKEWPARAM(IDM_HELPABOUT, 0), 0);
             HWND about = nullptr;
             WaitUntil([&] { return (about = platform::testing::FindOwnedWindow(app.window())) != nullptr; }, 10000);
             ASSERT_TRUE(about) << "no About window";
             PostMessageW(about, WM_COMMAND, IDOK, 0);
             ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }, 5000));
         }},
        {"font dialog", IDC_DIR1,
         [](App& app) {
             fontdlg::testing::DialogAnswerer answer(IDCANCEL, {}, app.ProcessId(), app.window());
             app.Menu(IDM_FONT);
             ASSERT_TRUE(answer.answered()) << "no font dialog";
         }},
        {"minimize and restore", IDC_FILE1,
         [](App& app) {
             PostMessageW(app.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
             ASSERT_TRUE(WaitUntil([&] { return IsIconic(app.window()) != FALSE; }, 5000));
             PostMessageW(app.window(), WM_SYSCOMMAND, SC_RESTORE, 0);
             ASSERT_TRUE(WaitUntil([&] { return IsIconic(app.window()) == FALSE; }, 5000));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        TabTo(*app_, way.control);
        way.run(*app_);
        EXPECT_TRUE(FocusComesTo(*app_, way.control)) << "the focus is on " << FocusName(*app_);
    }
}

TEST_F(KeyboardTest, AfterTheCopyOpenHasTheFocusAndTabMovesOn) {
    app_->Click(IDC_CMDCOPY);
    ASSERT_TRUE(app_->Enabled(IDC_CMDOPEN)) << "the folder was moved";
    EXPECT_EQ(app_->Focus(), app_->Control(IDC_CMDOPEN)) << "the focus is on " << FocusName(*app_);
    PressTab(*app_);
    EXPECT_EQ(app_->Focus(), app_->Control(IDC_CMDHLP)) << "the focus is on " << FocusName(*app_);
}

TEST_F(KeyboardTest, ARefusedCopyGivesTheFocusBackToTheCopyButton) {
    // A desktop file of the folder's name is what the copy refuses to replace.
    WriteFile(Target(), "a file, not a folder");
    app_->ClickLater(IDC_CMDCOPY);
    const auto box = app_->WaitForMessageBox();
    ASSERT_TRUE(box);
    App::Press(*box, IDOK);
    ASSERT_TRUE(app_->WaitUntilAnswered(*box));
    ASSERT_TRUE(app_->Enabled(IDC_CMDCOPY));
    EXPECT_EQ(app_->Focus(), app_->Control(IDC_CMDCOPY)) << "the focus is on " << FocusName(*app_);
}

}  // namespace
}  // namespace e2e
