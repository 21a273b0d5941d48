// The archives of archiver/tests/quirks (quirk_fixtures.h lists what each one
// shows): other producers' ways of writing headers, folders and links, and the
// programs in front of self-extracting archives, each with the files and
// folders it must give in every mode, on the real disk.
#include "test_support.h"

#include "archiver/core/first_header.h"
#include "archiver/core/text.h"
#include "archiver/tools/lzh_writer.h"
#include "archiver/tools/payloads.h"
#include "archiver/tools/quirk_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace lzh::test {
namespace {

using Files = std::map<std::string, std::string>;
using Folders = std::set<std::string>;

fs::path quirk(const std::string& name) { return fs::path(LZH_QUIRK_FIXTURES_DIR) / name; }

// Read from the source tree while the constants below are being initialized, so before main and
// before any test runs.
std::string testdata(const std::string& name) {
    return read_file(fs::path(KAPELU_SOURCE_ROOT) / "archiver/decoders/testdata" / name);
}
std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// These strings are built at start-up in the order written, and kCases copies them. They must stay
// above the table: moved below it, its rows would copy strings that do not exist yet.
const std::string kText = "The archive reads to the end.\r\n";
const std::string kPlain = testdata("mixed.bin").substr(0, 3000);  // small.lh5 unpacked
// The payload is picked by its position in the list, so inserting or reordering payloads changes
// what the pmarc_sfx rows expect.
const std::string kWords = [] {
    const auto words = tools::payloads()[2].bytes;
    return std::string(words.begin(), words.end());
}();

// One archive and everything it must leave behind. The files map a path below the destination to
// its full contents, and `said` is null when the report needs no particular text.
struct QuirkCase {
    const char* archive;
    ResultCode result;
    Files files;
    Folders folders;      // every folder below the destination after x
    const wchar_t* said;  // in the report, when something must be
};

// A broken header does not undo what came before it: os9_chain_past_size.lzh still gives
// first.txt, and its message counts that one entry. An entry that is skipped, such as `link` in
// link_without_target.lzh, is absent from the files although the result is ok.
const QuirkCase kCases[] = {
    {"os9_level2.lzh", ResultCode::ok, {{"first.txt", kText}, {"second.txt", "2\n"}}, {}, nullptr},
    {"os9_chain_past_size.lzh",
     ResultCode::broken_archive,
     {{"first.txt", kText}},
     {},
     L"broken header after 1 entries: extended header larger than the header"},
    {"os9_bad_crc.lzh",
     ResultCode::broken_archive,
     {{"first.txt", kText}},
     {},
     L"broken header after 1 entries: header CRC does not match"},
    {"amiga_comment.lzh",
     ResultCode::ok,
     {{"metadata.txt", "M\n"}, {"notes.txt", "N\n"}, {"plain.txt", "P\n"}},
     {},
     nullptr},
    {"amiga_sfx.run", ResultCode::ok, {{"data.bin", kPlain}, {"readme.txt", kText}}, {}, nullptr},
    {"amiga_no_archive.run", ResultCode::not_an_archive, {}, {}, L"not an LZH archive"},
    {"pmarc_sfx.com", ResultCode::ok, {{"text.txt", kWords}, {"readme.txt", kText}}, {}, nullptr},
    {"pmarc_sfx_checked.com", ResultCode::ok, {{"text.txt", kWords}, {"readme.txt", kText}}, {}, nullptr},
    {"decoy_sfx.exe", ResultCode::ok, {{"inside.txt", kText}, {"second.txt", "2\n"}}, {}, nullptr},
    {"os2_folders.lzh",
     ResultCode::ok,
     {{"DOCS/README.TXT", kText}, {"DOCS/SUB/NOTE.TXT", "N\r\n"}},
     {"DOCS", "DOCS/SUB"},
     nullptr},
    {"amiga_empty_folders.lzh", ResultCode::ok, {{"file.txt", "F\n"}}, {"empty", "outer", "outer/inner"}, nullptr},
    {"link_without_target.lzh",
     ResultCode::ok,
     {{"second", "hello world"}, {"third.txt", "3\n"}},
     {},
     L"warning: symbolic link without a target, skipped: link\n"},
};

// Lets a failure name the archive; without it googletest would dump the raw bytes of the whole
// row.
void PrintTo(const QuirkCase& c, std::ostream* os) { *os << c.archive; }

// Each folder is listed by its own path from `root`, with forward slashes, so `outer/inner` gives
// both `outer` and `outer/inner`.
Folders folders_below(const fs::path& root) {
    Folders folders;
    // An archive that gives nothing may leave no destination at all, and the iterator would throw
    // on a missing folder.
    if (!fs::exists(root)) return folders;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory()) folders.insert(fs::relative(entry.path(), root).generic_string());
    return folders;
}

