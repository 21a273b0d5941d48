// Letter case as Windows file names ignore it.
#include "base/rules/case_fold.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace base {
namespace {

TEST(CaseFoldTest, FoldsAsWindowsNamesIgnoreCase) {
    const std::pair<const wchar_t*, const wchar_t*> same[] = {
        {L"readme.txt", L"README.TXT"},
        {L"ａｂｃｚ", L"ＡＢＣＺ"},        // full-width Latin
        {L"àéîõüÿ", L"ÀÉÎÕÜŸ"},            // Latin-1
        {L"āčďěłńőřšžź", L"ĀČĎĚŁŃŐŘŠŽŹ"},  // Latin Extended-A, in both alternations
        {L"αβγάώς", L"ΑΒΓΆΏΣ"},            // Greek, final sigma too
        {L"жёя", L"ЖЁЯ"},                  // Cyrillic
        {L"ⅰⅻ", L"ⅠⅫ"},                    // Roman numerals
        {L"ⓐⓩ", L"ⒶⓏ"},                    // circled letters
    };
    for (const auto& [lower, upper] : same) EXPECT_TRUE(same_ignoring_case(lower, upper)) << lower;
    const std::pair<const wchar_t*, const wchar_t*> different[] = {
        {L"a", L"b"},   {L"ａ", L"a"},  // full-width is not ASCII
        {L"÷", L"×"},   {L"ß", L"SS"},  // no one-to-many folding
        {L"あ", L"ア"}, {L"readme", L"readme "},
    };
    for (const auto& [a, b] : different) EXPECT_FALSE(same_ignoring_case(a, b)) << a;
    for (wchar_t c : std::wstring(L"0-9_ .~表示ソ")) EXPECT_EQ(fold_case(c), c);
}

}  // namespace
}  // namespace base
