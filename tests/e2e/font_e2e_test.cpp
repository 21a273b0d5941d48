// The font command seen from outside: the real kapelu.exe, its font dialog answered
// as a user would, Text2 read back, and the settings file that keeps the font of
// Text1 for the next start.
#include "app/resource_ids.h"
#include "fontdlg/testing/dialog_answerer.h"
#include "fontdlg/testing/font_dialog_choice.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

using fontdlg::testing::ChooseInFontDialog;
using fontdlg::testing::DialogAnswerer;
using fontdlg::testing::FontDialogChoice;

std::string ToCp932(const std::wstring& text) {
    const int n = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

// Runs the font command while a second thread answers its dialog.
void RunFontCommand(App& app, int button, const FontDialogChoice& choice = {}) {
    DialogAnswerer answer(
        button, [&choice](HWND dialog) { ChooseInFontDialog(dialog, choice); }, app.ProcessId(), app.window());
    app.Menu(IDM_FONT);
    ASSERT_TRUE(answer.answered()) << "no font dialog showed";
}

class FontCommandE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        InstallProgram(false);
    }
    std::wstring SettingsFile() const { return InstalledProgramFolder() + L"\\kapelu.ini"; }
};

TEST_F(FontCommandE2eTest, ChosenFontIsShownAndKeptForTheNextStart) {
    {
        App app;
        ASSERT_NE(app.WaitForWindow(), nullptr);
        FontDialogChoice choice;
        choice.face = L"IPAゴシック";
        choice.size = L"14";
        RunFontCommand(app, IDOK, choice);
        EXPECT_EQ(app.Text(IDC_TEXT2), L"IPAゴシック, 14ﾎﾟｲﾝﾄ");

        // A cancel, after other choices in the dialog, changes nothing.
        FontDialogChoice other;
        other.face = L"IPA明朝";
        other.size = L"20";
        RunFontCommand(app, IDCANCEL, other);
        EXPECT_EQ(app.Text(IDC_TEXT2), L"IPAゴシック, 14ﾎﾟｲﾝﾄ");

        // The dialog starts from Text1's font: OK without a change names it again.
        RunFontCommand(app, IDOK);
        EXPECT_EQ(app.Text(IDC_TEXT2), L"IPAゴシック, 14ﾎﾟｲﾝﾄ");
        ASSERT_TRUE(app.Close());
    }

    const std::string settings = ReadFileBytes(SettingsFile());
    EXPECT_NE(settings.find(ToCp932(L"FontName  =IPAゴシック\r\n")), std::string::npos) << settings;
    EXPECT_NE(settings.find("FontSize  =14\r\n"), std::string::npos) << settings;

    // The next start gives Text1 that font again, as its next font dialog shows.
    App again;
    ASSERT_NE(again.WaitForWindow(), nullptr);
    EXPECT_EQ(again.Text(IDC_TEXT2), L"");
    RunFontCommand(again, IDOK);
    EXPECT_EQ(again.Text(IDC_TEXT2), L"IPAゴシック, 14ﾎﾟｲﾝﾄ");
    EXPECT_TRUE(again.Close());
}

}  // namespace
}  // namespace e2e
