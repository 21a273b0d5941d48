// Whole archives of the rare methods and of the systems they came from, through
// the reader onto a real disk: PMarc's .pma with -pm1- and -pm2- (its comments
// are not a Unix area),
// -lk7- and LHARK's "-lh7-" (retried as LHARK when the standard decoder fails),
// -lh2- as LHA 2.x wrote it and as jlha writes it (retried in jlha's form),
// MacLHA's MacBinary files (extracted without the header) and OS/2's extended
// attributes (passed over). The archives are made by archiver/tools.
#include "test_support.h"

#include "archiver/core/text.h"
#include "archiver/tools/macbinary_payloads.h"
#include "archiver/tools/payloads.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace lzh::test {
namespace {

using Files = std::map<std::string, std::string>;

fs::path rare_fixture(const std::string& name) { return fs::path(LZH_RARE_FIXTURES_DIR) / name; }

std::string text_of(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

Files payload_files() {
    Files files;
    for (const auto& p : tools::payloads()) files[p.name] = text_of(p.bytes);
    return files;
}

Files lh2_files() {
    Files files = payload_files();
    files["readme.txt"] = files["text.txt"].substr(0, 2853);
    return files;
}

struct RareCase {
    const char* archive;
    Files (*files)();
};
const RareCase kCases[] = {
    {"ours_pm1.pma",
     [] {
         Files files = payload_files();
         files["tree13.txt"] = files["tree16.txt"] = files["text.txt"];
         return files;
     }},
    {"ours_pm2.pma", payload_files},
    {"ours_lk7.lzh", payload_files},
    {"ours_lhark.lzh", payload_files},
    {"ours_lh2.lzh", lh2_files},
    {"ours_lh2_jlha.lzh", lh2_files},
    {"maclha.lzh",
     [] {
         Files files;
         for (const auto& m : tools::macbinary_payloads()) files[m.name] = text_of(m.expected);
         return files;
     }},
    {"os2_eas.lzh",
     [] {
         const std::string text = text_of(tools::payloads()[2].bytes);
         return Files{{"os2_level1.txt", text}, {"os2_level2.txt", text}, {"os2_level3.txt", text}};
     }},
};

void PrintTo(const RareCase& c, std::ostream* os) { *os << c.archive; }

class RareArchiveTest : public ::testing::TestWithParam<RareCase> {};

TEST_P(RareArchiveTest, ExtractsExactlyItsFiles) {
    TempDir dest;
    const RunOutcome out = run(Mode::extract, rare_fixture(GetParam().archive), dest.path());
    EXPECT_EQ(ResultCode::ok, out.result) << to_utf8(out.report);
    EXPECT_EQ(GetParam().files(), files_below(dest.path()));
}

TEST_P(RareArchiveTest, TestModeChecksEveryEntry) {
    const RunOutcome out = run(Mode::test, rare_fixture(GetParam().archive));
    EXPECT_EQ(ResultCode::ok, out.result) << to_utf8(out.report);
}

INSTANTIATE_TEST_SUITE_P(Table, RareArchiveTest, ::testing::ValuesIn(kCases), kArchiveRowName);

TEST(RareArchive, LharkEntriesAreNamedInTheReport) {
    const RunOutcome out = run(Mode::test, rare_fixture("ours_lhark.lzh"));
    EXPECT_NE(std::wstring::npos, out.report.find(L"trying -lk7-: mixed.bin")) << to_utf8(out.report);
    EXPECT_NE(std::wstring::npos, out.report.find(L"ok        mixed.bin")) << to_utf8(out.report);
}

// LHA 2.x's -lh2- decodes at the first try; jlha's, wherever the two forms
// part, only in jlha's form, which the report names.
TEST(RareArchive, Lh2InJlhasFormIsRetriedAsJlhaWritesIt) {
    const RunOutcome lha = run(Mode::test, rare_fixture("ours_lh2.lzh"));
    EXPECT_EQ(ResultCode::ok, lha.result) << to_utf8(lha.report);
    EXPECT_EQ(std::wstring::npos, lha.report.find(L"trying")) << to_utf8(lha.report);
    EXPECT_NE(std::wstring::npos, lha.report.find(L"ok        readme.txt")) << to_utf8(lha.report);
    for (const char* archive : {"ours_lh2_jlha.lzh", "jlha_lh2.lzh", "jlha_lh2_matches.lzh"}) {
        const RunOutcome jlha = run(Mode::test, rare_fixture(archive));
        EXPECT_EQ(ResultCode::ok, jlha.result) << archive << "\n" << to_utf8(jlha.report);
        EXPECT_NE(std::wstring::npos, jlha.report.find(L", trying -lh2-jlha: ")) << archive;
    }
    const RunOutcome jlha = run(Mode::test, rare_fixture("ours_lh2_jlha.lzh"));
    EXPECT_NE(std::wstring::npos, jlha.report.find(L"trying -lh2-jlha: readme.txt")) << to_utf8(jlha.report);
    EXPECT_EQ(std::wstring::npos, jlha.report.find(L"trying -lh2-jlha: noise.bin")) << to_utf8(jlha.report);
}

// An entry whose data is damaged fails with its own method and with the one
// it is retried with, and leaves no file; every other entry still comes out.
TEST(RareArchive, DamagedRetriedEntryFailsBothWaysAndLeavesNoFile) {
    struct Damaged {
        const char* archive;
        const char* name;
        size_t offset;  // from the name, inside the entry's packed data
        const wchar_t* retry;
        size_t files;
    };
    const Damaged cases[] = {{"ours_lhark.lzh", "mixed.bin", 200, L"trying -lk7-: mixed.bin", payload_files().size()},
                             {"ours_lh2.lzh", "readme.txt", 300, L"trying -lh2-jlha: readme.txt", lh2_files().size()}};
    for (const Damaged& d : cases) {
        std::string bytes = read_file(rare_fixture(d.archive));
        const size_t at = bytes.find(d.name);
        ASSERT_NE(std::string::npos, at);
        bytes[at + d.offset] = static_cast<char>(bytes[at + d.offset] ^ 0x55);
        TempDir dest;
        const fs::path archive = dest.path() / "damaged.lzh";
        std::ofstream(archive, std::ios::binary) << bytes;
        const fs::path out_dir = dest.path() / "out";
        const RunOutcome out = run(Mode::extract, archive, out_dir);
        EXPECT_EQ(ResultCode::entries_failed, out.result) << d.archive;
        EXPECT_NE(std::wstring::npos, out.report.find(d.retry)) << to_utf8(out.report);
        const Files written = files_below(out_dir);
        EXPECT_EQ(0u, written.count(d.name)) << d.archive;
        EXPECT_EQ(d.files - 1, written.size()) << d.archive;
    }
}

TEST(RareArchive, PmarcCommentIsNotTakenForATimestamp) {
    // text.txt carries a comment starting with 'U' in its level-0 area, which
    // LHa for UNIX would use for a time stamp; its time must be the header's.
    TempDir dest;
    ASSERT_EQ(ResultCode::ok, run(Mode::extract, rare_fixture("ours_pm2.pma"), dest.path()).result);
    struct stat text {
    }, other{};
    ASSERT_EQ(0, stat((dest.path() / "text.txt").c_str(), &text));
    ASSERT_EQ(0, stat((dest.path() / "mixed.bin").c_str(), &other));
    EXPECT_EQ(other.st_mtime, text.st_mtime);
}

// lhasa, an independent reader, extracts our PMarc, OS/2 and MacLHA fixtures
// the same way, which checks our encoders and our MacBinary rules. The one
// difference is deliberate: a MacBinary file whose forks are each padded to 128
// bytes ("Big Data") keeps its header in lhasa, and loses it here.
class LhasaAgreesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LhasaAgreesTest, SameFilesAsLhasa) {
    const char* const lhasa = "/usr/bin/lhasa";
    if (!fs::exists(lhasa)) {
        if (std::getenv("CI")) FAIL() << "lhasa is missing, and CI must run the differential tests";
        GTEST_SKIP() << "lhasa is not installed";
    }
    const fs::path archive = rare_fixture(GetParam());
    TempDir ours, theirs;
    ASSERT_EQ(ResultCode::ok, run(Mode::extract, archive, ours.path()).result);
    const std::string command = std::string(lhasa) + " -xqw=" + theirs.path().string() + " " + archive.string();
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    Files expected = files_below(theirs.path());
    ASSERT_FALSE(expected.empty());
    if (expected.count("Big Data")) expected["Big Data"] = text_of(tools::macbinary_payloads()[2].expected);
    EXPECT_EQ(expected, files_below(ours.path()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LhasaAgreesTest,
                         ::testing::Values("ours_pm1.pma", "ours_pm2.pma", "os2_eas.lzh", "maclha.lzh"),
                         [](const auto& p) { return fs::path(p.param).stem().string(); });

// jlha, which neither lhasa nor 7-Zip can stand in for here, reads our -lh2-
// in its own form the same way, which checks our encoder and with it the
// trees both forms share. It reads LHA 2.x's form wrongly, and says nothing.
TEST(JlhaAgrees, SameLh2FilesAsJlhaInItsForm) {
    const char* const jlha = "/usr/bin/jlha";
    if (!fs::exists(jlha)) {
        if (std::getenv("CI")) FAIL() << "jlha is missing, and CI must run the differential tests";
        GTEST_SKIP() << "jlha is not installed";
    }
    auto jlha_files = [&](const char* archive) {
        TempDir theirs;
        const std::string command = std::string(jlha) + " xqw=" + theirs.path().string() + " " +
                                    rare_fixture(archive).string() + " >/dev/null 2>&1";
        EXPECT_EQ(0, std::system(command.c_str())) << command;
        return files_below(theirs.path());
    };
    const Files expected = lh2_files();
    EXPECT_TRUE(expected == jlha_files("ours_lh2_jlha.lzh"));
    Files misread = jlha_files("ours_lh2.lzh");
    ASSERT_EQ(expected.size(), misread.size());
    EXPECT_TRUE(expected.at("readme.txt") != misread["readme.txt"]);
    EXPECT_TRUE(expected.at("noise.bin") == misread["noise.bin"]);  // no match within its first bytes
}

}  // namespace
}  // namespace lzh::test
