// The hand-made archives of fixtures/handmade (made by make_handmade.py), each
// with the outcome it must have: the result of the run and exactly the files it
// leaves below the destination, nothing anywhere else.
#include "test_support.h"

#include "archiver/core/display_name.h"
#include "archiver/core/text.h"
#include "archiver/tools/big_archives.h"
#include "archiver/tools/same_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace lzh::test {
namespace {

using Files = std::map<std::string, std::string>;

struct ArchiveCase {
    const char* archive;
    ResultCode result;
    Files files;
};

const ArchiveCase kArchives[] = {
    // Header levels and their names.
    {"level0_paths.lzh", ResultCode::ok, {{"dir/sub/a.txt", "A\n"}, {"unix/b.txt", "B\n"}}},
    {"level1_folder.lzh", ResultCode::ok, {{"one/two/c.txt", "C\n"}}},
    {"level2_sjis_5c.lzh", ResultCode::ok, {{"ソフト/表示.txt", "D\n"}}},
    {"level2_utf16.lzh", ResultCode::ok, {{"フォルダ/下/名前😀.txt", "E\n"}}},
    {"level2_windows_time.lzh", ResultCode::ok, {{"t.txt", "T\n"}}},
    {"level2_256.lzh", ResultCode::ok, {{std::string(222, 'x'), "P\n"}}},
    {"level2_256_unpadded.lzh", ResultCode::ok, {{std::string(222, 'y'), "Q\n"}}},
    {"level3.lzh", ResultCode::ok, {{"l3/three.txt", "L3\n"}}},
    {"sfx.exe", ResultCode::ok, {{"inside.txt", "hello, world\n"}, {"second.txt", "2\n"}}},
    {"empty_archive.lzh", ResultCode::ok, {}},
    {"not_archive.txt", ResultCode::not_an_archive, {}},
    // Hostile names land below the destination, made safe.
    {"traversal.lzh",
     ResultCode::ok,
     {{"evil0.txt", "0\n"},
      {"evil1.txt", "1\n"},
      {"abs/evil2.txt", "2\n"},
      {"evil3.txt", "3\n"},
      {"server/share/evil4.txt", "4\n"},
      {"b/evil5.txt", "5\n"},
      {"evil6.txt", "6\n"}}},
    {"devices.lzh",
     ResultCode::ok,
     {{"_CON", "CON\n"},
      {"_aux.txt", "aux.txt\n"},
      {"_NUL.tar.gz", "NUL.tar.gz\n"},
      {"_com1", "com1\n"},
      {"_LPT9.log", "LPT9.log\n"},
      {"_con .txt", "con .txt\n"},
      {"ab_stream.txt", "ab:stream.txt\n"},
      {"q______.txt", "q?<>|*\".txt\n"},
      {"trail", "trail. . \n"}}},
    {"control_chars.lzh", ResultCode::entries_failed, {{"fine.txt", "F\n"}}},
    {"refused.lzh", ResultCode::entries_failed, {{"ok.txt", "ok\n"}}},
    // Links are never made, and nothing is written where they would lead.
    {"links.lzh", ResultCode::entries_failed, {}},
    // Damage fails the entry (its partial file removed) or, for a header, the rest.
    {"bad_crc.lzh", ResultCode::entries_failed, {{"good1.txt", "1\n"}, {"good2.txt", "3\n"}}},
    {"truncated.lzh", ResultCode::broken_archive, {{"first.txt", "F\n"}}},
    {"lying_original_size.lzh", ResultCode::entries_failed, {{"after.txt", "A\n"}}},
    {"lying_packed_size.lzh", ResultCode::broken_archive, {{"ok.txt", "ok\n"}}},
    {"lying_ext_size.lzh", ResultCode::broken_archive, {{"ok.txt", "ok\n"}}},
    {"wrapping_packed_size.lzh", ResultCode::broken_archive, {{"ok.txt", "ok\n"}}},
    {"bad_checksum.lzh", ResultCode::broken_archive, {{"ok.txt", "ok\n"}}},
    {"first_header_broken.lzh", ResultCode::broken_archive, {}},
    {"bad_header_crc.lzh", ResultCode::broken_archive, {{"ok.txt", "ok\n"}}},
    {"mislabelled_method.lzh", ResultCode::entries_failed, {}},
    {"unknown_method.lzh", ResultCode::entries_failed, {{"one.txt", "1\n"}, {"two.txt", "2\n"}}},
    {"pt_oversubscribed.lzh", ResultCode::entries_failed, {{"first.txt", "F\n"}}},
    {"c_oversubscribed.lzh", ResultCode::entries_failed, {{"last.txt", "L\n"}}},
    // Names that become one on Windows are kept apart, whatever the disk's case rule.
    {"same_names.lzh",
     ResultCode::ok,
     {{"same.txt", "1\n"},
      {"same (2).txt", "2\n"},
      {"same (3).txt", "3\n"},
      {"same (2) (2).txt", "4\n"},
      {"Readme.txt", "first readme\n"},
      {"README (2).TXT", "second readme\n"},
      {"ｆｕｌｌ.txt", "narrow\n"},
      {"ＦＵＬＬ (2).TXT", "wide\n"},
      {"docs/a.txt", "A\n"},
      {"DOCS (2)", "file\n"},
      {"Docs/b.txt", "B\n"},  // one folder with docs/ where case is ignored
      {"notes", "file\n"},
      {"notes (2)/c.txt", "C\n"}}},
    {"same_name_fails.lzh", ResultCode::entries_failed, {{"again.txt", "good\n"}}},
};

void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.archive; }

class HandmadeArchiveTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(HandmadeArchiveTest, ExtractsExactlyItsFiles) {
    const ArchiveCase& c = GetParam();
    TempDir temp;
    const fs::path destination = temp.path() / "dest";
    const RunOutcome x = run(Mode::extract, fixture(std::string("handmade/") + c.archive), destination);
    EXPECT_EQ(x.result, c.result) << to_utf8(x.report);
    EXPECT_EQ(files_below(destination), c.files) << to_utf8(x.report);
    // Nothing beside the destination.
    EXPECT_EQ(files_below(temp.path()).size(), c.files.size());
    for (const auto& entry : fs::directory_iterator(temp.path())) EXPECT_EQ(entry.path().filename(), "dest");
}

TEST_P(HandmadeArchiveTest, TestModeAgreesAndWritesNothing) {
    const ArchiveCase& c = GetParam();
    TempDir temp;
    const fs::path cwd = fs::current_path();
    fs::current_path(temp.path());
    const RunOutcome t = run(Mode::test, fixture(std::string("handmade/") + c.archive));
    fs::current_path(cwd);
    EXPECT_EQ(t.result, c.result) << to_utf8(t.report);
    EXPECT_TRUE(files_below(temp.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Table, HandmadeArchiveTest, ::testing::ValuesIn(kArchives), kArchiveRowName);

TEST(ExtractTest, FlatModeDropsFolders) {
    TempDir temp;
    const RunOutcome e = run(Mode::extract_flat, fixture("handmade/level0_paths.lzh"), temp.path());
    EXPECT_EQ(e.result, ResultCode::ok);
    EXPECT_EQ(files_below(temp.path()), (Files{{"a.txt", "A\n"}, {"b.txt", "B\n"}}));
}

TEST(ExtractTest, OverwritesFilesAlreadyThere) {
    TempDir temp;
    fs::create_directories(temp.path() / "one/two");
    { std::ofstream(temp.path() / "one/two/c.txt") << "an older and much longer content\n"; }
    fs::permissions(temp.path() / "one/two/c.txt", fs::perms::owner_read);  // read-only is replaced too
    EXPECT_EQ(run(Mode::extract, fixture("handmade/level1_folder.lzh"), temp.path()).result, ResultCode::ok);
    EXPECT_EQ(read_file(temp.path() / "one/two/c.txt"), "C\n");
}

const ArchiveCase& archive_case(const std::string& archive) {
    for (const ArchiveCase& c : kArchives)
        if (archive == c.archive) return c;
    throw std::invalid_argument(archive);
}

// Each kind of failure of an entry whose file is already there, read-only: the
// old file stays byte for byte with its mode, and no temporary file is left.
struct FailingEntry {
    const char* archive;
    const char* entry;
    const char* reason;
};
const FailingEntry kFailingEntries[] = {
    {"bad_crc.lzh", "bad.txt", "CRC error"},
    {"pt_oversubscribed.lzh", "huff.bin", "corrupt data"},
    {"lying_original_size.lzh", "liar.txt", "data cut short"},
};

TEST(SafeOverwriteTest, AFailedEntryLeavesTheFileItWouldReplaceAsItWas) {
    const std::string old_content = "the user's own file, older and much longer than the entry\n";
    const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read;
    for (const FailingEntry& f : kFailingEntries) {
        SCOPED_TRACE(f.archive);
        TempDir temp;
        const fs::path old_file = temp.path() / f.entry;
        { std::ofstream(old_file) << old_content; }
        fs::permissions(old_file, read_only);
        const RunOutcome x = run(Mode::extract, fixture(std::string("handmade/") + f.archive), temp.path());
        EXPECT_EQ(x.result, ResultCode::entries_failed);
        EXPECT_NE(x.report.find(from_utf8(std::string(f.reason) + ": " + f.entry)), std::wstring::npos)
            << to_utf8(x.report);
        Files expected = archive_case(f.archive).files;
        expected[f.entry] = old_content;
        EXPECT_EQ(files_below(temp.path()), expected);
        EXPECT_EQ(fs::status(old_file).permissions() & fs::perms::all, read_only);
    }
}

// A user's file beside the destination, which links in the destination lead to.
class LinkedOutsideTest : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(outside_) << "outside\n"; }
    TempDir temp_;
    const fs::path outside_ = temp_.path() / "outside.txt", destination_ = temp_.path() / "dest";
};

