// Form1 as it is built, against the real Win32 API: every control's caption, tool
// tip, place, size, options and focus order, the menus with their hidden, disabled
// and separator items, the icon and the accepted drops.
#include "app/form1.h"

#include "app/resource_ids.h"
#include "app/rules/form1_design.h"
#include "platform/testing/windows_seen.h"

#include <windows.h>
#include <commctrl.h>
#include <shlwapi.h>

#include <cwctype>
#include <vector>

#include <gtest/gtest.h>

namespace {

class Form1Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        form = new Form1;
        form->Load();
    }
    static void TearDownTestSuite() {
        delete form;
        form = nullptr;
    }
    static HWND Item(int id) { return GetDlgItem(form->window.handle(), id); }
    static Form1* form;
};
Form1* Form1Test::form = nullptr;

// Before the first Form_Resize lays them out, the controls stand as designed: the
// window's design in twips, written out here as the design gives it.
TEST(Form1DesignedTest, ControlsStandWhereTheyAreDesigned) {
    const struct {
        const char* name;
        int id;
        double left, top, width, height;
    } designed[] = {
        {"Text3", IDC_TEXT3, 60, 0, 3975, 300},          {"Text1", IDC_TEXT1, 60, 360, 3975, 3255},
        {"Text2", IDC_TEXT2, 960, 3720, 2115, 375},      {"cmdHlp", IDC_CMDHLP, 120, 3720, 735, 375},
        {"cmdNext", IDC_CMDNEXT, 3480, 3720, 615, 375},  {"cmdCopy", IDC_CMDCOPY, 4200, 3720, 1500, 375},
        {"cmdOpen", IDC_CMDOPEN, 5760, 3720, 1095, 375}, {"Drive1", IDC_DRIVE1, 4200, 0, 2700, 300},
        {"Dir1", IDC_DIR1, 4200, 360, 2700, 2190},       {"File1", IDC_FILE1, 4200, 2640, 2700, 990},
    };
    Form1 created;
    created.Create();
    const double pixel = 1440.0 / 96;
    for (const auto& row : designed) {
        HWND control = GetDlgItem(created.window.handle(), row.id);
        ASSERT_NE(control, nullptr) << row.name;
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, created.window.handle(), reinterpret_cast<POINT*>(&r), 2);
        const int dpi = 96;
        auto twips = [&](LONG px) { return px * 1440.0 / dpi; };
        EXPECT_NEAR(twips(r.left), row.left, pixel) << row.name;
        EXPECT_NEAR(twips(r.top), row.top, pixel) << row.name;
        EXPECT_NEAR(twips(r.right - r.left), row.width, pixel) << row.name;
        // A drop-down list's height is the system's; every other one is the design's.
        if (row.id != IDC_DRIVE1) {
            EXPECT_NEAR(twips(r.bottom - r.top), row.height, pixel) << row.name;
        }
    }
    EXPECT_NEAR(created.window.clientWidth(), 7875, pixel);
    EXPECT_NEAR(created.window.clientHeight(), 4530, pixel);
    EXPECT_FALSE(IsWindowVisible(created.window.handle()));
}

