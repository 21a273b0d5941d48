// The unlha tool's peak memory on the archives that once made it grow with
// their size: 70,000 entries, and headers of a megabyte around names that no
// disk holds, both written at test time. The peak is the process's maximum
// resident set as the kernel counts it, read by /usr/bin/time; it must stay
// under 8 MiB in every mode while each run still does its whole job.
#include "archiver/core/display_name.h"
#include "archiver/core/text.h"
#include "archiver/tools/big_archives.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace lzh::test {
namespace {

constexpr long kPeakCeilingKiB = 8 * 1024;
constexpr uint32_t kManyEntries = 70000;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct MeasuredRun {
    int status = -1;
    long peak_kib = 0;
    std::vector<std::string> out, err;
};

// The tool run by /usr/bin/time, whose own few pages are all that the tool's
// process starts with (a process forked from this test would start with the
// test's), its streams caught in files.
MeasuredRun run_measured(const std::string& arguments, const fs::path& folder) {
    const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt", peak = folder / "peak.txt";
    const std::string command = "cd " + quoted(folder) + " && /usr/bin/time -f %M -o " + quoted(peak) + " " +
                                quoted(UNLHA_TOOL) + " " + arguments + " >" + quoted(out) + " 2>" + quoted(err);
    const int status = std::system(command.c_str());
    MeasuredRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A failing command's peak follows a line that says so.
    const std::vector<std::string> peak_lines = lines_of(read_file(peak));
    run.peak_kib = peak_lines.empty() ? 0 : std::atol(peak_lines.back().c_str());
    run.out = lines_of(read_file(out));
    run.err = lines_of(read_file(err));
    return run;
}

size_t files_in(const fs::path& root) {
    size_t n = 0;
    if (fs::exists(root))
        for (const auto& entry : fs::recursive_directory_iterator(root)) n += entry.is_regular_file();
    return n;
}

// Every line names at most two entries, each cut to its shown length.
void expect_bounded_lines(const std::vector<std::string>& lines, const char* mode) {
    for (const std::string& line : lines)
        EXPECT_LE(from_utf8(line).size(), 4 * kMaxShownNameCharacters) << mode << ": " << line.substr(0, 300);
}

class MemoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDir;
        std::ofstream many(folder_->path() / "many.lzh", std::ios::binary);
        tools::write_many_entries(many, kManyEntries);
        std::ofstream links(folder_->path() / "links.lzh", std::ios::binary);
        tools::write_many_links(links, kManyEntries);
        std::ofstream huge(folder_->path() / "huge.lzh", std::ios::binary);
        tools::write_huge_headers(huge);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static fs::path archive(const char* name) { return folder_->path() / name; }

    // One run in a folder of its own, with its peak checked.
    MeasuredRun run(const std::string& mode, const char* archive_name, const TempDir& work) {
        const bool extracts = mode == "x" || mode == "e";
        const MeasuredRun r = run_measured(
            mode + " " + quoted(archive(archive_name)) + (extracts ? " " + quoted(work.path() / "dest") : ""),
            work.path());
        std::printf("unlha %s %s: peak %ld KiB\n", mode.c_str(), archive_name, r.peak_kib);
        EXPECT_GT(r.peak_kib, 0) << mode << " " << archive_name;
        EXPECT_LT(r.peak_kib, kPeakCeilingKiB) << mode << " " << archive_name;
        return r;
    }

    static TempDir* folder_;
};

TempDir* MemoryTest::folder_ = nullptr;

TEST_F(MemoryTest, ManyEntriesInEveryMode) {
    for (const std::string mode : {"x", "e", "t", "l"}) {
        TempDir work;
        const MeasuredRun r = run(mode, "many.lzh", work);
        EXPECT_EQ(r.status, 0) << mode;
        EXPECT_TRUE(r.err.empty()) << mode << ": " << (r.err.empty() ? "" : r.err.front());
        EXPECT_EQ(r.out.size(), kManyEntries + (mode == "l")) << mode;
        if (mode == "x" || mode == "e") {
            EXPECT_EQ(files_in(work.path() / "dest"), kManyEntries) << mode;
            for (const uint32_t i : {0u, 34567u, kManyEntries - 1}) {
                const std::string name = tools::many_entries_name(i);
                const fs::path file = work.path() / "dest" / (mode == "x" ? name : name.substr(name.find('/') + 1));
                EXPECT_EQ(read_file(file), tools::many_entries_content(i)) << mode << " " << name;
            }
        }
    }
}

// Links are remembered in a few bytes each, and still keep what lies behind
// them from being written.
TEST_F(MemoryTest, ManyLinksInEveryMode) {
    for (const std::string mode : {"x", "e", "t", "l"}) {
        TempDir work;
        const MeasuredRun r = run(mode, "links.lzh", work);
        if (mode == "l") {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out.size(), kManyEntries + 3);
            continue;
        }
        EXPECT_EQ(r.status, 1) << mode;
        ASSERT_EQ(r.err.size(), kManyEntries + 1) << mode;
        EXPECT_EQ(r.err.back(), "error: refused, it lies behind the symbolic link dir0/link0: dir0/link0/behind.txt");
        if (mode == "t") continue;
        EXPECT_EQ(files_below(work.path() / "dest"),
                  (std::map<std::string, std::string>{{tools::kAfterLinks, "after\n"}}))
            << mode;
    }
}

TEST_F(MemoryTest, HugeHeadersInEveryMode) {
    for (const std::string mode : {"x", "e", "t", "l"}) {
        TempDir work;
        const MeasuredRun r = run(mode, "huge.lzh", work);
        expect_bounded_lines(r.out, mode.c_str());
        expect_bounded_lines(r.err, mode.c_str());
        if (mode == "l") {
            EXPECT_EQ(r.status, 0);
            ASSERT_EQ(r.out.size(), tools::kHugeHeaderEntries + 1u);  // and the heading
            EXPECT_NE(r.out[1].find("\\x01\\x02\\x03"), std::string::npos) << r.out[1];
            EXPECT_NE(r.out[1].find("…"), std::string::npos) << r.out[1];
            EXPECT_EQ(r.out[1].substr(r.out[1].size() - 11), " (name cut)");
            continue;
        }
        EXPECT_EQ(r.status, 1) << mode;
        // Every entry whose name no disk holds is refused, and the walk goes on.
        const size_t refused = tools::kHugeHeaderEntries - std::size(tools::kHugeHeadersFiles);
        ASSERT_EQ(r.err.size(), refused) << mode;
        for (const std::string& line : r.err)
            EXPECT_EQ(line.rfind("error: refused, ", 0), 0u) << mode << ": " << line.substr(0, 300);
        EXPECT_EQ(r.out.size(), std::size(tools::kHugeHeadersFiles)) << mode;
        if (mode == "t") continue;
        std::map<std::string, std::string> expected;
        for (const auto& f : tools::kHugeHeadersFiles) expected[f.name] = f.content;
        EXPECT_EQ(files_below(work.path() / "dest"), expected) << mode;
    }
}

}  // namespace
}  // namespace lzh::test
