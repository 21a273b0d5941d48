// The rule that keeps entries of one name apart: letter case as Windows folds
// it (base/rules/case_fold.h), numbered names, files against folders, what the disk already holds, and
// its cost (one look at the disk per entry, a few bytes per name, however many
// entries share a name).
#include "archiver/core/key_table.h"
#include "archiver/core/path_key.h"
#include "archiver/core/written_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lzh {
namespace {

TEST(PathKeyTest, OneKeyForNamesWindowsTakesForOne) {
    EXPECT_EQ(key_of({L"Docs", L"ReadMe.TXT"}).value(), key_of({L"docs", L"readme.txt"}).value());
    EXPECT_EQ(PathKey().then(L"a").then(L"b").value(), key_of({L"a", L"b"}).value());
    // Where the separators fall counts.
    EXPECT_NE(key_of({L"ab", L"c"}).value(), key_of({L"a", L"bc"}).value());
    EXPECT_NE(key_of({L"abc"}).value(), key_of({L"ab", L"c"}).value());
    EXPECT_NE(key_of({L"a"}).value(), key_of({L"a", L"a"}).value());
    EXPECT_NE(key_of({}).value(), 0u);
}

TEST(KeyTableTest, FindsWhatItHoldsAndNothingElse) {
    KeyTable<uint32_t> table;
    EXPECT_EQ(table.find(42), nullptr);
    constexpr uint32_t kKeys = 100000;
    for (uint32_t i = 0; i < kKeys; ++i) table.set(key_of({std::to_wstring(i)}).value(), i);
    table.set(key_of({L"7"}).value(), 70);  // a new value, not a second key
    EXPECT_EQ(table.size(), kKeys);
    for (uint32_t i = 0; i < kKeys; ++i) {
        const uint32_t* value = table.find(key_of({std::to_wstring(i)}).value());
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i == 7 ? 70u : i);
    }
    for (uint32_t i = kKeys; i < kKeys + 1000; ++i)
        EXPECT_EQ(table.find(key_of({std::to_wstring(i)}).value()), nullptr) << i;
    // 12 bytes a slot, at least 3/8 of them used: at most 32 bytes a key.
    EXPECT_LE(table.bytes(), kKeys * 32);
}

TEST(NumberedNameTest, PutsTheNumberBeforeTheExtension) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"same.txt", L"same (2).txt"}, {L"README", L"README (2)"},     {L"archive.tar.gz", L"archive.tar (2).gz"},
        {L".profile", L".profile (2)"}, {L"表示.TXT", L"表示 (2).TXT"},
    };
    for (const auto& [name, numbered] : cases) EXPECT_EQ(numbered_name(name, 2), numbered);
    EXPECT_EQ(numbered_name(L"a.b", 100000), L"a (100000).b");
}

// A disk that holds what a test puts there, by exact path, and counts the looks.
class FakeDisk : public FileTree {
public:
    std::map<std::wstring, NodeKind> nodes;
    int looks = 0;

    std::unique_ptr<OutputFile> create_file(const PathComponents&, std::wstring&) override { return nullptr; }
    bool make_folder(const PathComponents&, std::wstring&) override { return false; }
    NodeKind kind_of(const PathComponents& path) override {
        ++looks;
        const auto at = nodes.find(joined(path));
        return at == nodes.end() ? NodeKind::missing : at->second;
    }
    static std::wstring joined(const PathComponents& path) {
        std::wstring out;
        for (const std::wstring& c : path) out += (out.empty() ? L"" : L"/") + c;
        return out;
    }
};

