// The window toolkit against the real Win32 API: text boxes, lists, message boxes,
// the event dispatch, the busy pointer, painting at once and twips.
#include "platform/busy_pointer.h"
#include "platform/controls.h"
#include "platform/drive_list.h"
#include "platform/error.h"
#include "platform/event_dispatch.h"
#include "platform/file_list.h"
#include "platform/font.h"
#include "platform/folder_list.h"
#include "platform/message_box.h"
#include "platform/modal.h"
#include "platform/repaint.h"
#include "platform/screen.h"
#include "platform/testing/windows_seen.h"
#include "platform/user_locale.h"
#include "platform/window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

constexpr int kBoxId = 10, kFilesId = 11, kFoldersId = 12, kDrivesId = 13;

std::wstring Scratch(const wchar_t* name) {
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name;
}

void Touch(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

// Answers the next message box of this process from another thread, as a user would:
// reads its prompt and presses the given button.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int button)
            : thread_([this, button] {
                  for (int i = 0; i < 400 && !done_; ++i) {
                      HWND box = platform::testing::FindThreadDialogBox(mainThread_);
                      if (box) {
                          prompt_ = platform::testing::WindowText(GetDlgItem(box, kMessageBoxPromptId));
                          hadCancel_ = GetDlgItem(box, IDCANCEL) != nullptr;
                          platform::testing::PressDialogButton(box, button);
                          return;
                      }
                      Sleep(25);
                  }
              }) {}
    ~MessageBoxAnswerer() {
        done_ = true;
        Join();
    }
    // Waits for the answer; the prompt that the box showed.
    std::wstring Prompt() {
        Join();
        return prompt_;
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool HadCancel() const { return hadCancel_; }

private:
    static constexpr int kMessageBoxPromptId = 0xFFFF;  // the static control that holds the prompt
    static inline DWORD mainThread_ = GetCurrentThreadId();
    std::atomic<bool> done_{false};
    std::wstring prompt_;
    bool hadCancel_ = false;
    std::thread thread_;
};

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowDesign design;
        design.caption = L"toolkit test";
        design.clientWidth = 7875;
        design.clientHeight = 4530;
        window.Create(design);
    }
    template <typename C>
    void Make(C& control, int id, unsigned options = 0) {
        ControlDesign design;
        design.id = id;
        design.left = 60;
        design.top = 360;
        design.width = 3975;
        design.height = 3255;
        design.options = options;
        control.Create(window, design);
    }
    // A fixed window that the test's window owns, to be shown modally over it.
    void CreateModal(Window& modal, double clientWidth, double clientHeight) {
        WindowDesign design;
        design.caption = L"modal";
        design.clientWidth = clientWidth;
        design.clientHeight = clientHeight;
        design.resizable = false;
        modal.Create(design, window.handle());
    }
    Window window;
};

TEST_F(ToolkitTest, TheClientAreaHasItsDesignedSizeInTwips) {
    // Twips are whole pixels at the screen's density: 15 twips a pixel at 96 dpi.
    const double twipsPerPixel = 1440.0 / 96;
    EXPECT_NEAR(window.clientWidth(), 7875, twipsPerPixel);
    EXPECT_NEAR(window.clientHeight(), 4530, twipsPerPixel);
    TextBox box;
    Make(box, kBoxId);
    EXPECT_NEAR(box.left(), 60, twipsPerPixel);
    EXPECT_NEAR(box.width(), 3975, twipsPerPixel);
    box.setWidth(4990);
    box.setTop(0);
    EXPECT_NEAR(box.width(), 4990, twipsPerPixel);
    EXPECT_NEAR(box.top(), 0, twipsPerPixel);
    EXPECT_NEAR(box.height(), 3255, twipsPerPixel);
}

TEST_F(ToolkitTest, AMultiLineTextBoxTakesLargeTextsWhole) {
    TextBox box;
    Make(box, kBoxId, kMultiLine | kVerticalScrollBar);
    // The limit is lifted far beyond 16 MiB; a text eight times the edit control's
    // default limit shows that it holds (filling 16 MiB itself takes minutes under Wine).
    EXPECT_GE(static_cast<size_t>(SendMessageW(box.handle(), EM_GETLIMITTEXT, 0, 0)), size_t{16} << 20);
    std::wstring big(256u << 10, L'a');
    for (size_t i = 100; i < big.size(); i += 100) big[i - 1] = L'\r', big[i] = L'\n';
    big.back() = L'末';
    box.setText(big);
    const std::wstring shown = box.text();
    ASSERT_EQ(shown.size(), big.size());
    EXPECT_EQ(shown, big);
}