// What mode e must give for a row written for mode x: `DOCS/SUB/NOTE.TXT` becomes `NOTE.TXT`. Two
// files of one name in different folders would fall onto one key here and the later would win, so
// the names within a row have to differ.
Files flattened(const Files& files) {
    Files flat;
    for (const auto& [path, content] : files) flat[fs::path(path).filename().string()] = content;
    return flat;
}

class QuirkArchiveTest : public ::testing::TestWithParam<QuirkCase> {};

TEST_P(QuirkArchiveTest, ExtractsExactlyItsFilesAndFolders) {
    const QuirkCase& c = GetParam();
    TempDir temp;
    const RunOutcome x = run(Mode::extract, quirk(c.archive), temp.path());
    EXPECT_EQ(x.result, c.result) << to_utf8(x.report);
    // Whole maps and sets are compared, so a file or folder too many fails as surely as a missing
    // one.
    EXPECT_EQ(files_below(temp.path()), c.files) << to_utf8(x.report);
    EXPECT_EQ(folders_below(temp.path()), c.folders) << to_utf8(x.report);
    if (c.said) {
        EXPECT_NE(x.report.find(c.said), std::wstring::npos) << to_utf8(x.report);
    }
}

// Flat extraction, test and listing meet the same archive the same way: an
// executable without an archive fails in each of them, never succeeds empty.
TEST_P(QuirkArchiveTest, EveryModeGivesTheSameResult) {
    const QuirkCase& c = GetParam();
    TempDir temp;
    // Flat extraction gets a subfolder of its own, which leaves the temporary folder free to show
    // whatever the other two modes write.
    const RunOutcome e = run(Mode::extract_flat, quirk(c.archive), temp.path() / "flat");
    EXPECT_EQ(e.result, c.result) << to_utf8(e.report);
    EXPECT_EQ(files_below(temp.path() / "flat"), flattened(c.files)) << to_utf8(e.report);
    // Test and list are given no destination, so a file written by mistake under a relative path
    // would land in the current directory. That is made the temporary folder for the time of both
    // runs, and the last loop accepts nothing there but `flat`.
    const fs::path cwd = fs::current_path();
    fs::current_path(temp.path());
    for (Mode mode : {Mode::test, Mode::list}) {
        const RunOutcome r = run(mode, quirk(c.archive));
        EXPECT_EQ(r.result, c.result) << to_utf8(r.report);
        // The listing has to agree on the result only; the message is looked for in the report of
        // the test run.
        if (c.said && mode == Mode::test) {
            EXPECT_NE(r.report.find(c.said), std::wstring::npos) << to_utf8(r.report);
        }
    }
    // The current directory belongs to the whole process: left changed, later tests would run
    // inside this test's temporary folder.
    fs::current_path(cwd);
    for (const auto& entry : fs::directory_iterator(temp.path())) EXPECT_EQ(entry.path().filename(), "flat");
}

INSTANTIATE_TEST_SUITE_P(Table, QuirkArchiveTest, ::testing::ValuesIn(kCases), kArchiveRowName);

