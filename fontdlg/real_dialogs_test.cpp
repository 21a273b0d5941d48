// The real dialogs under Wine: each Show operation runs the platform's dialog, which
// a second thread answers with OK or Cancel as a user would.
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <string>

#include "fontdlg/common_dlg.h"
#include "fontdlg/testing/dialog_answerer.h"
#include "fontdlg/testing/test_window.h"

namespace fontdlg {
namespace {

using testing::DialogAnswerer;
using testing::TestWindow;

// A file of its own in the temporary folder, removed with the test.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& name, bool create) {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        path_ = std::wstring(folder) + name;
        DeleteFileW(path_.c_str());
        if (create) {
            HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            CloseHandle(file);
        }
    }
    ~TemporaryFile() { DeleteFileW(path_.c_str()); }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Picks an entry of one of the font dialog's lists as the user would.
void SelectInList(HWND dialog, int listId, const wchar_t* text) {
    HWND list = GetDlgItem(dialog, listId);
    SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

class RealDialogsTest : public ::testing::Test {
protected:
    RealDialogsTest() { dlg.Form(window.owner()); }

    void SetFontAsTheFontCommandDoes() {
        dlg.FontName(L"IPAゴシック");  // installed with the IPA fonts
        dlg.FontSize(12);
        dlg.FontBold(true);
        dlg.FontItalic(false);
        dlg.FontStrikethru(false);
        dlg.FontUnderline(true);
        dlg.Color(0x000000FF);  // red, one of the dialog's colours
        dlg.Flags(8449);
        dlg.Min(8);
        dlg.Max(24);
    }

    TestWindow window;
    cCommonDlg dlg;
};

TEST_F(RealDialogsTest, FontDialogOkGivesBackTheFontItStartedFrom) {
    SetFontAsTheFontCommandDoes();
    {
        DialogAnswerer answer(IDOK);
        dlg.ShowFont();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_FALSE(dlg.CancelButton());
    EXPECT_EQ(dlg.FontName(), L"IPAゴシック");
    EXPECT_EQ(dlg.FontSize(), 12);
    EXPECT_TRUE(dlg.FontBold());
    EXPECT_FALSE(dlg.FontItalic());
    EXPECT_TRUE(dlg.FontUnderline());
    EXPECT_FALSE(dlg.FontStrikethru());
    EXPECT_EQ(dlg.Color(), 0x000000FFu);
}

std::wstring TextOfControl(HWND dialog, int id) {
    wchar_t text[64] = L"";
    GetWindowTextW(GetDlgItem(dialog, id), text, 64);
    return text;
}

TEST_F(RealDialogsTest, FontDialogOpensOnTheWrittenFont) {
    SetFontAsTheFontCommandDoes();
    std::wstring face, size;
    LRESULT underline = -1, strikeout = -1;
    {
        DialogAnswerer answer(IDOK, [&](HWND dialog) {
            face = TextOfControl(dialog, cmb1);
            size = TextOfControl(dialog, cmb3);
            underline = SendDlgItemMessageW(dialog, chx2, BM_GETCHECK, 0, 0);
            strikeout = SendDlgItemMessageW(dialog, chx1, BM_GETCHECK, 0, 0);
        });
        dlg.ShowFont();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(face, L"IPAゴシック");
    EXPECT_EQ(size, L"12");
    EXPECT_EQ(underline, BST_CHECKED);
    EXPECT_EQ(strikeout, BST_UNCHECKED);
}

TEST_F(RealDialogsTest, FontDialogGivesTheSizeTheUserChose) {
    SetFontAsTheFontCommandDoes();
    {
        DialogAnswerer answer(IDOK, [](HWND dialog) { SelectInList(dialog, cmb3, L"16"); });
        dlg.ShowFont();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_FALSE(dlg.CancelButton());
    EXPECT_EQ(dlg.FontName(), L"IPAゴシック");
    EXPECT_EQ(dlg.FontSize(), 16);
}

TEST_F(RealDialogsTest, FontDialogCancelEmptiesTheFont) {
    SetFontAsTheFontCommandDoes();
    {
        DialogAnswerer answer(IDCANCEL);
        dlg.ShowFont();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_EQ(dlg.FontName(), L"");
    EXPECT_EQ(dlg.FontSize(), 0);
    EXPECT_FALSE(dlg.FontBold());
    EXPECT_FALSE(dlg.FontUnderline());
    EXPECT_EQ(dlg.Color(), 0u);
}

TEST_F(RealDialogsTest, OpenDialogOkGivesTheFileAndItsTitle) {
    TemporaryFile file(L"kapelu-open.lzh", true);
    dlg.Filter(L"LZH (*.lzh)|*.lzh|All (*.*)|*.*");
    dlg.FilterIndex(1);
    dlg.FileName(file.path());
    dlg.Flags(OFN_EXPLORER | OFN_FILEMUSTEXIST);
    {
        DialogAnswerer answer(IDOK);
        dlg.ShowOpen();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(dlg.FileName(), file.path());
    EXPECT_EQ(dlg.FileTitle(), L"kapelu-open.lzh");
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_FALSE(dlg.CancelButton());
}

TEST_F(RealDialogsTest, OpenDialogCancelWithCancelError) {
    dlg.CancelError(true);
    dlg.FileName(L"C:\\earlier.lzh");
    {
        DialogAnswerer answer(IDCANCEL);
        dlg.ShowOpen();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.FileName(), L"");
    EXPECT_EQ(dlg.ErrNumber(), 0);
}

TEST_F(RealDialogsTest, SaveDialogOkGivesTheNewName) {
    TemporaryFile file(L"kapelu-save.txt", false);
    dlg.FileName(file.path());
    dlg.DefaultExt(L"txt");
    dlg.Flags(OFN_EXPLORER | OFN_OVERWRITEPROMPT);
    {
        DialogAnswerer answer(IDOK);
        dlg.ShowSave();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(dlg.FileName(), file.path());
    EXPECT_EQ(dlg.FileTitle(), L"kapelu-save.txt");
    EXPECT_EQ(dlg.Action(), 2);
}

TEST_F(RealDialogsTest, ColorDialogOkAndCancel) {
    dlg.Color(0x00FF0000);  // blue
    dlg.Flags(CC_RGBINIT);
    {
        DialogAnswerer answer(IDOK);
        dlg.ShowColor();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_EQ(dlg.Color(), 0x00FF0000u);
    EXPECT_FALSE(dlg.CancelButton());
    {
        DialogAnswerer answer(IDCANCEL);
        dlg.ShowColor();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.Color(), 0x00FF0000u);
}

TEST_F(RealDialogsTest, PrinterDialogCancelledLeavesThePages) {
    // Without a printer, Wine says so in a message box instead of the dialog; either
    // box is answered with Cancel, and the object reports a cancel.
    dlg.CancelError(true);
    dlg.FromPage(1);
    dlg.ToPage(3);
    dlg.Min(1);
    dlg.Max(9);
    dlg.Copies(1);
    {
        DialogAnswerer answer(IDCANCEL);
        dlg.ShowPrinter();
        ASSERT_TRUE(answer.answered());
    }
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.Action(), 5);
    EXPECT_EQ(dlg.ToPage(), 3);
    EXPECT_EQ(dlg.Max(), 9);
}

TEST(RealHtmlHelp, IsLoadedFromHhctrlAtRunTime) {
    TestWindow window;
    cCommonDlg dlg;
    dlg.Form(window.owner());
    dlg.HtmlHelpFile(L"C:\\no-such-help.chm");
    dlg.HtmlHelpCommand(0x12);  // HH_CLOSE_ALL: shows nothing
    EXPECT_NO_THROW(dlg.ShowHtmlHelp());
    EXPECT_NE(GetModuleHandleW(L"hhctrl.ocx"), nullptr);
}

}  // namespace
}  // namespace fontdlg
