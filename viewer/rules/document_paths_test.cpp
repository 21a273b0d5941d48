#include "viewer/rules/document_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentPaths, HelpFileInTheWorkFolder) {
    EXPECT_EQ(viewer::HelpFilePath(L"C:\\tempa\\sample", L"SAMPLE.HLP"), L"C:\\tempa\\sample\\SAMPLE.HLP");
    EXPECT_EQ(viewer::HelpFilePath(L"C:\\tempa\\soft", L"soft\\soft.hlp"), L"C:\\tempa\\soft\\soft\\soft.hlp");
}

TEST(DocumentPaths, ReadmeBesideTheProgramWithOneBackslash) {
    const struct {
        const wchar_t *folder, *expected;
    } cases[] = {
        {L"C:\\Program Files\\kapelu", L"C:\\Program Files\\kapelu\\readme.txt"},
        {L"D:\\", L"D:\\readme.txt"},
        {L"\\\\server\\share\\表", L"\\\\server\\share\\表\\readme.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(viewer::ProgramReadmePath(c.folder), c.expected) << c.folder;
}

}  // namespace