// Holds the maker, the archives on disk, their copies among the fuzz seeds and kCases together. A
// new archive needs all four: made by quirk_archives, written to the fixtures folder, copied as
// `archive_quirk_` plus its name, and given a row above.
TEST(QuirkFixtures, AreWhatTheirMakerWrites) {
    const auto archives = tools::quirk_archives(bytes_of(testdata("small.lh5")), bytes_of(kPlain));
    std::set<std::string> names;
    for (const auto& a : archives) {
        names.insert(a.name);
        const std::string made(a.bytes.begin(), a.bytes.end());
        EXPECT_EQ(read_file(quirk(a.name)), made) << a.name << ": run make_quirk_fixtures";
        EXPECT_EQ(read_file(fs::path(KAPELU_SOURCE_ROOT) / "fuzz/seeds" / ("archive_quirk_" + a.name)), made) << a.name;
    }
    // Read back from the folder, so that a file the maker no longer writes is noticed too; the
    // loop above cannot see it.
    std::set<std::string> committed;
    for (const auto& entry : fs::directory_iterator(LZH_QUIRK_FIXTURES_DIR)) committed.insert(entry.path().filename());
    EXPECT_EQ(committed, names);
    std::set<std::string> table;
    for (const QuirkCase& c : kCases) table.insert(c.archive);
    EXPECT_EQ(table, names);  // every archive has its outcome above
}

TEST(QuirkListing, ShowsAFileCommentUnderItsName) {
    const RunOutcome l = run(Mode::list, quirk("amiga_comment.lzh"));
    ASSERT_EQ(l.result, ResultCode::ok);
    // The width of all that stands before a name in the listing: two sizes of 12, the method of 5,
    // the CRC of 4, the date of 10 and the time of 8 make 51, and a space after each of the six
    // makes 57.
    const std::wstring name_column(57, L' ');
    EXPECT_NE(l.report.find(L"-lh0- 57B5 2020-09-13 09:33:02 metadata.txt\n" + name_column +
                            L": This is a comment on the file.\n"),
              std::wstring::npos)
        << to_utf8(l.report);
    EXPECT_NE(l.report.find(L" notes.txt\n" + name_column + L": Read me first\n"), std::wstring::npos);
    EXPECT_NE(l.report.find(L" plain.txt\n"), std::wstring::npos);
    // The comment is stored behind the name after a zero byte, which must not reach the report.
    EXPECT_EQ(l.report.find(L'\0'), std::wstring::npos);
}

TEST(QuirkListing, EscapesAHostileComment) {
    tools::EntryToWrite e;
    e.method = "-lh0-";
    // The length is given because the string holds a zero, at which a plain literal would end: 5
    // for `a.txt`, 1 for the zero, then 10 for the comment, which carries an escape sequence and a
    // line break. The listing must spell out both, keeping the comment on one line.
    e.name = std::string("a.txt\0\x1B[2J\nb.txt", 16);
    TempDir temp;
    const fs::path archive = temp.path() / "comment.lzh";
    const auto bytes = tools::lzh_archive({e});
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const RunOutcome l = run(Mode::list, archive);
    EXPECT_NE(l.report.find(L" a.txt\n" + std::wstring(57, L' ') + L": \\x1B[2J\\x0Ab.txt\n"), std::wstring::npos)
        << to_utf8(l.report);
    EXPECT_EQ(l.report.find(L'\x1B'), std::wstring::npos);
}

// A missing CRC shows as `----` and is no failure: the test run warns that the data went unchecked
// and still says ok. Both sizes are 11, the length of `hello world`, since -lh0- stores data
// unpacked.
TEST(QuirkListing, MarksAnEntryWithoutACrc) {
    const RunOutcome l = run(Mode::list, quirk("link_without_target.lzh"));
    EXPECT_NE(l.report.find(L"          11           11 -lh0- ---- 2020-09-13 09:33:02 second\n"), std::wstring::npos)
        << to_utf8(l.report);
    const RunOutcome t = run(Mode::test, quirk("link_without_target.lzh"));
    EXPECT_NE(t.report.find(L"warning: no CRC in the header, data not checked: second\nok        second\n"),
              std::wstring::npos)
        << to_utf8(t.report);
}

