// The font command on real toolkit controls: Form1's window with Text1 and Text2,
// the real font dialog, answered by a second thread as a user would.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "app/resource_ids.h"
#include "fontdlg/testing/dialog_answerer.h"
#include "fontdlg/testing/font_dialog_choice.h"

namespace {

using fontdlg::testing::ChooseInFontDialog;
using fontdlg::testing::DialogAnswerer;
using fontdlg::testing::FontDialogChoice;

class FontCommandTest : public ::testing::Test {
protected:
    FontCommandTest() {
        platform::WindowDesign design;
        design.caption = L"Form1";
        design.clientWidth = 7875;
        design.clientHeight = 4530;
        form.window.Create(design);
        platform::ControlDesign text1;
        text1.id = IDC_TEXT1;
        text1.width = 3975;
        text1.height = 3255;
        text1.options = platform::kMultiLine | platform::kVerticalScrollBar;
        form.Text1.Create(form.window, text1);
        platform::ControlDesign text2;
        text2.id = IDC_TEXT2;
        text2.top = 3720;
        text2.width = 2115;
        text2.height = 375;
        text2.options = platform::kMultiLine | platform::kLocked | platform::kCentred;
        form.Text2.Create(form.window, text2);

        platform::FontSpec font;
        font.name = L"IPA Pゴシック";
        font.sizePoints = 12;
        form.Text1.setFont(font);
        form.Text1.setTextColour(0x00000080);  // maroon, one of the dialog's colours
        form.Text2.setText(L"readme.txt");
    }

    // Runs the command while a second thread answers the dialog.
    void RunFontCommand(int button, const FontDialogChoice& choice = {}) {
        DialogAnswerer answer(button, [&choice](HWND dialog) { ChooseInFontDialog(dialog, choice); });
        form.mnuFont_Click();
        ASSERT_TRUE(answer.answered());
    }

    Form1 form;
};

TEST_F(FontCommandTest, OkAppliesTheChoiceToText1AndNamesItInText2) {
    FontDialogChoice choice;
    choice.face = L"IPAゴシック";
    choice.styleIndex = 3;  // bold italic
    choice.size = L"14";
    choice.colour = 0x00FF0000;  // blue
    choice.strikeout = true;
    choice.underline = true;
    RunFontCommand(IDOK, choice);

    EXPECT_EQ(form.Text2.text(), L"IPAゴシック, 14ﾎﾟｲﾝﾄ");
    EXPECT_EQ(form.Text1.fontName(), L"IPAゴシック");
    EXPECT_EQ(form.Text1.fontSize(), 14);
    EXPECT_TRUE(form.Text1.fontBold());
    EXPECT_TRUE(form.Text1.fontItalic());
    EXPECT_TRUE(form.Text1.fontStrikethrough());
    EXPECT_TRUE(form.Text1.fontUnderline());
    EXPECT_EQ(form.Text1.textColour(), 0x00FF0000u);
}

TEST_F(FontCommandTest, OkWithoutChangesGivesText1ItsOwnFontInWholePoints) {
    form.Text1.setFontSize(10.5);  // handed to the dialog as 10
    RunFontCommand(IDOK);
    EXPECT_EQ(form.Text2.text(), L"IPA Pゴシック, 10ﾎﾟｲﾝﾄ");
    EXPECT_EQ(form.Text1.fontName(), L"IPA Pゴシック");
    EXPECT_EQ(form.Text1.fontSize(), 10);
    EXPECT_FALSE(form.Text1.fontBold());
    EXPECT_FALSE(form.Text1.fontUnderline());
    EXPECT_EQ(form.Text1.textColour(), 0x00000080u);
}

TEST_F(FontCommandTest, CancelChangesNothing) {
    FontDialogChoice choice;
    choice.face = L"IPAゴシック";
    choice.size = L"20";
    RunFontCommand(IDCANCEL, choice);
    EXPECT_EQ(form.Text2.text(), L"readme.txt");
    EXPECT_EQ(form.Text1.fontName(), L"IPA Pゴシック");
    EXPECT_EQ(form.Text1.fontSize(), 12);
    EXPECT_FALSE(form.Text1.fontBold());
    EXPECT_EQ(form.Text1.textColour(), 0x00000080u);
}

}  // namespace
