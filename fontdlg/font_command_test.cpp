// The font command on real toolkit controls: a window with Text1 and Text2 as the
// main window has them, the real font dialog, answered by a second thread as a user would.
#include <gtest/gtest.h>

#include "fontdlg/font_command.h"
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
        window.Create(design);
        platform::ControlDesign text1;
        text1.id = 1001;
        text1.width = 3975;
        text1.height = 3255;
        text1.options = platform::kMultiLine | platform::kVerticalScrollBar;
        Text1.Create(window, text1);
        platform::ControlDesign text2;
        text2.id = 1002;
        text2.top = 3720;
        text2.width = 2115;
        text2.height = 375;
        text2.options = platform::kMultiLine | platform::kLocked | platform::kCentred;
        Text2.Create(window, text2);

        platform::FontDescription font;
        font.name = L"IPA Pゴシック";
        font.sizePoints = 12;
        Text1.setFont(font);
        Text1.setTextColour(0x00000080);  // maroon, one of the dialog's colours
        Text2.setText(L"readme.txt");
    }

    // Runs the command while a second thread answers the dialog.
    void RunFontCommand(int button, const FontDialogChoice& choice = {}) {
        DialogAnswerer answer(button, [&choice](HWND dialog) { ChooseInFontDialog(dialog, choice); });
        command.mnuFont_Click();
        ASSERT_TRUE(answer.answered());
    }

    platform::Window window;
    platform::TextBox Text1;
    platform::TextBox Text2;
    fontdlg::FontCommand command{window, Text1, Text2};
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

    EXPECT_EQ(Text2.text(), L"IPAゴシック, 14ﾎﾟｲﾝﾄ");
    EXPECT_EQ(Text1.fontName(), L"IPAゴシック");
    EXPECT_EQ(Text1.fontSize(), 14);
    EXPECT_TRUE(Text1.fontBold());
    EXPECT_TRUE(Text1.fontItalic());
    EXPECT_TRUE(Text1.fontStrikethrough());
    EXPECT_TRUE(Text1.fontUnderline());
    EXPECT_EQ(Text1.textColour(), 0x00FF0000u);
}

TEST_F(FontCommandTest, OkWithoutChangesGivesText1ItsOwnFontInWholePoints) {
    Text1.setFontSize(10.5);  // handed to the dialog as 10
    RunFontCommand(IDOK);
    EXPECT_EQ(Text2.text(), L"IPA Pゴシック, 10ﾎﾟｲﾝﾄ");
    EXPECT_EQ(Text1.fontName(), L"IPA Pゴシック");
    EXPECT_EQ(Text1.fontSize(), 10);
    EXPECT_FALSE(Text1.fontBold());
    EXPECT_FALSE(Text1.fontUnderline());
    EXPECT_EQ(Text1.textColour(), 0x00000080u);
}

TEST_F(FontCommandTest, CancelChangesNothing) {
    FontDialogChoice choice;
    choice.face = L"IPAゴシック";
    choice.size = L"20";
    RunFontCommand(IDCANCEL, choice);
    EXPECT_EQ(Text2.text(), L"readme.txt");
    EXPECT_EQ(Text1.fontName(), L"IPA Pゴシック");
    EXPECT_EQ(Text1.fontSize(), 12);
    EXPECT_FALSE(Text1.fontBold());
    EXPECT_EQ(Text1.textColour(), 0x00000080u);
}

}  // namespace
