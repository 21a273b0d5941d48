// ShowFont against the structures really handed to the font dialog, with a dialog
// function table that records them and answers as the test chooses.
#include <gtest/gtest.h>

#include <cstring>

#include "fontdlg/common_dlg.h"
#include "fontdlg/testing/fake_dialog_api.h"
#include "fontdlg/testing/test_window.h"
#include "platform/codepage.h"
#include "platform/error.h"

namespace fontdlg {
namespace {

using testing::FakeDialogApi;
using testing::FakeDialogs;
using testing::TestWindow;

class ShowFontTest : public ::testing::Test {
protected:
    ShowFontTest() : dlg(FakeDialogApi(fake)) { dlg.Form(window.owner()); }

    // The object as the font command fills it.
    void SetFont() {
        dlg.FontName(L"Tahoma");
        dlg.FontSize(10);
        dlg.FontBold(true);
        dlg.FontItalic(false);
        dlg.FontStrikethru(true);
        dlg.FontUnderline(true);
        dlg.Color(0x00332211);
        dlg.Flags(8449);
        dlg.Min(8);
        dlg.Max(24);
    }

    void ExpectFontEmptied() {
        EXPECT_EQ(dlg.FontName(), L"");
        EXPECT_EQ(dlg.FontSize(), 0);
        EXPECT_FALSE(dlg.FontBold());
        EXPECT_FALSE(dlg.FontItalic());
        EXPECT_FALSE(dlg.FontStrikethru());
        EXPECT_FALSE(dlg.FontUnderline());
        EXPECT_EQ(dlg.Color(), 0u);
    }

    FakeDialogs fake;
    TestWindow window;
    cCommonDlg dlg;
};

TEST_F(ShowFontTest, HandsOverTheFontRecordInAMovableZeroedBlock) {
    SetFont();
    dlg.ShowFont();
    ASSERT_EQ(fake.chooseFontCalls, 1);
    EXPECT_EQ(fake.allocFlags, 0x42u);
    EXPECT_EQ(fake.allocSize, 60u);
    EXPECT_EQ(static_cast<void*>(fake.chooseFont.lpLogFont), fake.locked);
    EXPECT_EQ(fake.lastDeviceCapsIndex, 90);

    const LOGFONTA& lf = fake.logFont;
    EXPECT_EQ(lf.lfHeight, 13);  // positive: the cell height
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_EQ(lf.lfOutPrecision, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, 0);
    EXPECT_EQ(lf.lfPitchAndFamily, 0);
    EXPECT_EQ(std::string(lf.lfFaceName, sizeof lf.lfFaceName), std::string("Tahoma") + std::string(26, '\0'));

    const CHOOSEFONTA& cf = fake.chooseFont;
    EXPECT_EQ(cf.lStructSize, sizeof(CHOOSEFONTA));
    EXPECT_EQ(cf.hwndOwner, window.handle());
    EXPECT_EQ(cf.hDC, nullptr);
    EXPECT_EQ(cf.iPointSize, 0);
    EXPECT_EQ(cf.Flags, 8513u);
    EXPECT_EQ(cf.rgbColors, 0x00332211u);
    EXPECT_EQ(cf.lCustData, 0);
    EXPECT_EQ(cf.lpfnHook, nullptr);
    EXPECT_EQ(cf.lpTemplateName, nullptr);
    EXPECT_EQ(cf.hInstance, nullptr);
    EXPECT_EQ(cf.lpszStyle, nullptr);
    EXPECT_EQ(cf.nFontType, 0);
    EXPECT_EQ(cf.nSizeMin, 8);
    EXPECT_EQ(cf.nSizeMax, 24);
}

TEST_F(ShowFontTest, HeightFollowsTheOwnersResolution) {
    const struct {
        int dpi;
        std::int16_t points;
        LONG height;
    } cases[] = {
        {96, 9, 12}, {96, 11, 15}, {96, 24, 32}, {120, 10, 17}, {120, 12, 20},
    };
    for (const auto& c : cases) {
        fake.dotsPerInch = c.dpi;
        dlg.FontSize(c.points);
        dlg.ShowFont();
        EXPECT_EQ(fake.logFont.lfHeight, c.height) << c.points << " pt at " << c.dpi;
    }
}

TEST_F(ShowFontTest, ReadsTheChoiceBack) {
    SetFont();
    const std::string gothic = platform::ToCodePage(L"ＭＳ ゴシック");
    fake.onChooseFont = [&](CHOOSEFONTA& cf) {
        cf.lpLogFont->lfHeight = -19;
        cf.lpLogFont->lfWeight = 600;
        cf.lpLogFont->lfItalic = 1;
        cf.lpLogFont->lfUnderline = 0;
        cf.lpLogFont->lfStrikeOut = 0;
        cf.lpLogFont->lfCharSet = SHIFTJIS_CHARSET;
        std::memset(cf.lpLogFont->lfFaceName, 0, LF_FACESIZE);
        std::memcpy(cf.lpLogFont->lfFaceName, gothic.data(), gothic.size());
        cf.rgbColors = 0x000000FF;
    };
    dlg.ShowFont();
    EXPECT_FALSE(dlg.CancelButton());
    EXPECT_EQ(dlg.FontName(), L"ＭＳ ゴシック");
    EXPECT_EQ(dlg.FontSize(), 14);  // 19 × 0.75 = 14.25
    EXPECT_TRUE(dlg.FontBold());
    EXPECT_TRUE(dlg.FontItalic());
    EXPECT_FALSE(dlg.FontUnderline());
    EXPECT_FALSE(dlg.FontStrikethru());
    EXPECT_EQ(dlg.Color(), 0x000000FFu);
}

TEST_F(ShowFontTest, ReturnedHeightsRoundHalfToEven) {
    const struct {
        LONG height;
        std::int16_t points;
    } cases[] = {{-13, 10}, {-14, 10}, {-18, 14}, {-22, 16}, {16, 12}};
    for (const auto& c : cases) {
        fake.onChooseFont = [&](CHOOSEFONTA& cf) { cf.lpLogFont->lfHeight = c.height; };
        dlg.FontSize(12);
        dlg.ShowFont();
        EXPECT_EQ(dlg.FontSize(), c.points) << c.height;
    }
}

TEST_F(ShowFontTest, FaceNameIsCutToThirtyOneBytesWithoutSplittingACharacter) {
    const struct {
        std::wstring name;
        std::string field;
    } cases[] = {
        {std::wstring(40, L'A'), std::string(31, 'A')},
        {std::wstring(20, L'あ'), platform::ToCodePage(std::wstring(15, L'あ'))},  // 30 bytes, not 31
        {L"A" + std::wstring(20, L'あ'), platform::ToCodePage(L"A" + std::wstring(15, L'あ'))},
    };
    for (const auto& c : cases) {
        dlg.FontName(c.name);
        dlg.ShowFont();
        EXPECT_EQ(std::string(fake.logFont.lfFaceName), c.field);
        EXPECT_EQ(fake.logFont.lfFaceName[LF_FACESIZE - 1], '\0');
    }
}

TEST_F(ShowFontTest, CancelEmptiesTheFontAndTheColour) {
    SetFont();
    fake.result = FALSE;
    dlg.ShowFont();
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.ErrNumber(), 0);
    ExpectFontEmptied();
}

TEST_F(ShowFontTest, FailureKeepsItsExtendedCodeAndItsMessage) {
    SetFont();
    fake.result = FALSE;
    fake.extendedError = 0x2001;  // CFERR_NOFONTS
    dlg.ShowFont();
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.ErrNumber(), 0x2001);
    EXPECT_EQ(dlg.ErrDescription(), L"フォントが存在しません。");
    ExpectFontEmptied();