TEST_F(ToolkitTest, ATextSetIntoAShownBoxWaitsForOnePaintWithItsScrollBarUpToDateAndTheFocusKept) {
    window.Show();
    TextBox box;
    Make(box, kBoxId, kMultiLine | kVerticalScrollBar);
    box.SetFocus();
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);  // the first paint
    std::wstring lines;
    for (int i = 1; i <= 200; ++i) lines += L"行 " + std::to_wstring(i) + L"\r\n";
    box.setText(lines);
    EXPECT_EQ(box.text(), lines);
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(GetFocus(), box.handle());
    RECT dirty{};
    EXPECT_TRUE(GetUpdateRect(box.handle(), &dirty, FALSE)) << "the new text waits for the next paint";
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(box.handle(), SB_VERT, &bar));
    const auto lineCount = static_cast<int>(SendMessageW(box.handle(), EM_GETLINECOUNT, 0, 0));
    EXPECT_EQ(lineCount, 201);
    EXPECT_EQ(bar.nMax - bar.nMin + 1, lineCount) << "the scroll bar spans every line";
    EXPECT_LT(bar.nPage, static_cast<UINT>(lineCount));
    RepaintNow(window.handle());
    EXPECT_FALSE(GetUpdateRect(box.handle(), &dirty, FALSE));
}

TEST_F(ToolkitTest, AButtonEnabledOrDisabledWhileShownStaysShownAndWaitsForOnePaint) {
    window.Show();
    Button button;
    Make(button, kBoxId);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "enabled" : "disabled");
        RepaintNow(window.handle());
        button.setEnabled(on);
        EXPECT_EQ(button.enabled(), on);
        EXPECT_EQ(IsWindowEnabled(button.handle()) != FALSE, on);
        EXPECT_TRUE(button.visible());
        RECT dirty{};
        EXPECT_TRUE(GetUpdateRect(button.handle(), &dirty, FALSE)) << "its new face waits for the next paint";
        RepaintNow(window.handle());
        EXPECT_FALSE(GetUpdateRect(button.handle(), &dirty, FALSE));
    }
}

TEST_F(ToolkitTest, AnEmptyBoxGivenAnEmptyTextHasNothingToPaint) {
    window.Show();
    TextBox box;
    Make(box, kBoxId, kMultiLine | kVerticalScrollBar);
    box.setText(L"text");
    box.setText(L"");
    RepaintNow(window.handle());
    box.setText(L"");
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(box.handle(), &dirty, FALSE));
    EXPECT_EQ(box.text(), L"");
}

TEST_F(ToolkitTest, LoneLineEndsShowAsLineBreaks) {
    TextBox box;
    Make(box, kBoxId, kMultiLine);
    box.setText(L"one\ntwo\rthree\r\nfour");
    EXPECT_EQ(box.text(), L"one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(SendMessageW(box.handle(), EM_GETLINECOUNT, 0, 0), 4);
}

TEST_F(ToolkitTest, FontAndColourAreKeptAsSet) {
    TextBox box;
    Make(box, kBoxId, kMultiLine);
    box.setFontName(L"ＭＳ ゴシック");
    box.setFontSize(12);
    box.setFontBold(true);
    box.setFontItalic(true);
    box.setTextColour(0x0000FF);
    EXPECT_EQ(box.fontName(), L"ＭＳ ゴシック");
    EXPECT_EQ(box.fontSize(), 12);
    EXPECT_TRUE(box.fontBold() && box.fontItalic());
    EXPECT_FALSE(box.fontUnderline() || box.fontStrikethrough());
    EXPECT_EQ(box.textColour(), 0x0000FFu);
    LOGFONTW used{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box.handle(), WM_GETFONT, 0, 0)), sizeof(used), &used);
    EXPECT_EQ(std::wstring(used.lfFaceName), L"ＭＳ ゴシック");
    EXPECT_EQ(used.lfWeight, FW_BOLD);
    EXPECT_TRUE(used.lfItalic);
}

