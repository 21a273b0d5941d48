// ShowColor, ShowPrinter, ShowHelp and ShowHtmlHelp against the structures and
// arguments really handed over, with a dialog function table that records them.
#include <gtest/gtest.h>

#include "fontdlg/common_dlg.h"
#include "fontdlg/testing/fake_dialog_api.h"
#include "fontdlg/testing/test_window.h"
#include "platform/error.h"

namespace fontdlg {
namespace {

using testing::FakeDialogApi;
using testing::FakeDialogs;
using testing::TestWindow;

class OtherDialogsTest : public ::testing::Test {
protected:
    OtherDialogsTest() : dlg(FakeDialogApi(fake)) { dlg.Form(window.owner()); }

    FakeDialogs fake;
    TestWindow window;
    cCommonDlg dlg;
};

TEST_F(OtherDialogsTest, ColorHandsOverTheColourAndWhiteCustomColours) {
    dlg.Color(0x00405060);
    dlg.Flags(0x3);  // CC_RGBINIT | CC_FULLOPEN
    dlg.ShowColor();
    ASSERT_EQ(fake.colorCalls, 1);
    const CHOOSECOLORA& cc = fake.chooseColor;
    EXPECT_EQ(cc.lStructSize, sizeof(CHOOSECOLORA));
    EXPECT_EQ(cc.hwndOwner, window.handle());
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(cc.hInstance), GetModuleHandleW(nullptr));
    EXPECT_EQ(cc.rgbResult, 0x00405060u);
    EXPECT_EQ(cc.Flags, 0x3u);
    EXPECT_EQ(cc.lCustData, 0);
    EXPECT_EQ(cc.lpfnHook, nullptr);
    EXPECT_EQ(cc.lpTemplateName, nullptr);
    for (COLORREF custom : fake.customColors) EXPECT_EQ(custom, 0xFFFFFFFFu);
    EXPECT_EQ(dlg.Action(), 3);
}

TEST_F(OtherDialogsTest, ColorReadsBackTheChoice) {
    fake.onChooseColor = [](CHOOSECOLORA& cc) {
        cc.rgbResult = 0x0000FF00;
        cc.lpCustColors[0] = 0;  // the block is the dialog's to change
    };
    dlg.ShowColor();
    EXPECT_EQ(dlg.Color(), 0x0000FF00u);
    EXPECT_FALSE(dlg.CancelButton());
    dlg.ShowColor();
    EXPECT_EQ(fake.customColors[0], 0xFFFFFFFFu);  // made anew for each call
}

TEST_F(OtherDialogsTest, ColorCancelIsAlwaysReported) {
    dlg.Color(0x123);
    fake.result = FALSE;
    dlg.ShowColor();
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.Color(), 0x123u);
    EXPECT_EQ(dlg.ErrNumber(), 0);

    fake.extendedError = 2;  // CDERR_INITIALIZATION
    dlg.ShowColor();
    EXPECT_EQ(dlg.ErrNumber(), 2);
    EXPECT_EQ(dlg.ErrDescription(), L"関数を初期化できません。");
}

TEST_F(OtherDialogsTest, ColorWithoutOwnerFailsToTheCaller) {
    cCommonDlg orphan(FakeDialogApi(fake));
    EXPECT_THROW(orphan.ShowColor(), platform::Error);
    EXPECT_EQ(fake.colorCalls, 0);
}

TEST_F(OtherDialogsTest, PrinterHandsOverPagesAsSixteenBitNumbers) {
    dlg.hdc(0x1234);
    dlg.Flags(0x100000);  // passed unchanged
    dlg.FromPage(-1);
    dlg.ToPage(32767);
    dlg.Min(-32768);
    dlg.Max(40);
    dlg.Copies(3);
    dlg.ShowPrinter();
    ASSERT_EQ(fake.printCalls, 1);
    const PRINTDLGA& pd = fake.printDlg;
    EXPECT_EQ(pd.lStructSize, sizeof(PRINTDLGA));
    EXPECT_EQ(pd.hwndOwner, window.handle());
    EXPECT_EQ(pd.hDC, reinterpret_cast<HDC>(static_cast<INT_PTR>(0x1234)));
    EXPECT_EQ(pd.Flags, 0x100000u);
    EXPECT_EQ(pd.nFromPage, 0xFFFF);
    EXPECT_EQ(pd.nToPage, 0x7FFF);
    EXPECT_EQ(pd.nMinPage, 0x8000);
    EXPECT_EQ(pd.nMaxPage, 40);
    EXPECT_EQ(pd.nCopies, 3);
    EXPECT_EQ(pd.hDevMode, nullptr);
    EXPECT_EQ(pd.hDevNames, nullptr);
    EXPECT_EQ(pd.hInstance, nullptr);
    EXPECT_EQ(pd.lpfnPrintHook, nullptr);
    EXPECT_EQ(pd.hPrintTemplate, nullptr);
    EXPECT_EQ(dlg.Action(), 5);
}

