// The real-world corpus (archives made by other LHA tools on several systems,
// env KAPELU_CORPUS or ../shared/lzh-corpus beside the checkout): each archive
// gives exactly the files of MANIFEST.tsv, letter case aside, and the hostile
// ones behave as the corpus's README says. Without the folder the test is
// skipped, except under CI, which always has it.
#include "test_support.h"

#include "archiver/core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace lzh::test {
namespace {

// A KAPELU_CORPUS that is set wins over the default folder and is returned unchecked; whether a
// corpus is really there is for corpus_available() to find out.
fs::path corpus_dir() {
    if (const char* env = std::getenv("KAPELU_CORPUS")) return env;
    return fs::path(KAPELU_SOURCE_ROOT) / ".." / "shared" / "lzh-corpus";
}

// The cast through unsigned char matters because std::tolower is undefined for negative values,
// which the bytes of a non-ASCII UTF-8 name have where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string sha256_of(const fs::path& file) {
    const std::string command = "sha256sum '" + file.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    char digest[65] = {};
    // sha256sum prints the 64 hex digits first and the file name after them, so the first 64
    // characters are the digest. If the command fails, fewer come back and the comparison with the
    // manifest fails.
    const size_t got = std::fread(digest, 1, 64, pipe);
    pclose(pipe);
    return std::string(digest, got);
}

struct Expected {
    uint64_t size;
    std::string sha256;
};

// archive -> lower-cased path -> size and digest
std::map<std::string, std::map<std::string, Expected>> read_manifest(const fs::path& dir) {
    std::map<std::string, std::map<std::string, Expected>> manifest;
    std::ifstream in(dir / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string archive, path, size, digest;
        std::getline(fields, archive, '\t');
        std::getline(fields, path, '\t');
        std::getline(fields, size, '\t');
        std::getline(fields, digest, '\t');
        // The archive column must be spelled as corpus_archives() spells it, relative to the
        // corpus with forward slashes, or the lookup misses. Paths that differ only in letter case
        // share one key, and the last row wins. A size that is no number makes std::stoull throw.
        manifest[archive][lower(path)] = {std::stoull(size), digest};
    }
    return manifest;
}

std::vector<std::string> corpus_archives(const fs::path& dir) {
    std::vector<std::string> archives;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Every other regular file at any depth counts as an archive and will be extracted, so a
        // new note or script in the corpus has to be excluded here.
        if (entry.is_regular_file() && name != "MANIFEST.tsv" && name != "README.md")
            archives.push_back(fs::relative(entry.path(), dir).generic_string());
    }
    // Directory iteration has no set order; sorting keeps runs and their failure output
    // comparable.
    std::sort(archives.begin(), archives.end());
    return archives;
}

bool corpus_available() {
    if (fs::exists(corpus_dir() / "MANIFEST.tsv")) return true;
    // The failure is recorded before the caller skips, and in GoogleTest a failed test stays
    // failed even if it then skips.
    if (std::getenv("CI")) ADD_FAILURE() << "the corpus is missing at " << corpus_dir() << ", and CI must run it";
    return false;
}

// The corpus archives that must fail: a -lh5- stream cut short, files that
// would be written through a link entry, and a name holding a terminal escape
// sequence (each refused, and the refusal reported).
const std::set<std::string> kMustFail = {"regression/truncated.lzh", "regression/symlink2.lzh",
                                         "regression/symlink3.lzh", "regression/badterm.lzh"};

TEST(CorpusTest, EveryArchiveGivesExactlyItsManifest) {
    if (!corpus_available()) GTEST_SKIP() << "no corpus at " << corpus_dir();
    const fs::path dir = corpus_dir();
    const auto manifest = read_manifest(dir);
    const auto archives = corpus_archives(dir);
    // There may be more archives than manifest keys, since one that must give no files has no
    // rows. Fewer means that the corpus is incomplete.
    ASSERT_GE(archives.size(), manifest.size());
    for (const std::string& archive : archives) {
        SCOPED_TRACE(archive);
        TempDir temp;
        // The destination lies one level inside the temporary folder, so that an entry climbing
        // out through ".." lands where the walk below still sees it.
        const fs::path destination = temp.path() / "dest";
        const RunOutcome x = run(Mode::extract, dir / archive, destination);
        // An archive that must fail still goes through the file comparison below: whatever it does
        // write has to match the manifest.
        if (kMustFail.count(archive))
            EXPECT_NE(x.result, ResultCode::ok) << to_utf8(x.report);
        else
            EXPECT_EQ(x.result, ResultCode::ok) << to_utf8(x.report);

        std::map<std::string, Expected> written;
        // The walk covers the whole temporary folder, but names are taken relative to the
        // destination: a stray temp/x becomes "../x" and is caught by its leading "..".
        for (const auto& entry : fs::recursive_directory_iterator(temp.path())) {
            const std::string name = fs::relative(entry.path(), destination).generic_string();
            EXPECT_FALSE(entry.is_symlink()) << name;
            EXPECT_EQ(name.rfind("..", 0), std::string::npos) << "written outside the destination: " << name;
            // is_regular_file() follows links, so without the second test a link to a file would
            // count as a written file.
            if (entry.is_regular_file() && !entry.is_symlink())
                written[lower(name)] = {fs::file_size(entry.path()), sha256_of(entry.path())};
        }
        // No rows means that nothing may be written, not that the archive goes unchecked.
        const auto found = manifest.find(archive);
        const std::map<std::string, Expected> expected =
            found == manifest.end() ? std::map<std::string, Expected>{} : found->second;
        // The loop below looks only for expected paths; equal counts are what rule out extra
        // files.
        EXPECT_EQ(written.size(), expected.size()) << to_utf8(x.report);
        for (const auto& [path, want] : expected) {
            const auto got = written.find(path);
            if (got == written.end()) {
                ADD_FAILURE() << "missing " << path << "\n" << to_utf8(x.report);
                continue;
            }
            EXPECT_EQ(got->second.size, want.size) << path;
            EXPECT_EQ(got->second.sha256, want.sha256) << path;
        }
    }
}

TEST(CorpusTest, HostileArchivesBehaveAsDescribed) {
    if (!corpus_available()) GTEST_SKIP() << "no corpus at " << corpus_dir();
    const fs::path dir = corpus_dir() / "regression";

    const RunOutcome listing = run(Mode::list, dir / "badterm.lzh");
    // Neither ESC nor BEL may reach the listing raw, and the next check wants the ESC shown as the
    // visible text \x1B.
    EXPECT_EQ(listing.report.find_first_of(L"\x1b\x07"), std::wstring::npos) << to_utf8(listing.report);
    EXPECT_NE(listing.report.find(L"\\x1B"), std::wstring::npos);

    TempDir temp;
    // The manifest comparison sees regular files only, so a folder entry needs this check of its
    // own.
    EXPECT_EQ(run(Mode::extract, dir / "dir.lzh", temp.path()).result, ResultCode::ok);
    EXPECT_TRUE(fs::is_directory(temp.path() / "dir"));

    EXPECT_NE(run(Mode::test, dir / "truncated.lzh").result, ResultCode::ok);
}

}  // namespace
}  // namespace lzh::test