// An OS/2 folder's extended attributes are the archive's data: damaged, they
// fail the run in x and t alike, while the folder and its files still come out.
TEST(QuirkFolders, DamagedExtendedAttributesFailTheFolderOnly) {
    std::string bytes = read_file(quirk("os2_folders.lzh"));
    // The first byte counts the header without its first two bytes, so 2 plus that byte is where
    // the header ends. The cast matters where char is signed: a size of 0x90 would otherwise count
    // as -112.
    const size_t data = 2 + static_cast<uint8_t>(bytes[0]) + 600;  // inside DOCS's packed data
    // One bit is flipped and no length changes, so the headers that follow are still found and the
    // run ends with entries_failed, not broken_archive.
    bytes[data] = static_cast<char>(bytes[data] ^ 0x40);
    TempDir temp;
    const fs::path archive = temp.path() / "damaged.lzh";
    std::ofstream(archive, std::ios::binary) << bytes;
    // Extracted into a subfolder, so that files_below does not count damaged.lzh itself.
    const RunOutcome x = run(Mode::extract, archive, temp.path() / "out");
    EXPECT_EQ(x.result, ResultCode::entries_failed);
    // The text starts after the kind of error, which leaves open whether the decoder or the CRC
    // check notices the damage.
    EXPECT_NE(x.report.find(L" in the data of folder DOCS\n"), std::wstring::npos) << to_utf8(x.report);
    EXPECT_EQ(files_below(temp.path() / "out"), (Files{{"DOCS/README.TXT", kText}, {"DOCS/SUB/NOTE.TXT", "N\r\n"}}));
    const RunOutcome t = run(Mode::test, archive);
    EXPECT_EQ(t.result, ResultCode::entries_failed);
    EXPECT_NE(t.report.find(L" in the data of folder DOCS\n"), std::wstring::npos) << to_utf8(t.report);
    EXPECT_EQ(t.report.find(L"folder DOCS/SUB"), std::wstring::npos) << to_utf8(t.report);
}

// Where an archive starts, for files that are not quite archives.
struct StartCase {
    const char* what;
    std::string bytes;
    ArchiveStart start;
};

TEST(FirstHeader, EmptyArchivesAndNonArchives) {
    // Drops the first 61 bytes, the same length that the self-header case below keeps. The
    // assertion after it proves the cut: a header has its method at offset 2.
    std::string pmarc_broken = read_file(quirk("pmarc_sfx.com")).substr(26 + 35);  // the PMarc archive
    ASSERT_EQ(pmarc_broken.substr(2, 5), "-pm2-");
    // Byte 1 is the header's checksum. With one bit of it wrong the method is still readable, so
    // this must count as a broken header, not as a file that is no archive.
    pmarc_broken[1] = static_cast<char>(pmarc_broken[1] ^ 1);
    // A lone zero byte is an archive with no entries, and padding after it is accepted within
    // limits: 128 zeros pass, 129 do not, and neither does text. The zeros are built with a count
    // because the literal "\0" would convert to an empty string.
    const StartCase cases[] = {
        {"the end mark alone", std::string(1, '\0'), ArchiveStart::empty_archive},
        {"padded with Ctrl-Z", std::string(1, '\0') + std::string(40, '\x1A'), ArchiveStart::empty_archive},
        {"one record of zeros", std::string(128, '\0'), ArchiveStart::empty_archive},
        {"more zeros than a record", std::string(129, '\0'), ArchiveStart::not_an_archive},
        {"an empty file", "", ArchiveStart::not_an_archive},
        {"the end mark and text", std::string(1, '\0') + "text", ArchiveStart::not_an_archive},
        {"an Amiga program", read_file(quirk("amiga_no_archive.run")), ArchiveStart::not_an_archive},
        {"PMarc's self-header alone", read_file(quirk("pmarc_sfx_checked.com")).substr(0, 26 + 35),
         ArchiveStart::not_an_archive},
        {"a broken PMarc header", pmarc_broken, ArchiveStart::broken_first_header},
    };
    // The row is taken by reference because MemoryFile is handed a pointer into its bytes, which
    // must stay in place while the reader works.
    for (const StartCase& c : cases) {
        MemoryFile file(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        BufferedReader in(file);
        EXPECT_EQ(static_cast<int>(find_first_header(in).start), static_cast<int>(c.start)) << c.what;
    }
}

}  // namespace
}  // namespace lzh::test