TEST_F(OtherDialogsTest, PrinterReadsBackPagesButNotTheDeviceContext) {
    dlg.hdc(77);
    fake.onPrintDlg = [](PRINTDLGA& pd) {
        pd.nFromPage = 2;
        pd.nToPage = 0xFFFE;
        pd.nMinPage = 1;
        pd.nMaxPage = 9;
        pd.nCopies = 4;
    };
    dlg.ShowPrinter();
    EXPECT_EQ(dlg.FromPage(), 2);
    EXPECT_EQ(dlg.ToPage(), -2);
    EXPECT_EQ(dlg.Min(), 1);
    EXPECT_EQ(dlg.Max(), 9);
    EXPECT_EQ(dlg.Copies(), 4);
    EXPECT_EQ(dlg.hdc(), 77);
}

TEST_F(OtherDialogsTest, PrinterCancelIsReportedOnlyWithCancelError) {
    fake.result = FALSE;
    dlg.ShowPrinter();
    EXPECT_FALSE(dlg.CancelButton());
    dlg.CancelError(true);
    dlg.ShowPrinter();
    EXPECT_TRUE(dlg.CancelButton());
    fake.extendedError = 0x1008;  // PDERR_NODEFAULTPRN
    dlg.ShowPrinter();
    EXPECT_EQ(dlg.ErrNumber(), 0x1008);
    EXPECT_EQ(dlg.ErrDescription(), L"通常使うプリンタが設定されていません。");
}

TEST_F(OtherDialogsTest, PrinterPageOutsideSixteenBitsEndsQuietly) {
    for (std::int32_t page : {40000, -32769}) {
        dlg.Max(page);
        dlg.FromPage(5);
        EXPECT_NO_THROW(dlg.ShowPrinter());
        EXPECT_EQ(fake.printCalls, 0);
        EXPECT_EQ(dlg.Action(), 5);
        EXPECT_EQ(dlg.ErrNumber(), 0);
        EXPECT_EQ(dlg.FromPage(), 5);
    }
    cCommonDlg orphan(FakeDialogApi(fake));
    EXPECT_NO_THROW(orphan.ShowPrinter());
    EXPECT_EQ(fake.printCalls, 0);
}

TEST_F(OtherDialogsTest, HelpCallsWinHelpOnlyWithAFileAndACommand) {
    dlg.HelpFile(L"C:\\ヘルプ.hlp");
    dlg.HelpCommand(0);
    dlg.ShowHelp();
    EXPECT_TRUE(fake.winHelp.empty());
    dlg.HelpFile(L"");
    dlg.HelpCommand(1);
    dlg.ShowHelp();
    EXPECT_TRUE(fake.winHelp.empty());

    dlg.HelpFile(L"C:\\ヘルプ.hlp");
    dlg.HelpContext(42);
    dlg.HelpKey(L"unused");
    dlg.Action(6);
    ASSERT_EQ(fake.winHelp.size(), 1u);
    EXPECT_EQ(fake.winHelp[0].owner, window.handle());
    EXPECT_EQ(fake.winHelp[0].file, "C:\\\x83\x77\x83\x8B\x83\x76.hlp");  // ヘルプ in code page 932
    EXPECT_EQ(fake.winHelp[0].command, 1u);
    EXPECT_EQ(fake.winHelp[0].data, 42u);
    EXPECT_TRUE(fake.htmlHelp.empty());
    EXPECT_EQ(dlg.Action(), 6);
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_FALSE(dlg.CancelButton());
}

TEST_F(OtherDialogsTest, HtmlHelpIsCalledEvenWithCommandZero) {
    dlg.ShowHtmlHelp();
    EXPECT_TRUE(fake.htmlHelp.empty());

    dlg.HtmlHelpFile(L"C:\\doc.chm");
    dlg.HtmlHelpCommand(0);
    dlg.HtmlHelpContext(-1);
    dlg.ShowHtmlHelp();
    ASSERT_EQ(fake.htmlHelp.size(), 1u);
    EXPECT_EQ(fake.htmlHelp[0].owner, window.handle());
    EXPECT_EQ(fake.htmlHelp[0].file, "C:\\doc.chm");
    EXPECT_EQ(fake.htmlHelp[0].command, 0u);
    EXPECT_EQ(fake.htmlHelp[0].data, 0xFFFFFFFFu);
    EXPECT_EQ(dlg.Action(), 0);
}

TEST_F(OtherDialogsTest, HelpWithoutOwnerFailsToTheCaller) {
    cCommonDlg orphan(FakeDialogApi(fake));
    orphan.HelpFile(L"a.hlp");
    orphan.HelpCommand(3);
    EXPECT_THROW(orphan.ShowHelp(), platform::Error);
    orphan.HtmlHelpFile(L"a.chm");
    EXPECT_THROW(orphan.ShowHtmlHelp(), platform::Error);
}

}  // namespace
}  // namespace fontdlg