// Rename replaces the name: the file that a hard link shares with a place
// outside the destination keeps its bytes, whether the entry succeeds or fails.
TEST_F(LinkedOutsideTest, AHardLinkIsReplacedNotWrittenThrough) {
    fs::create_directories(destination_ / "one/two");
    fs::create_hard_link(outside_, destination_ / "one/two/c.txt");
    fs::create_hard_link(outside_, destination_ / "bad.txt");
    EXPECT_EQ(run(Mode::extract, fixture("handmade/level1_folder.lzh"), destination_).result, ResultCode::ok);
    EXPECT_EQ(run(Mode::extract, fixture("handmade/bad_crc.lzh"), destination_).result, ResultCode::entries_failed);
    EXPECT_EQ(read_file(outside_), "outside\n");
    EXPECT_EQ(fs::hard_link_count(outside_), 2u);  // itself and the failed entry's bad.txt
    EXPECT_EQ(files_below(destination_),
              (Files{{"one/two/c.txt", "C\n"}, {"bad.txt", "outside\n"}, {"good1.txt", "1\n"}, {"good2.txt", "3\n"}}));
}

// A link is no file to write over, nor to write through: the entry is kept
// beside it.
TEST_F(LinkedOutsideTest, ALinkToAFileIsNeitherReplacedNorFollowed) {
    fs::create_directories(destination_ / "l3");
    fs::create_symlink(outside_, destination_ / "l3/three.txt");
    const RunOutcome x = run(Mode::extract, fixture("handmade/level3.lzh"), destination_);
    EXPECT_EQ(x.result, ResultCode::ok);
    EXPECT_NE(x.report.find(L"kept apart: l3/three.txt -> l3/three (2).txt"), std::wstring::npos) << to_utf8(x.report);
    EXPECT_EQ(read_file(outside_), "outside\n");
    EXPECT_EQ(files_below(destination_), (Files{{"l3/three.txt", "<link>"}, {"l3/three (2).txt", "L3\n"}}));
}