TEST_F(Form1Test, CaptionsAndToolTips) {
    EXPECT_EQ(platform::testing::WindowText(form->window.handle()), L"LZH\u3000Readme\u3000【 カ ペ ル 】");
    struct Case {
        int id;
        const wchar_t* caption;
        const wchar_t* toolTip;
    } cases[] = {
        {IDC_CMDHLP, L"*.HLP", L"ヘルプファイルの表示"},
        {IDC_CMDNEXT, L"NEXT", L"次のテキスト"},
        {IDC_CMDCOPY, L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ", L"ﾃﾞｽｸﾄｯﾌﾟにコピーする"},
        {IDC_CMDOPEN, L"開く", L"コピーしたフォルダを開く"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::testing::WindowText(Item(c.id)), c.caption);
        EXPECT_EQ(form->window.ToolTipOf(Item(c.id)), c.toolTip);
    }
    EXPECT_EQ(form->window.ToolTipOf(Item(IDC_TEXT1)), L"");
}

TEST_F(Form1Test, TextBoxesHaveTheirDesignedKinds) {
    const auto style = [](int id) { return GetWindowLongW(Item(id), GWL_STYLE); };
    EXPECT_TRUE(style(IDC_TEXT1) & ES_MULTILINE);
    EXPECT_TRUE(style(IDC_TEXT1) & WS_VSCROLL);
    EXPECT_FALSE(style(IDC_TEXT1) & ES_READONLY);
    EXPECT_TRUE(style(IDC_TEXT2) & ES_MULTILINE);
    EXPECT_TRUE(style(IDC_TEXT2) & ES_READONLY);
    EXPECT_TRUE(style(IDC_TEXT2) & ES_CENTER);
    EXPECT_FALSE(style(IDC_TEXT3) & ES_MULTILINE);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Item(IDC_TEXT2), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"ＭＳ Ｐゴシック");
    EXPECT_EQ(font.lfHeight, -16) << "12 points at 96 dpi";
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfCharSet, 128);
    EXPECT_EQ(form->File1.patterns(), L"*.lzh;*.LZH;*.exe;*.EXE");
}

TEST_F(Form1Test, Text1ShowsAFixedPitchJapaneseFontUntilOneIsChosen) {
    EXPECT_EQ(form->Text1.fontName(), L"ＭＳ ゴシック");
    EXPECT_EQ(form->Text1.fontSize(), 9);
    HWND text1 = Item(IDC_TEXT1);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(text1, WM_GETFONT, 0, 0));
    LOGFONTW made{};
    GetObjectW(font, sizeof(made), &made);
    EXPECT_EQ(std::wstring(made.lfFaceName), L"ＭＳ ゴシック");
    EXPECT_EQ(made.lfHeight, -12) << "9 points at 96 dpi";
    EXPECT_EQ(made.lfCharSet, 128);
    // What the control draws with: every half-width character as wide as any other,
    // a full-width one as wide as two, so that readmes' tables line up.
    HDC dc = GetDC(text1);
    const HGDIOBJ before = SelectObject(dc, font);
    const auto width = [dc](const wchar_t* text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
        return size.cx;
    };
    const LONG narrow = width(L"iiiiiiii"), wide = width(L"WWWWWWWW"), kana = width(L"ああああ");
    SelectObject(dc, before);
    ReleaseDC(text1, dc);
    EXPECT_GT(narrow, 0);
    EXPECT_EQ(narrow, wide);
    EXPECT_EQ(kana, narrow);
}

TEST_F(Form1Test, FocusOrder) {
    const int order[] = {IDC_TEXT1,  IDC_TEXT2, IDC_CMDNEXT, IDC_TEXT3,   IDC_DIR1,
                         IDC_DRIVE1, IDC_FILE1, IDC_CMDCOPY, IDC_CMDOPEN, IDC_CMDHLP};
    // Tab order walks the enabled controls; enable all for the walk.
    for (int id : order) EnableWindow(Item(id), TRUE);
    HWND at = Item(order[0]);
    for (size_t i = 1; i < std::size(order); ++i) {
        at = GetNextDlgTabItem(form->window.handle(), at, FALSE);
        EXPECT_EQ(GetDlgCtrlID(at), order[i]) << "after position " << i;
    }
    EXPECT_EQ(GetNextDlgTabItem(form->window.handle(), at, FALSE), Item(order[0]));
}

