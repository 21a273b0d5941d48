#include "texts/rules/program_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FillCase {
    std::wstring_view text;
    std::vector<std::wstring> parts;
    std::wstring filled;
};

TEST(Fill, PutsEachPartWhereItsMarkIs) {
    const FillCase cases[] = {
        {L"%1, %2ﾎﾟｲﾝﾄ", {L"ＭＳ 明朝", L"12"}, L"ＭＳ 明朝, 12ﾎﾟｲﾝﾄ"},
        {L"%2 before %1", {L"one", L"two"}, L"two before one"},
        {L"%1\\tempaフォルダを", {L"C:"}, L"C:\\tempaフォルダを"},
        // A part is put in as it is, even one that holds a mark.
        {L"[%1]", {L"100%1 and %2"}, L"[100%1 and %2]"},
        // Marks without parts and lone percent signs stay.
        {L"%1 of %2", {L"x"}, L"x of %2"},
        {L"50% off%", {L"x"}, L"50% off%"},
        {L"%0 %a", {L"x"}, L"%0 %a"},
        {L"", {L"x"}, L""},
    };
    for (const FillCase& c : cases) {
        const std::wstring filled = texts::Fill(c.text, c.parts);
        EXPECT_EQ(filled, c.filled) << testing::PrintToString(std::wstring(c.text));
    }
}

}  // namespace