LOGFONTW ShownFont(const TextBox& box) {
    LOGFONTW used{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box.handle(), WM_GETFONT, 0, 0)), sizeof(used), &used);
    return used;
}

TEST_F(ToolkitTest, AStandInFontShowsUntilTheNextFontWhileTheTextBoxKeepsItsOwn) {
    TextBox box;
    Make(box, kBoxId, kMultiLine);
    box.setFontName(L"No Such Font Family");
    box.setFontSize(14);
    FontDescription standIn = DefaultFont();
    standIn.sizePoints = 14;
    box.showStandInFont(standIn);
    EXPECT_EQ(box.fontName(), L"No Such Font Family") << "the text box still names its own font";
    EXPECT_EQ(std::wstring(ShownFont(box).lfFaceName), standIn.name);
    box.setFontSize(16);
    EXPECT_EQ(std::wstring(ShownFont(box).lfFaceName), L"No Such Font Family") << "the next font replaces the stand-in";
}

TEST(FontInstalledTest, FindsTheSystemsOwnFamilyAndNoMadeUpOne) {
    LOGFONTW gui{};
    ASSERT_TRUE(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui));
    EXPECT_TRUE(FontInstalled(gui.lfFaceName)) << ::testing::PrintToString(std::wstring(gui.lfFaceName));
    EXPECT_FALSE(FontInstalled(L"No Such Font Family"));
    EXPECT_FALSE(FontInstalled(L""));
    EXPECT_FALSE(FontInstalled(std::wstring(LF_FACESIZE, L'A'))) << "longer than any face name";
}

TEST(MonitorPlacesTest, ThePrimaryMonitorIsTheScreenInTwips) {
    bool primarySeen = false;
    for (const TwipsPlace& monitor : MonitorPlaces()) {
        if (monitor.left == 0 && monitor.top == 0) {
            primarySeen = true;
            EXPECT_EQ(monitor.width, ScreenWidth());
            EXPECT_EQ(monitor.height, ScreenHeight());
        }
    }
    EXPECT_TRUE(primarySeen);
}

TEST(UserDecimalSeparatorTest, IsTheOneTheUsersNumberFormatWrites) {
    wchar_t formatted[32] = L"";
    ASSERT_GT(GetNumberFormatW(LOCALE_USER_DEFAULT, 0, L"1.5", nullptr, formatted, 32), 0);
    const std::wstring separator = UserDecimalSeparator();
    ASSERT_FALSE(separator.empty());
    EXPECT_NE(std::wstring(formatted).find(L"1" + separator + L"5"), std::wstring::npos)
        << ::testing::PrintToString(std::wstring(formatted));
}

