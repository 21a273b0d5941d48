/*
 * Runs TextFolderLevels over made-up archives to pin down which folder levels it returns and how
 * far it searches. Each test fills a Tree, hands its Look callback to the search and compares the
 * returned relative paths, from the top level down. The depth test also reads the paths that the
 * callback recorded, which shows looks that the result alone would not.
 */
#include "viewer/rules/text_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace viewer {
namespace {

using Levels = std::vector<std::wstring>;

platform::FolderEntry File(const std::wstring& name) { return {name, false, false, false, false}; }
platform::FolderEntry Folder(const std::wstring& name, bool hidden = false, bool system = false) {
    return {name, true, hidden, system, false};
}

// An unpacked archive as a map of its levels; a level not in the map is empty. Each
// look is noted, so that a test can tell how far the search went.
struct Tree {
    Tree(std::map<std::wstring, ArchiveLevel> levelsInIt = {}) : levels(std::move(levelsInIt)) {}
    std::map<std::wstring, ArchiveLevel> levels;
    // Mutable because Look is const and the cases are const, yet each call has to record its path.
    mutable Levels looked;
    // The returned callback holds a pointer to this Tree, so the Tree has to outlive the search
    // that calls it.
    LookAtLevel Look() const {
        return [this](const std::wstring& relative) {
            looked.push_back(relative);
            const auto found = levels.find(relative);
            return found == levels.end() ? ArchiveLevel{} : found->second;
        };
    }
};

TEST(TextFolderTest, GoesDownWhileEachLevelHoldsOneFolderAndNoText) {
    struct Case {
        const char* what;
        Tree tree;
        Levels levels;
    };
    // Each tree maps a relative path to whether that level has a text and to its entries. With
    // soft alone at the top and v1 alone in soft, three levels come back; a text at the top ends
    // the search there, even with a folder beside it.
    const Case cases[] = {
        {"a flat archive with its readme", {{{L"", {true, {File(L"readme.txt"), File(L"soft.exe")}}}}}, {L""}},
        {"a text at the top beside a folder", {{{L"", {true, {File(L"a.txt"), Folder(L"soft")}}}}}, {L""}},
        {"one top folder",
         {{{L"", {false, {Folder(L"soft")}}}, {L"soft\\", {true, {File(L"readme.txt")}}}}},
         {L"", L"soft\\"}},
        {"one folder beside files that are no texts",
         {{{L"", {false, {File(L"setup.exe"), Folder(L"doc")}}}, {L"doc\\", {true, {}}}}},
         {L"", L"doc\\"}},
        {"two levels down",
         {{{L"", {false, {Folder(L"soft")}}}, {L"soft\\", {false, {Folder(L"v1")}}}, {L"soft\\v1\\", {true, {}}}}},
         {L"", L"soft\\", L"soft\\v1\\"}},
        {"two folders at the top", {{{L"", {false, {Folder(L"bin"), Folder(L"doc")}}}}}, {L""}},
        {"two folders one level down",
         {{{L"", {false, {Folder(L"soft")}}}, {L"soft\\", {false, {Folder(L"bin"), Folder(L"doc")}}}}},
         {L"", L"soft\\"}},
        {"no folder and no text", {{{L"", {false, {File(L"data.dat")}}}}}, {L""}},
        {"an empty work folder", {}, {L""}},
        {"a hidden folder beside the plain one",
         {{{L"", {false, {Folder(L"soft"), Folder(L"_meta", true)}}}, {L"soft\\", {true, {}}}}},
         {L"", L"soft\\"}},
        {"a system folder beside the plain one",
         {{{L"", {false, {Folder(L"soft"), Folder(L"sys", false, true)}}}}},
         {L"", L"soft\\"}},
        {"a hidden folder alone is not entered", {{{L"", {false, {Folder(L"_meta", true)}}}}}, {L""}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFolderLevels(c.tree.Look()), c.levels) << c.what;
}

TEST(TextFolderTest, GoesNoDeeperThanItsLimit) {
    // A chain of single folders deeper than the limit, with a text only at its end.
    Tree tree;
    std::wstring relative;
    Levels chain{L""};
    for (int depth = 0; depth < kTextFolderDepth + 2; ++depth) {
        const std::wstring name = L"d" + std::to_wstring(depth);
        // The level is stored under its own path before the path grows: the first turn puts d0
        // under the empty path, the second puts d1 under d0\.
        tree.levels[relative] = {false, {Folder(name)}};
        relative += name + L"\\";
        chain.push_back(relative);
    }
    tree.levels[relative] = {true, {}};

    const Levels levels = TextFolderLevels(tree.Look());
    ASSERT_EQ(levels.size(), static_cast<size_t>(kTextFolderDepth) + 1);
    // The chain holds kTextFolderDepth + 3 paths; the result must be its first kTextFolderDepth +
    // 1, the top level being the extra one.
    EXPECT_EQ(levels, Levels(chain.begin(), chain.begin() + kTextFolderDepth + 1));
    EXPECT_EQ(tree.looked, Levels(chain.begin(), chain.begin() + kTextFolderDepth))
        << "the deepest level is only looked at for its texts, by the caller";
}

}  // namespace
}  // namespace viewer