TEST_F(Form1Test, MenusWithTheirHiddenDisabledAndSeparatorItems) {
    HMENU bar = GetMenu(form->window.handle());
    ASSERT_NE(bar, nullptr);
    auto captions = [](HMENU menu) {
        std::vector<std::wstring> out;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[128] = L"";
            GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            out.push_back(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR ? L"-" : text);
        }
        return out;
    };
    using V = std::vector<std::wstring>;
    EXPECT_EQ(captions(bar), (V{L"ファイル(&F)", L"表示(&V)", L"ﾍﾙﾌﾟ(&H)"}));
    EXPECT_EQ(captions(GetSubMenu(bar, 0)), (V{L"終了(&X)"}));
    EXPECT_EQ(captions(GetSubMenu(bar, 1)), (V{L"オプション(&O)", L"ﾌｫﾝﾄ(&Ｆ)"}));
    EXPECT_EQ(captions(GetSubMenu(GetSubMenu(bar, 1), 0)), (V{L"ﾃﾞｽｸﾄｯﾌﾟにコピー後すぐに開く"}));
    EXPECT_EQ(captions(GetSubMenu(bar, 2)), (V{L"ヘルプの表示", L"-", L"ﾊﾞｰｼﾞｮﾝ情報(&A)"}));
    EXPECT_FALSE(form->mnuOpt1.checked());
    for (platform::MenuItem* hidden : {&form->mnuHelpContents, &form->mnuHelpSearch}) {
        EXPECT_FALSE(hidden->visible());
        EXPECT_FALSE(hidden->enabled());
    }
    EXPECT_EQ(form->mnuHelpContents.caption(), L"目次(&C)");
    EXPECT_EQ(form->mnuHelpSearch.caption(), L"ﾄﾋﾟｯｸの検索(&S)...");
    // Shown again, a hidden item goes back to its place, still disabled.
    form->mnuHelpSearch.setVisible(true);
    EXPECT_EQ(captions(GetSubMenu(bar, 2)), (V{L"ヘルプの表示", L"ﾄﾋﾟｯｸの検索(&S)...", L"-", L"ﾊﾞｰｼﾞｮﾝ情報(&A)"}));
    EXPECT_FALSE(form->mnuHelpSearch.enabled());
    form->mnuHelpSearch.setVisible(false);
    form->mnuOpt1.setChecked(true);
    EXPECT_TRUE(form->mnuOpt1.checked());
    form->mnuOpt1.setChecked(false);
}

TEST_F(Form1Test, IconAndAcceptedDrops) {
    EXPECT_NE(SendMessageW(form->window.handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(form->window.handle(), WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_TRUE(form->window.acceptsDrops());
    EXPECT_TRUE(GetWindowLongW(form->window.handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    for (const auto& row : app::Form1Controls()) {
        const bool designed = (row.options & app::kDesignAcceptsDrops) != 0;
        EXPECT_EQ((GetWindowLongW(Item(row.id), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0, designed) << row.name;
    }
}

TEST_F(Form1Test, AfterLoadingTheTextsAreEmptyAndText1HasTheFocus) {
    EXPECT_EQ(GetFocus(), Item(IDC_TEXT1));
    for (int id : {IDC_TEXT1, IDC_TEXT2, IDC_TEXT3}) EXPECT_EQ(platform::testing::WindowText(Item(id)), L"") << id;
    EXPECT_EQ(form->Viewer().WorkPending, L"false");
    EXPECT_NE(form->Viewer().SystemFolders, nullptr);
    EXPECT_EQ(form->Viewer().TextIndex, 0);
}

}  // namespace

namespace {

// The program's resources as the system reads them: the manifest asks for common
// controls 6 and DPI awareness, the version resource names the version.
TEST(ProgramResourcesTest, ManifestAndVersion) {
    EXPECT_TRUE(IsProcessDPIAware());
    // The common controls that the program's own calls reach.
    HMODULE comctl = nullptr;
    ASSERT_TRUE(
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&InitCommonControlsEx)), &comctl));
    // Version 6 is a side-by-side assembly: only the manifest brings it in, from the
    // system's WinSxS store (version 5 lives in the system folder).
    wchar_t comctlPath[MAX_PATH] = L"";
    GetModuleFileNameW(comctl, comctlPath, MAX_PATH);
    std::wstring path = comctlPath;
    for (auto& c : path) c = static_cast<wchar_t>(towlower(c));
    EXPECT_NE(path.find(L"\\winsxs\\"), std::wstring::npos) << "common controls 6 from the manifest";

    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(self, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(self, 0, size, block.data()));
    wchar_t* text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041104B0\\FileVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), L"0.10");
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\041104B0\\ProductName",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), L"【カペル】");
}

}  // namespace