TEST_F(ToolkitTest, TheFileListShowsMatchingPlainFilesOnce) {
    const std::wstring folder = Scratch(L"kapelu-file-list");
    CreateDirectoryW(folder.c_str(), nullptr);
    Touch(folder + L"\\b.lzh");
    Touch(folder + L"\\A.LZH");
    Touch(folder + L"\\setup.EXE");
    Touch(folder + L"\\readme.txt");
    Touch(folder + L"\\secret.lzh", FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryW((folder + L"\\folder.lzh").c_str(), nullptr);
    // Matched by the long name alone: by its short name (ABC~1.LZH, SETUP~1.EXE) the
    // system's own search would take each of these for an archive.
    Touch(folder + L"\\abc.lzhx");
    Touch(folder + L"\\setup.exe_");
    FileList files;
    Make(files, kFilesId);
    files.setPatterns(L"*.lzh;*.LZH;*.exe;*.EXE");
    files.setFolder(folder + L"\\");
    EXPECT_EQ(files.folder(), folder) << "no trailing backslash";
    EXPECT_EQ(files.names(), (std::vector<std::wstring>{L"A.LZH", L"b.lzh", L"setup.EXE"}));
    EXPECT_EQ(files.fileName(), L"");
    int clicks = 0;
    window.OnEvent(kFilesId, Event::Click, [&] { ++clicks; });
    SendMessageW(files.handle(), LB_SETCURSEL, 1, 0);
    SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(kFilesId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(files.handle()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(files.fileName(), L"b.lzh");
    EXPECT_THROW(files.setFolder(folder + L"\\missing"), Error);
    EXPECT_EQ(files.folder(), folder) << "a failed change leaves the list where it was";
    files.setFolder(L"C:\\");
    EXPECT_EQ(files.folder(), L"C:\\") << "a drive's root keeps its backslash";
}

TEST_F(ToolkitTest, TheFolderListFollowsItsPathAndFailsForADriveNotReady) {
    const std::wstring folder = Scratch(L"kapelu-folder-list");
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\inner").c_str(), nullptr);
    FolderList folders;
    Make(folders, kFoldersId);
    int changes = 0;
    window.OnEvent(kFoldersId, Event::Change, [&] { ++changes; });
    folders.setPath(folder);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(folders.path(), folder);
    folders.setPath(folder);
    EXPECT_EQ(changes, 1) << "the same path is no change";
    // A double click on the folder inside opens it.
    const auto count = static_cast<int>(SendMessageW(folders.handle(), LB_GETCOUNT, 0, 0));
    SendMessageW(folders.handle(), LB_SETCURSEL, count - 1, 0);
    SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(kFoldersId, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(folders.handle()));
    EXPECT_EQ(folders.path(), folder + L"\\inner");
    EXPECT_EQ(changes, 2);
    // A drive letter that names no drive: not ready.
    wchar_t unused = 0;
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Y'; letter > L'D'; --letter)
        if (!(drives & (1u << (letter - L'A')))) unused = letter;
    ASSERT_NE(unused, 0);
    EXPECT_THROW(folders.setPath(std::wstring{static_cast<wchar_t>(unused + 32), L':'}), Error);
    EXPECT_EQ(folders.path(), folder + L"\\inner");
    // A drive text stands for that drive's current folder.
    wchar_t current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    folders.setPath(std::wstring{current[0], L':', L' ', L'[', L'x', L']'});
    EXPECT_EQ(folders.path(), std::wstring(current));
}

TEST_F(ToolkitTest, TheDriveListBeginsEachTextWithLetterAndColon) {
    DriveList drives;
    Make(drives, kDrivesId);
    ASSERT_GE(drives.drive().size(), 2u);
    EXPECT_EQ(drives.drive()[1], L':');
    int changes = 0;
    window.OnEvent(kDrivesId, Event::Change, [&] { ++changes; });
    const wchar_t other = drives.drive()[0] == L'c' ? L'z' : L'c';
    drives.setDrive(std::wstring{other, L':'});
    EXPECT_EQ(drives.drive()[0], other);
    EXPECT_EQ(changes, 1);
    drives.setDrive(std::wstring{static_cast<wchar_t>(other - 32), L':', L'\\'});
    EXPECT_EQ(changes, 1) << "the same drive is no change";
    EXPECT_THROW(drives.setDrive(L"?:"), Error);
}

TEST_F(ToolkitTest, MessageBoxCodesAndLineBreaks) {
    {
        MessageBoxAnswerer answer(IDCANCEL);
        EXPECT_EQ(ShowMessage(L"フロッピーを\rセットして", 49, L"メディアの挿入"), IDCANCEL);
        EXPECT_EQ(answer.Prompt(), L"フロッピーを\r\nセットして");
        EXPECT_TRUE(answer.HadCancel()) << "code 49 has OK and Cancel";
    }
    {
        MessageBoxAnswerer answer(IDOK);
        EXPECT_EQ(ShowMessage(L"ok", 49, L"t"), 1);
        answer.Join();
    }
    {
        MessageBoxAnswerer answer(IDOK);
        EXPECT_EQ(ShowMessage(L"info", 64, L"t"), 1);
        EXPECT_EQ(answer.Prompt(), L"info");
        EXPECT_FALSE(answer.HadCancel()) << "code 64 has an OK button alone";
    }
}

TEST_F(ToolkitTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    window.OnEvent(kBoxId, Event::Click, [] { throw Error(5, "access denied: C:\\x"); });
    {
        MessageBoxAnswerer answer(IDOK);
        window.RaiseFromUser(kBoxId, Event::Click);  // returns: nothing escapes the dispatch
        EXPECT_EQ(answer.Prompt(), L"access denied: C:\\x\r\n(5)");
    }
    // Raised by the program, the same error reaches the caller.
    EXPECT_THROW(window.Raise(kBoxId, Event::Click), Error);
    // A handler behind the window procedure cannot throw through it either.
    window.OnMessage(WM_USER + 1, [](WPARAM, LPARAM) -> std::optional<LRESULT> { throw std::runtime_error("boom"); });
    MessageBoxAnswerer answer(IDOK);
    SendMessageW(window.handle(), WM_USER + 1, 0, 0);
    EXPECT_EQ(answer.Prompt(), L"boom");
}

TEST_F(ToolkitTest, AModalWindowKeepsItsOwnerFromInputUntilItIsClosed) {
    window.Show();
    Window modal;
    CreateModal(modal, 3000, 1500);
    bool closingRan = false;
    modal.queryUnload = [&](bool&) { closingRan = true; };
    std::atomic<bool> ownerDisabled{false};
    std::thread user([&] {
        for (int i = 0; i < 400 && !IsWindowVisible(modal.handle()); ++i) Sleep(10);
        ownerDisabled = IsWindowEnabled(window.handle()) == FALSE;
        PostMessageW(modal.handle(), WM_CLOSE, 0, 0);  // the close box
    });
    ShowModal(modal, window);  // returns once the window is gone
    user.join();
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(closingRan);
    EXPECT_FALSE(modal.exists());
    EXPECT_TRUE(IsWindowEnabled(window.handle()));
}

TEST_F(ToolkitTest, EnterAndEscapePressTheDefaultAndCancelButtonsUnlessTheControlWantsEnter) {
    window.Show();
    Window modal;
    CreateModal(modal, 6000, 4000);
    TextBox text;
    Button ok, cancel;
    ControlDesign place;
    place.id = kBoxId, place.width = 3000, place.height = 1500, place.options = kMultiLine;
    text.Create(modal, place);
    place.id = kBoxId + 1, place.top = 2000, place.height = 400, place.options = kDefaultButton;
    ok.Create(modal, place);
    place.id = kBoxId + 2, place.top = 2600, place.options = kCancelButton;
    cancel.Create(modal, place);
    int okClicks = 0;
    std::atomic<bool> escapeIgnored{false};
    modal.OnEvent(ok.id(), Event::Click, [&] { ++okClicks; });
    modal.OnEvent(cancel.id(), Event::Click, [&] { CloseWindow(modal); });
    EXPECT_EQ(SendMessageW(modal.handle(), DM_GETDEFID, 0, 0), MAKELRESULT(ok.id(), DC_HASDEFID));
    EXPECT_EQ(GetWindowLongW(ok.handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    std::thread user([&] {
        for (int i = 0; i < 400 && !IsWindowVisible(modal.handle()); ++i) Sleep(10);
        PostMessageW(text.handle(), WM_KEYDOWN, VK_RETURN, 0);    // a new line in the text, no click
        PostMessageW(cancel.handle(), WM_KEYDOWN, VK_RETURN, 0);  // the default button, wherever the focus is
        PostMessageW(text.handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        // A window that Escape does not close is closed here, so that the fault fails
        // the test instead of hanging it.
        const HWND shown = modal.handle();
        for (int i = 0; i < 400 && IsWindow(shown); ++i) Sleep(10);
        if (IsWindow(shown)) {
            escapeIgnored = true;
            PostMessageW(shown, WM_CLOSE, 0, 0);
        }
    });
    ShowModal(modal, window);  // returns once Escape has closed it
    user.join();
    EXPECT_FALSE(escapeIgnored);
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(modal.exists());
    EXPECT_TRUE(IsWindowEnabled(window.handle()));
}

TEST_F(ToolkitTest, TheFocusReturnsToItsControlAfterAMessageBoxAndAMinimize) {
    TextBox first, second;
    Make(first, kBoxId);
    Make(second, kBoxId + 1);
    window.Show();
    second.SetFocus();
    ASSERT_EQ(GetFocus(), second.handle());
    {
        MessageBoxAnswerer answer(IDOK);
        ShowMessage(L"message", 64, L"title");
    }
    EXPECT_EQ(GetFocus(), second.handle()) << "after a message box";
    ShowWindow(window.handle(), SW_MINIMIZE);
    ShowWindow(window.handle(), SW_RESTORE);
    EXPECT_EQ(GetFocus(), second.handle()) << "after a minimize and a restore";
    // A control that can no longer take the focus hands it to the next one in the order.
    ShowWindow(window.handle(), SW_MINIMIZE);
    second.setEnabled(false);
    ShowWindow(window.handle(), SW_RESTORE);
    EXPECT_EQ(GetFocus(), first.handle()) << "after its control was disabled";
}

TEST_F(ToolkitTest, DisablingTheControlWithTheFocusHandsItToTheNextOne) {
    TextBox box;
    Button first, second;
    Make(box, kBoxId);
    Make(first, kBoxId + 1);
    Make(second, kBoxId + 2);
    window.Show();
    first.SetFocus();
    ASSERT_EQ(GetFocus(), first.handle());
    second.setEnabled(false);
    EXPECT_EQ(GetFocus(), first.handle()) << "another control's state leaves the focus alone";
    second.setEnabled(true);
    first.setEnabled(false);
    EXPECT_EQ(GetFocus(), second.handle());
    second.setEnabled(false);
    EXPECT_EQ(GetFocus(), box.handle()) << "after the last control comes the first";
}

TEST_F(ToolkitTest, TheNormalPlaceIsWhereAMinimizedOrMaximizedWindowReturns) {
    window.Show();
    const RECT normal = {90, 60, 90 + 640, 60 + 420};
    SetWindowPos(window.handle(), nullptr, normal.left, normal.top, normal.right - normal.left,
                 normal.bottom - normal.top, SWP_NOZORDER);
    for (int state : {SW_SHOWNORMAL, SW_MINIMIZE, SW_MAXIMIZE}) {
        SCOPED_TRACE(state);
        ShowWindow(window.handle(), state);
        const TwipsPlace place = window.normalPlace();
        EXPECT_EQ(place.left, ToTwips(normal.left));
        EXPECT_EQ(place.top, ToTwips(normal.top));
        EXPECT_EQ(place.width, ToTwips(normal.right - normal.left));
        EXPECT_EQ(place.height, ToTwips(normal.bottom - normal.top));
        if (state != SW_SHOWNORMAL) {
            EXPECT_NE(window.left(), place.left) << "the window itself is elsewhere";
        }
        ShowWindow(window.handle(), SW_RESTORE);
    }
}

TEST_F(ToolkitTest, CloseWindowRunsTheClosingHandlerUnlessItCancels) {
    int asked = 0;
    bool cancel = true;
    window.queryUnload = [&](bool& Cancel) {
        ++asked;
        Cancel = cancel;
    };
    CloseWindow(window);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.exists()) << "a cancelled close keeps the window";
    cancel = false;
    CloseWindow(window);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.exists());
}

TEST_F(ToolkitTest, TheBusyPointerIsTheHourglassWhileOn) {
    {
        ScopedBusyPointer busy;
        EXPECT_TRUE(BusyPointerShown());
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_FALSE(BusyPointerShown());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(ToolkitTest, ABusyPointerInsideAnotherLeavesTheOuterOneOn) {
    {
        ScopedBusyPointer opening;
        { ScopedBusyPointer reading; }
        EXPECT_TRUE(BusyPointerShown());
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_FALSE(BusyPointerShown());
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(ToolkitTest, RepaintNowPaintsWhatWasChangedBeforeTheMessageLoopRuns) {
    window.Show();
    TextBox box;
    Make(box, kBoxId);
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);  // the first paint
    box.setText(L"changed");
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(box.handle(), &dirty, FALSE)) << "a changed text waits for the next paint";
    RepaintNow(window.handle());
    EXPECT_FALSE(GetUpdateRect(box.handle(), &dirty, FALSE));
    EXPECT_FALSE(GetUpdateRect(window.handle(), &dirty, FALSE));
}

}  // namespace
}  // namespace platform