PathComponents split(const std::wstring& path) {
    PathComponents out(1);
    for (wchar_t c : path) {
        if (c == L'/')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// One extraction: entries in order, each a file or a folder (a trailing '/'),
// written unless it is to fail ('!' in front), and where each one goes.
struct Step {
    const wchar_t* entry;
    const wchar_t* placed;
};
struct PlacementCase {
    const char* name;  // the test's name
    std::vector<std::pair<std::wstring, NodeKind>> on_disk;
    std::vector<Step> steps;
};

const PlacementCase kPlacements[] = {
    {"OneNameThrice", {}, {{L"same.txt", L"same.txt"}, {L"same.txt", L"same (2).txt"}, {L"same.txt", L"same (3).txt"}}},
    {"LetterCaseIgnored",
     {},
     {{L"Readme.txt", L"Readme.txt"},
      {L"README.TXT", L"README (2).TXT"},
      {L"readme.txt", L"readme (3).txt"},
      {L"ｆｕｌｌ", L"ｆｕｌｌ"},
      {L"ＦＵＬＬ", L"ＦＵＬＬ (2)"}}},
    {"ANumberedNameTheArchiveHoldsToo",
     {},
     {{L"n.txt", L"n.txt"}, {L"n.txt", L"n (2).txt"}, {L"n (2).txt", L"n (2) (2).txt"}, {L"n.txt", L"n (3).txt"}}},
    {"FoldersAreSharedWhateverTheirCase",
     {},
     {{L"Dir/a.txt", L"Dir/a.txt"}, {L"dir/b.txt", L"dir/b.txt"}, {L"DIR/", L"DIR"}, {L"dir/A.TXT", L"dir/A (2).TXT"}}},
    {"AFileNamedLikeAnEarlierFolder",
     {},
     {{L"docs/a.txt", L"docs/a.txt"},
      {L"docs", L"docs (2)"},
      {L"sub/deep/x", L"sub/deep/x"},
      {L"SUB/DEEP", L"SUB/DEEP (2)"},
      {L"sub", L"sub (2)"}}},
    {"AFolderNamedLikeAnEarlierFileAndEveryEntryOfIt",
     {},
     {{L"notes", L"notes"},
      {L"notes/a.txt", L"notes (2)/a.txt"},
      {L"Notes/b.txt", L"Notes (2)/b.txt"},
      {L"notes/", L"notes (2)"},
      {L"notes (2)", L"notes (2) (2)"}}},
    {"FilesOnDiskAreOverwrittenUnderTheirNameOrANumber",
     {{L"old.txt", NodeKind::file}, {L"q (2).txt", NodeKind::file}},
     {{L"old.txt", L"old.txt"}, {L"q.txt", L"q.txt"}, {L"q.txt", L"q (2).txt"}}},
    {"NoFileReplacesAFolderALinkOrAShortNameOnDisk",
     {{L"busy", NodeKind::folder}, {L"r (2).txt", NodeKind::folder}, {L"LONGFI~1.TXT", NodeKind::other}},
     {{L"busy", L"busy (2)"}, {L"r.txt", L"r.txt"}, {L"r.txt", L"r (3).txt"}, {L"LONGFI~1.TXT", L"LONGFI~1 (2).TXT"}}},
    {"AFoldersNewNameAvoidsAFileOrALinkOnDisk",
     {{L"f (2)", NodeKind::file}, {L"f (3)", NodeKind::other}},
     {{L"f", L"f"}, {L"f/x", L"f (4)/x"}, {L"f/y", L"f (4)/y"}}},
    {"AFailedEntryTakesNoName",
     {},
     {{L"s.txt", L"s.txt"},
      {L"!s.txt", L"s (2).txt"},
      {L"s.txt", L"s (2).txt"},
      {L"!t.txt", L"t.txt"},
      {L"t.txt", L"t.txt"}}},
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, KeepsEveryEntryApart) {
    FakeDisk disk;
    for (const auto& [path, kind] : GetParam().on_disk) disk.nodes[path] = kind;
    WrittenNames names(&disk);
    for (const Step& step : GetParam().steps) {
        std::wstring entry = step.entry;
        const bool fails = entry[0] == L'!';
        if (fails) entry.erase(0, 1);
        const bool folder = entry.back() == L'/';
        if (folder) entry.pop_back();
        // Asked first, so that anything it remembered would show in the placing.
        const bool free = names.free_as_is(split(entry), folder);
        const PathComponents placed = folder ? names.place_folder(split(entry)) : names.place_file(split(entry));
        EXPECT_EQ(FakeDisk::joined(placed), step.placed) << "entry " << testing::PrintToString(step.entry);
        EXPECT_EQ(free, FakeDisk::joined(placed) == entry) << "entry " << testing::PrintToString(step.entry);
        if (fails) continue;
        folder ? names.made_folder(placed) : names.wrote_file(placed);
        for (size_t i = 1; i <= placed.size(); ++i) {
            const PathComponents part(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(i));
            disk.nodes[FakeDisk::joined(part)] = i < placed.size() || folder ? NodeKind::folder : NodeKind::file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& p) { return std::string(p.param.name); });

// 100,000 entries of one name: each looks at the disk once, never at every
// earlier number, and the names cost a few bytes each.
TEST(PlacementCostTest, ManyEntriesOfOneNameCostOneLookEach) {
    FakeDisk disk;
    WrittenNames names(&disk);
    constexpr int kEntries = 100000;
    for (int i = 0; i < kEntries; ++i) {
        const PathComponents placed = names.place_file({L"same.txt"});
        if (i == 0) {
            ASSERT_EQ(placed, PathComponents{L"same.txt"});
        } else if (i == kEntries - 1) {
            ASSERT_EQ(placed, PathComponents{L"same (100000).txt"});
        }
        names.wrote_file(placed);
    }
    EXPECT_LE(disk.looks, kEntries);
    EXPECT_LE(names.bytes(), static_cast<size_t>(kEntries) * 24 + 4096);
}

}  // namespace
}  // namespace lzh