    // A later success clears CancelButton but leaves the earlier number and Action.
    dlg.Action(7);
    fake.result = TRUE;
    fake.extendedError = 0;
    SetFont();
    dlg.ShowFont();
    EXPECT_FALSE(dlg.CancelButton());
    EXPECT_EQ(dlg.ErrNumber(), 0x2001);
    EXPECT_EQ(dlg.Action(), 7);
    EXPECT_EQ(dlg.FontName(), L"Tahoma");
}

TEST_F(ShowFontTest, WithoutMemoryNoDialogAndNothingChanges) {
    for (bool failLock : {false, true}) {
        fake.result = FALSE;
        dlg.ShowFont();  // a cancel first, so that CancelButton is true
        ASSERT_TRUE(dlg.CancelButton());
        SetFont();
        fake.chooseFontCalls = 0;
        fake.failGlobalAlloc = !failLock;
        fake.failGlobalLock = failLock;
        dlg.ShowFont();
        EXPECT_EQ(fake.chooseFontCalls, 0);
        EXPECT_TRUE(dlg.CancelButton());
        EXPECT_EQ(dlg.FontName(), L"Tahoma");
        EXPECT_EQ(dlg.FontSize(), 10);
        EXPECT_TRUE(dlg.FontBold());
        EXPECT_EQ(dlg.Color(), 0x00332211u);
        if (failLock) {
            EXPECT_EQ(GlobalFlags(fake.allocated), static_cast<UINT>(GMEM_INVALID_HANDLE));  // freed
        }
        fake.failGlobalAlloc = fake.failGlobalLock = false;
    }
}

TEST_F(ShowFontTest, BlockIsFreedAfterTheDialog) {
    dlg.ShowFont();
    EXPECT_EQ(GlobalFlags(fake.allocated), static_cast<UINT>(GMEM_INVALID_HANDLE));
}

TEST_F(ShowFontTest, NoOwnerFailsBeforeAnythingChanges) {
    cCommonDlg orphan(FakeDialogApi(fake));
    orphan.FontName(L"Tahoma");
    orphan.FontSize(10);
    EXPECT_THROW(orphan.ShowFont(), platform::Error);
    EXPECT_EQ(fake.chooseFontCalls, 0);
    EXPECT_EQ(orphan.FontName(), L"Tahoma");
    EXPECT_EQ(orphan.FontSize(), 10);
    EXPECT_FALSE(orphan.CancelButton());
}

TEST_F(ShowFontTest, WritingActionFourShowsTheFontDialog) {
    dlg.Action(4);
    EXPECT_EQ(fake.chooseFontCalls, 1);
    EXPECT_EQ(dlg.Action(), 4);
}

TEST(CommonDlgForm, CopiesTheToolkitWindowsFont) {
    TestWindow window;
    const platform::FontDescription& font = window.window().font();
    FakeDialogs fake;
    cCommonDlg dlg(FakeDialogApi(fake));
    dlg.Form(window.owner());
    EXPECT_EQ(dlg.FontName(), font.name);
    EXPECT_FALSE(dlg.FontName().empty());
    EXPECT_EQ(dlg.FontSize(), static_cast<std::int16_t>(font.sizePoints + 0.5));
    EXPECT_EQ(dlg.FontBold(), font.bold);
    EXPECT_EQ(dlg.FontItalic(), font.italic);
    EXPECT_EQ(dlg.FontStrikethru(), font.strikethrough);
    EXPECT_EQ(dlg.FontUnderline(), font.underline);
}

}  // namespace
}  // namespace fontdlg
