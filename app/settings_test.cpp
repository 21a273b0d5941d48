// The settings file on Form1 as built from the program's resources: what IniWrite
// writes beside the program, byte for byte, and what IniRead takes from a file written
// by hand, or does without one.
#include "app/form1.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/screen.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

const wchar_t kTitleLine[] = L"【カペリ】のＩＮＩファイル゛";

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        std::filesystem::remove(path);
        form.Create();
    }
    ~SettingsTest() override { std::filesystem::remove(path); }

    std::string Bytes() const {
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    const std::wstring path = platform::ProgramFolder() + L"\\kapelu.ini";
    Form1 form;
};

std::string Cp932(const std::wstring& text) {
    std::string bytes(text.size() * 2, '\0');
    const int n = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                      static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

TEST_F(SettingsTest, IniWriteWritesThePlaceTheOptionAndText1sFontInCodePage932) {
    // Multiples of 15 twips, whole pixels at 96 dots per inch.
    form.window.setLeft(3000);
    form.window.setTop(1500);
    form.window.setWidth(12000);
    form.window.setHeight(7500);
    form.mnuOpt1.setChecked(true);
    form.Text1.setFontName(L"ＭＳ 明朝");
    form.Text1.setFontSize(12);
    form.IniWrite();
    std::string expected;
    for (const wchar_t* line : {kTitleLine, L"Opt1      =True", L"Top       =1500", L"Left      =3000",
                                L"Height    =7500", L"Width     =12000", L"FontName  =ＭＳ 明朝", L"FontSize  =12"})
        expected += Cp932(line) + "\r\n";
    EXPECT_EQ(Bytes(), expected);
}

TEST_F(SettingsTest, IniReadTakesEachLineOfTheFile) {
    platform::WriteTextFile(path,
                            {kTitleLine, L"Opt1      =True", L"Top       =1500", L"Left      =3000", L"Height    =7500",
                             L"Width     =12000", L"FontName  =ＭＳ 明朝", L"FontSize  =11.5"});
    ASSERT_FALSE(form.mnuOpt1.checked());
    form.IniRead();
    EXPECT_EQ(form.window.top(), 1500);
    EXPECT_EQ(form.window.left(), 3000);
    EXPECT_EQ(form.window.height(), 7500);
    EXPECT_EQ(form.window.width(), 12000);
    EXPECT_TRUE(form.mnuOpt1.checked());
    EXPECT_EQ(form.Text1.fontName(), L"ＭＳ 明朝");
    EXPECT_EQ(form.Text1.fontSize(), 12) << "sizes in the file are whole points";
}

TEST_F(SettingsTest, IniReadWithoutAFileCentresTheWindowOnTheScreen) {
    form.window.setLeft(0);
    form.window.setTop(0);
    form.IniRead();
    const double pixel = 1440.0 / 96;
    EXPECT_NEAR(form.window.left(), (platform::ScreenWidth() - form.window.width()) / 2, pixel);
    EXPECT_NEAR(form.window.top(), (platform::ScreenHeight() - form.window.height()) / 2, pixel);
    EXPECT_FALSE(form.mnuOpt1.checked());
    EXPECT_FALSE(std::filesystem::exists(path)) << "reading writes nothing";
}

}  // namespace
