#include "viewer/rules/document_paths.h"

#include <gtest/gtest.h>

namespace {

// The help file's path and the readme's in a folder below a drive are checked where
// the shell opens them (tests/e2e/help_e2e_test.cpp, and readme_e2e_test.cpp for a help
// file in an archive's one top folder). A program at a drive's root is not seen there:
// its folder already ends in the backslash.
TEST(DocumentPaths, AtADrivesRootTheReadmeHasOneBackslash) {
    EXPECT_EQ(viewer::ProgramReadmePath(L"D:\\"), L"D:\\readme.txt");
}

}  // namespace
