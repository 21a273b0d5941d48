#include "app/rules/settings_lines.h"

#include <gtest/gtest.h>

namespace app {
namespace {

std::vector<std::wstring> WithTitle(std::vector<std::wstring> lines) {
    lines.insert(lines.begin(), L"【カペリ】のＩＮＩファイル゛");
    return lines;
}

TEST(SettingsFileLines, EightLinesInTheirOrder) {
    WindowSettings settings;
    settings.top = 1500;
    settings.left = -180;
    settings.height = 5000;
    settings.width = 8000;
    settings.openAfterCopy = true;
    settings.fontName = L"ＭＳ ゴシック";
    settings.fontSize = 10.5f;
    const std::vector<std::wstring> expected = {
        L"【カペリ】のＩＮＩファイル゛",
        L"Opt1      =True",
        L"Top       =1500",
        L"Left      =-180",
        L"Height    =5000",
        L"Width     =8000",
        L"FontName  =ＭＳ ゴシック",
        L"FontSize  =10.5",
    };
    EXPECT_EQ(SettingsFileLines(settings, L"."), expected);

    settings.openAfterCopy = false;
    settings.fontName = L"";
    EXPECT_EQ(SettingsFileLines(settings, L".")[1], L"Opt1      =False");
    EXPECT_EQ(SettingsFileLines(settings, L".")[6], L"FontName  =");
}

TEST(ReadSettingsLines, WrittenLinesReadBack) {
    WindowSettings settings{1234.4f, -180, 6000.5f, 9000, true, L" Courier New ", 11.5f};
    const SettingsFromFile read = ReadSettingsLines(SettingsFileLines(settings, L"."), L".");
    EXPECT_EQ(read.top, 1234);
    EXPECT_EQ(read.left, -180);
    EXPECT_EQ(read.height, 6000);  // 6000.5 goes to the even neighbour
    EXPECT_EQ(read.width, 9000);
    EXPECT_TRUE(read.checkOpenAfterCopy);
    EXPECT_EQ(read.fontName, L" Courier New ");  // blanks included
    EXPECT_EQ(read.fontSize, 12);
}

TEST(ReadSettingsLines, EmptyFileAsksNothing) {
    const SettingsFromFile read = ReadSettingsLines({}, L".");
    EXPECT_FALSE(read.top || read.left || read.height || read.width || read.fontSize || read.fontName);
    EXPECT_FALSE(read.checkOpenAfterCopy);
}

TEST(ReadSettingsLines, IgnoresLinesThatMatchNoKey) {
    const SettingsFromFile read = ReadSettingsLines(WithTitle({
                                                        L"",
                                                        L"[Top       =100]",
                                                        L"[Settings]",
                                                        L"top       =100",  // letter case counts
                                                        L"TOP       =100",
                                                        L"Top=100",  // a key without its blanks
                                                        L"Top =100",
                                                        L"Left=100",
                                                        L"FontName=Arial",
                                                        L"Opt1=True",
                                                        L" Top       =100",  // the key must start the line
                                                        L"Top",              // shorter than a key
                                                        L"Width     :100",
                                                    }),
                                                    L".");
    EXPECT_FALSE(read.top || read.left || read.height || read.width || read.fontSize || read.fontName);
    EXPECT_FALSE(read.checkOpenAfterCopy);
}

TEST(ReadSettingsLines, OptionLineChecksOnlyWhenItEndsInTrue) {
    const struct {
        std::vector<std::wstring> lines;
        bool checked;
    } cases[] = {
        {{L"Opt1      =True"}, true},
        {{L"Opt1      =False"}, false},
        {{L"Opt1      =true"}, false},
        {{L"Opt1      =True "}, false},
        {{L"Opt1      ="}, false},
        {{L"Opt1      =NotTrue"}, true},                    // any option line that ends in "True"
        {{L"Opt1      =True", L"Opt1      =False"}, true},  // a later line cannot clear it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadSettingsLines(c.lines, L".").checkOpenAfterCopy, c.checked) << testing::PrintToString(c.lines);
    }
}

TEST(ReadSettingsLines, LaterValidLineWinsAndUnusableValuesKeepWhatWasThere) {
    const SettingsFromFile read = ReadSettingsLines(
        {
            L"Top       =100",
            L"Top       =200",
            L"Left      =300",
            L"Left      =",  // empty
            L"Height    =6000",
            L"Height    =tall",  // no number
            L"Width     =9000",
            L"Width     =40000",  // out of range
            L"FontSize  =10.5",
            L"FontName  =ＭＳ 明朝",
            L"FontName  =Arial",
        },
        L".");
    EXPECT_EQ(read.top, 200);
    EXPECT_EQ(read.left, 300);
    EXPECT_EQ(read.height, 6000);
    EXPECT_EQ(read.width, 9000);
    EXPECT_EQ(read.fontSize, 10);
    EXPECT_EQ(read.fontName, L"Arial");
}

TEST(ReadSettingsLines, UnusableValueAloneLeavesTheSettingUnasked) {
    const SettingsFromFile read = ReadSettingsLines({L"Top       =", L"FontSize  =-40000", L"FontName  ="}, L".");
    EXPECT_FALSE(read.top);
    EXPECT_FALSE(read.fontSize);
    EXPECT_EQ(read.fontName, L"");  // an empty name is still a name
}

}  // namespace
}  // namespace app