// Thousands of entries of one name, made here rather than kept: every one is
// kept, in order, under its own number (bench/same_names.sh times 100,000).
TEST(SameNameTest, EveryEntryOfOneNameIsKept) {
    constexpr unsigned kEntries = 3000;
    TempDir temp;
    const std::vector<uint8_t> archive = tools::same_name_archive("same.txt", kEntries);
    std::ofstream(temp.path() / "same.lzh", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    const RunOutcome x = run(Mode::extract, temp.path() / "same.lzh", temp.path() / "out");
    EXPECT_EQ(x.result, ResultCode::ok);
    Files expected{{"same.txt", tools::same_name_content(0)}};
    for (unsigned i = 1; i < kEntries; ++i)
        expected["same (" + std::to_string(i + 1) + ").txt"] = tools::same_name_content(i);
    EXPECT_EQ(files_below(temp.path() / "out"), expected);
    EXPECT_NE(x.report.find(L"kept apart: same.txt -> same (3000).txt\nextracted same (3000).txt\n"),
              std::wstring::npos);
}

TEST(ExtractTest, NeverWritesThroughALinkOnDisk) {
    TempDir temp;
    const fs::path outside = temp.path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(temp.path() / "dest/one");
    fs::create_directory_symlink(outside, temp.path() / "dest/one/two");
    const RunOutcome x = run(Mode::extract, fixture("handmade/level1_folder.lzh"), temp.path() / "dest");
    EXPECT_EQ(x.result, ResultCode::entries_failed);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST(ExtractTest, MakesMissingDestinationFolders) {
    TempDir temp;
    const fs::path destination = temp.path() / "a b/c";
    EXPECT_EQ(run(Mode::extract, fixture("handmade/level3.lzh"), destination).result, ResultCode::ok);
    EXPECT_EQ(read_file(destination / "l3/three.txt"), "L3\n");
}

TEST(ExtractTest, ReportsAMissingArchive) {
    TempDir temp;
    const RunOutcome x = run(Mode::extract, temp.path() / "no such.lzh", temp.path());
    EXPECT_EQ(x.result, ResultCode::archive_unreadable);
    EXPECT_NE(x.report.find(L"no such.lzh"), std::wstring::npos);
    EXPECT_EQ(run(Mode::test, temp.path()).result, ResultCode::archive_unreadable);  // a folder
}

time_t modification_time(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mtime;
}

TEST(ExtractTest, RestoresTimeStamps) {
    setenv("TZ", "UTC0", 1);  // MS-DOS times are local
    tzset();
    TempDir temp;
    ASSERT_EQ(run(Mode::extract, fixture("handmade/level2_windows_time.lzh"), temp.path()).result, ResultCode::ok);
    ASSERT_EQ(run(Mode::extract, fixture("handmade/level0_paths.lzh"), temp.path()).result, ResultCode::ok);
    ASSERT_EQ(run(Mode::extract, fixture("handmade/level3.lzh"), temp.path()).result, ResultCode::ok);
    constexpr time_t k20240615_123010 = 1718454610;
    EXPECT_EQ(modification_time(temp.path() / "t.txt"), k20240615_123010);          // Windows time stamp
    EXPECT_EQ(modification_time(temp.path() / "dir/sub/a.txt"), k20240615_123010);  // MS-DOS time
    EXPECT_EQ(modification_time(temp.path() / "l3/three.txt"), k20240615_123010);   // UNIX time
}

TEST(ListTest, ListsEveryEntryWithEscapedNames) {
    const RunOutcome l = run(Mode::list, fixture("handmade/control_chars.lzh"));
    EXPECT_EQ(l.result, ResultCode::ok);
    EXPECT_NE(l.report.find(L"ctl\\x1B[31m.txt"), std::wstring::npos);
    EXPECT_EQ(l.report.find(L'\x1b'), std::wstring::npos);
    const RunOutcome level0 = run(Mode::list, fixture("handmade/level0_paths.lzh"));
    EXPECT_NE(level0.report.find(L"           2            2 -lh0- 57B0 2024-06-15 12:30:10 dir\\sub\\a.txt"),
              std::wstring::npos)
        << to_utf8(level0.report);
}

// Names that no disk holds, in headers of a megabyte: listed and refused in
// lines of bounded length, and the walk goes on to the entries after them.
TEST(ListTest, NamesLongerThanAnyPathAreCutInListingsAndRefused) {
    TempDir temp;
    {
        std::ofstream out(temp.path() / "huge.lzh", std::ios::binary);
        tools::write_huge_headers(out);
    }
    const RunOutcome l = run(Mode::list, temp.path() / "huge.lzh");
    EXPECT_EQ(l.result, ResultCode::ok);
    const RunOutcome x = run(Mode::extract, temp.path() / "huge.lzh", temp.path() / "dest");
    EXPECT_EQ(x.result, ResultCode::entries_failed);
    Files expected;
    for (const auto& f : tools::kHugeHeadersFiles) expected[f.name] = f.content;
    EXPECT_EQ(files_below(temp.path() / "dest"), expected);
    for (const std::wstring* report : {&l.report, &x.report}) {
        size_t lines = report == &l.report ? 0 : 1, cut = 0;  // the listing has a heading
        for (size_t start = 0, end; (end = report->find(L'\n', start)) != std::wstring::npos; start = end + 1) {
            ++lines;
            EXPECT_LE(end - start, 4 * kMaxShownNameCharacters);
            cut += report->compare(end - 11, 11, L" (name cut)") == 0;
        }
        EXPECT_EQ(lines, tools::kHugeHeaderEntries + 1u);
        EXPECT_EQ(cut, tools::kHugeHeaderEntries - std::size(tools::kHugeHeadersFiles));
    }
    EXPECT_NE(x.report.find(L"error: refused, the name is longer than any disk allows (32767 characters): aaaa"),
              std::wstring::npos);
}

// A hand-made archive and a destination on the real disk, opened for runs of
// the reader with options of their own.
struct OpenedRun {
    std::unique_ptr<ReadableFile> archive;
    std::unique_ptr<FileTree> destination;
    bool ok() const { return archive && destination; }
};

OpenedRun open_run(const std::string& handmade_archive, const fs::path& destination) {
    std::wstring error;
    OpenedRun opened;
    opened.archive =
        native_file_system().open_archive(from_utf8(fixture("handmade/" + handmade_archive).string()), error);
    opened.destination = native_file_system().open_destination(from_utf8(destination.string()), error);
    return opened;
}

TEST(ProgressTest, CancellingStopsTheRunAndRemovesThePartialFile) {
    TempDir temp;
    KeptReport report;
    OpenedRun opened = open_run("bad_crc.lzh", temp.path());
    ASSERT_TRUE(opened.ok());
    ExtractOptions options;
    int calls = 0;
    options.progress = [&calls](uint64_t done, uint64_t total) {
        EXPECT_LE(done, total);
        return ++calls < 1;
    };
    EXPECT_EQ(run_archive(*opened.archive, opened.destination.get(), options, report), RunResult::entries_failed);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(files_below(temp.path()).empty());
}

// A cancel, or an exception from whoever watches the progress, in the middle of
// an entry whose file is already there: the old file stays, nothing else.
TEST(ProgressTest, AStoppedEntryLeavesTheFileItWouldReplace) {
    for (const bool by_exception : {false, true}) {
        TempDir temp;
        { std::ofstream(temp.path() / "good1.txt") << "old\n"; }
        OpenedRun opened = open_run("bad_crc.lzh", temp.path());
        ASSERT_TRUE(opened.ok());
        ExtractOptions options;
        options.progress = [by_exception](uint64_t, uint64_t) -> bool {
            if (by_exception) throw std::runtime_error("the watcher failed");
            return false;
        };
        KeptReport report;
        if (by_exception) {
            EXPECT_THROW(run_archive(*opened.archive, opened.destination.get(), options, report), std::runtime_error);
        } else {
            EXPECT_EQ(run_archive(*opened.archive, opened.destination.get(), options, report),
                      RunResult::entries_failed);
            EXPECT_NE(report.text().find(L"cancelled: good1.txt"), std::wstring::npos) << to_utf8(report.text());
        }
        EXPECT_EQ(files_below(temp.path()), (Files{{"good1.txt", "old\n"}}));
    }
}

TEST(RetryTest, ASecondMethodCanRescueAMislabelledEntry) {
    const std::string content = [] {
        std::string s;
        for (int i = 0; i < 3; ++i) s += "plain text, stored as it is\n";
        return s;
    }();
    for (const bool rescue : {true, false}) {
        TempDir temp;
        OpenedRun opened = open_run("mislabelled_method.lzh", temp.path());
        ASSERT_TRUE(opened.ok());
        ExtractOptions options;
        std::vector<std::string> asked;
        options.retry_method = [&](const EntryHeader& entry, const MethodInfo& failed, int retry) {
            asked.push_back(std::string(failed.id) + " " + std::to_string(retry) + " " + to_utf8(entry.path));
            return rescue && retry == 0 ? find_method("-lh0-") : nullptr;
        };
        KeptReport report;
        EXPECT_EQ(run_archive(*opened.archive, opened.destination.get(), options, report),
                  rescue ? RunResult::ok : RunResult::entries_failed)
            << to_utf8(report.text());
        EXPECT_EQ(asked, std::vector<std::string>{"-lh5- 0 stored.txt"});
        const Files expected = rescue ? Files{{"stored.txt", content}} : Files{};
        EXPECT_EQ(files_below(temp.path()), expected);
    }
}

}  // namespace
}  // namespace lzh::test
