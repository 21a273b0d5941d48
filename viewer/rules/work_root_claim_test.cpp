/*
 * Checks the path builders by exact strings, then drives WorkRootClaim through openings, clearings
 * and changes of root, comparing what it would delete along the way. The claim works on strings
 * alone, so these tests touch no real folder.
 */
#include "viewer/rules/work_root_claim.h"

#include <gtest/gtest.h>

namespace {

using viewer::WorkRootClaim;
using Paths = std::vector<std::wstring>;

TEST(WorkRootMark, LiesInTheWorkRoot) {
    EXPECT_EQ(viewer::WorkRootMarkPath(L"C:\\tempa"), L"C:\\tempa\\kapelu-work-root.txt");
    EXPECT_EQ(viewer::WorkRootMarkPath(L"C:\\tempa\\"), L"C:\\tempa\\kapelu-work-root.txt")
        << "the start-up test's path";
    EXPECT_EQ(viewer::WorkRootMarkPath(L"\\\\server\\share\\tempa"), L"\\\\server\\share\\tempa\\kapelu-work-root.txt");
}

TEST(WorkFolderCandidate, TheWorkFolderFirstThenNumberedNamesBesideIt) {
    EXPECT_EQ(viewer::WorkFolderCandidate(L"C:\\tempa", L"sample", 1), L"C:\\tempa\\sample");
    EXPECT_EQ(viewer::WorkFolderCandidate(L"C:\\tempa", L"sample", 2), L"C:\\tempa\\sample_2");
    EXPECT_EQ(viewer::WorkFolderCandidate(L"C:\\tempa", L"sample", 17), L"C:\\tempa\\sample_17");
    EXPECT_EQ(viewer::WorkFolderCandidate(L"D:\\tempa", L"表示", 3), L"D:\\tempa\\表示_3");
    // The suffix is added whatever the base name ends in, so _ gives __2.
    EXPECT_EQ(viewer::WorkFolderCandidate(L"C:\\tempa", L"_", 2), L"C:\\tempa\\__2");
}

TEST(WorkRootClaim, NothingIsDeletedBeforeAWorkRootIsTaken) {
    WorkRootClaim claim;
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{});
    EXPECT_EQ(claim.ToDelete(L""), Paths{});
    EXPECT_FALSE(claim.MayRemove(L"C:\\tempa"));
    // An empty path equals the untaken root, so only the unset own flag makes this false.
    EXPECT_FALSE(claim.MayRemove(L""));
}

TEST(WorkRootClaim, TheProgramsOwnWorkRootIsDeletedWhole) {
    WorkRootClaim claim;
    claim.Take(L"C:\\tempa", true);
    EXPECT_TRUE(claim.Own());
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{L"C:\\tempa"});
    EXPECT_TRUE(claim.MayRemove(L"C:\\tempa"));
    EXPECT_EQ(claim.ToDelete(L"D:\\tempa"), Paths{}) << "another drive's is not claimed";
    EXPECT_FALSE(claim.MayRemove(L"D:\\tempa"));
    // Cleared empties only the list of made folders; the root and the own flag stay, so the whole
    // root is returned again.
    claim.Cleared();
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{L"C:\\tempa"}) << "made again by the next opening";
}

TEST(WorkRootClaim, InTheUsersTempaOnlyTheFoldersTheProgramMadeAreDeleted) {
    WorkRootClaim claim;
    claim.Take(L"C:\\tempa", false);
    EXPECT_FALSE(claim.Own());
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{}) << "nothing made yet";
    claim.Made(L"C:\\tempa\\a");
    claim.Made(L"C:\\tempa\\b_2");
    // A repeated Made adds nothing, so the list below holds this folder once, in the order of the
    // first calls.
    claim.Made(L"C:\\tempa\\a");
    EXPECT_TRUE(claim.MadeHere(L"C:\\tempa\\a"));
    EXPECT_FALSE(claim.MadeHere(L"C:\\tempa\\b"));
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), (Paths{L"C:\\tempa\\a", L"C:\\tempa\\b_2"}));
    EXPECT_FALSE(claim.MayRemove(L"C:\\tempa")) << "the user's \\tempa stays, even empty";

    claim.Release(L"C:\\tempa\\a");  // moved to the desktop
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{L"C:\\tempa\\b_2"});
    // Taking the same root again keeps b_2 in the list; a reset here would leave that folder
    // behind on disk.
    claim.Take(L"C:\\tempa", false);  // the next opening, same root
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{L"C:\\tempa\\b_2"});
    claim.Cleared();
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{});
}

TEST(WorkRootClaim, AnotherWorkRootStartsAFreshClaim) {
    WorkRootClaim claim;
    claim.Take(L"C:\\tempa", false);
    claim.Made(L"C:\\tempa\\a");
    claim.Take(L"D:\\tempa", false);
    EXPECT_EQ(claim.ToDelete(L"D:\\tempa"), Paths{});
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{});
    // The move to D: has already dropped the made folder from the list; own is now true, so the
    // root itself is returned instead of single folders.
    claim.Take(L"C:\\tempa", true);
    EXPECT_EQ(claim.ToDelete(L"C:\\tempa"), Paths{L"C:\\tempa"});
}

}  // namespace
