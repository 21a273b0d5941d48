// The real unlha32.dll's memory under Wine, on the archives that once made it
// grow with their size, written at test time: 70,000 entries, 70,000 links,
// and headers of a megabyte around names that no disk holds. Each call runs in
// a probe process of its own (unlha32_memory_probe.cpp) so that nothing before
// it counts: what the call adds to the peak working set must stay under 8 MiB.
// With the viewer's 1024-byte buffer, each call must also still do its whole
// job, and its report keep the failures and say how much was left out.
#include "archiver/tools/big_archives.h"
#include "unlha32_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace lzh::test {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long long kGrowthCeiling = 8ull << 20;
constexpr uint32_t kManyEntries = 70000;

struct ProbeRun {
    unsigned long long growth = ~0ull;  // bytes the call added to the peak working set
    int result = -1;
    std::string output;              // the 1024-byte buffer, in code page 932
    std::vector<std::string> lines;  // its lines, without CR LF
};

// What the folder holds below it, by '/' path, and each file's bytes.
std::map<std::string, std::string> files_below(const std::wstring& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root))) {
        if (!entry.is_regular_file()) continue;
        std::string content;
        read_file(entry.path().wstring(), content);
        files[fs::relative(entry.path(), fs::path(root)).generic_string()] = content;
    }
    return files;
}

class UnlhaMemoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        archives_ = new std::wstring(new_temp_folder(L"unlha32 memory "));
        std::ofstream many(fs::path(*archives_ + L"\\many.lzh"), std::ios::binary);
        tools::write_many_entries(many, kManyEntries);
        std::ofstream links(fs::path(*archives_ + L"\\links.lzh"), std::ios::binary);
        tools::write_many_links(links, kManyEntries);
        std::ofstream huge(fs::path(*archives_ + L"\\huge.lzh"), std::ios::binary);
        tools::write_huge_headers(huge);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(fs::path(*archives_), ignored);
        delete archives_;
        archives_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(archives_->empty());
        work_ = new_temp_folder(L"unlha32 memory run ");
        ASSERT_FALSE(work_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(fs::path(work_), ignored);
    }

    std::wstring destination() const { return work_ + L"\\out"; }

    // `mode` on `archive` as the viewer calls it, the destination unquoted.
    ProbeRun probe(const std::wstring& mode, const std::wstring& archive, const std::wstring& pattern = L"*.*") {
        std::wstring command = mode + L" -n \"" + *archives_ + L"\\" + archive + L"\"";
        if (mode == L"x" || mode == L"e") command += L" " + destination() + L"\\ " + pattern + L"\"";
        const std::wstring command_file = work_ + L"\\command.txt", result_file = work_ + L"\\result.txt";
        { std::ofstream(fs::path(command_file), std::ios::binary) << to_acp(command); }
        std::wstring line = L"\"" + program_folder() + L"\\unlha32_memory_probe.exe\" \"" + command_file + L"\" \"" +
                            result_file + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ProbeRun run;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            ADD_FAILURE() << "the probe did not start";
            return run;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);

        std::string text;
        EXPECT_TRUE(read_file(result_file, text)) << to_acp(command);
        unsigned long long before = 0, peak = 0;
        const size_t first_line = text.find('\n');
        if (first_line == std::string::npos ||
            std::sscanf(text.c_str(), "%llu %llu %d", &before, &peak, &run.result) != 3) {
            ADD_FAILURE() << "no result from the probe: " << to_acp(command);
            return run;
        }
        run.growth = peak > before ? peak - before : 0;
        run.output = text.substr(first_line + 1);
        std::istringstream lines(run.output);
        for (std::string l; std::getline(lines, l);) run.lines.push_back(l.substr(0, l.find('\r')));
        std::printf("Unlha %s %s: the peak working set grew %llu KiB\n", to_acp(mode).c_str(), to_acp(archive).c_str(),
                    run.growth >> 10);
        EXPECT_LT(run.growth, kGrowthCeiling) << to_acp(command);
        EXPECT_LT(run.output.size(), 1024u);
        return run;
    }

    static std::wstring* archives_;
    std::wstring work_;
};

std::wstring* UnlhaMemoryTest::archives_ = nullptr;

bool starts_with(const std::string& s, const std::string& start) { return s.compare(0, start.size(), start) == 0; }

// Wine looks through a whole folder for each new name in it, so 70,000 files in
// one folder would take it half an hour: without folders, only the names that
// end in "00.txt" are extracted, after a walk through all of the entries.
constexpr wchar_t kFlatPattern[] = L"*00.txt";
bool flat_selected(uint32_t index) { return index % 100 == 0 && index != 0; }

TEST_F(UnlhaMemoryTest, ManyEntriesInEveryMode) {
    for (const std::wstring mode : {L"x", L"e", L"t", L"l"}) {
        const ProbeRun r = probe(mode, L"many.lzh", mode == L"e" ? kFlatPattern : L"*.*");
        EXPECT_EQ(r.result, 0) << to_acp(mode);
        // The buffer holds the start of the report, the count of the rest and "done".
        ASSERT_GE(r.lines.size(), 3u) << to_acp(mode);
        EXPECT_TRUE(starts_with(r.lines.end()[-2], "... ")) << r.output;
        EXPECT_TRUE(r.lines.end()[-2].find(" more lines not shown (errors: 0, warnings: 0)") != std::string::npos)
            << r.output;
        EXPECT_EQ(r.lines.back(), "done");
        if (mode == L"l") {
            EXPECT_TRUE(starts_with(r.lines.front(), "        size       packed method")) << r.output;
        }
        if (mode != L"x" && mode != L"e") continue;
        EXPECT_EQ(r.lines.front(), mode == L"x" ? "extracted dir0/file0.txt" : "extracted dir100/file100.txt")
            << r.output;
        const std::map<std::string, std::string> files = files_below(destination());
        size_t selected = 0;
        for (uint32_t i = 0; i < kManyEntries; ++i) selected += mode == L"x" || flat_selected(i);
        EXPECT_EQ(files.size(), selected) << to_acp(mode);
        for (const uint32_t i : {100u, 34500u, kManyEntries - 100}) {
            const std::string name = tools::many_entries_name(i);
            const auto found = files.find(mode == L"x" ? name : name.substr(name.find('/') + 1));
            ASSERT_NE(found, files.end()) << name;
            EXPECT_EQ(found->second, tools::many_entries_content(i)) << name;
        }
        fs::remove_all(fs::path(destination()));
    }
}

// The one failure comes after 70,000 warnings, and is what the buffer keeps.
TEST_F(UnlhaMemoryTest, ManyLinksKeepTheirOneFailure) {
    for (const std::wstring mode : {L"x", L"e", L"t", L"l"}) {
        const ProbeRun r = probe(mode, L"links.lzh");
        if (mode == L"l") {
            EXPECT_EQ(r.result, 0);
            continue;
        }
        EXPECT_EQ(r.result, 1) << to_acp(mode);
        ASSERT_GE(r.lines.size(), 3u) << to_acp(mode);
        EXPECT_TRUE(starts_with(r.lines.front(), "warning: symbolic link not created: dir0/link0|target")) << r.output;
        EXPECT_EQ(r.lines.end()[-2],
                  "error: refused, it lies behind the symbolic link dir0/link0: dir0/link0/behind.txt")
            << r.output;
        EXPECT_TRUE(starts_with(r.lines.back(), "... ")) << r.output;
        EXPECT_TRUE(r.lines.back().find(" more lines not shown (errors: 0, warnings: ") != std::string::npos)
            << r.output;
        if (mode == L"t") continue;
        EXPECT_EQ(files_below(destination()), (std::map<std::string, std::string>{{tools::kAfterLinks, "after\n"}}));
        fs::remove_all(fs::path(destination()));
    }
}

// Only errors are kept when they alone fill the buffer, each with its name cut.
TEST_F(UnlhaMemoryTest, HugeHeadersKeepTheirErrors) {
    std::map<std::string, std::string> expected;
    for (const auto& f : tools::kHugeHeadersFiles) expected[f.name] = f.content;
    for (const std::wstring mode : {L"x", L"e", L"t", L"l"}) {
        const ProbeRun r = probe(mode, L"huge.lzh");
        // The listing has a heading before and "done" after.
        const size_t head = mode == L"l" ? 1 : 0, tail = mode == L"l" ? 2 : 1;
        ASSERT_GE(r.lines.size(), head + 2 + tail) << to_acp(mode);
        for (size_t i = head; i + tail < r.lines.size(); ++i) {
            const std::string& line = r.lines[i];
            EXPECT_EQ(line.substr(line.size() - 11), " (name cut)") << line;
            if (mode != L"l") {
                EXPECT_TRUE(starts_with(line, "error: refused, the name is longer than any disk allows")) << line;
            }
        }
        EXPECT_TRUE(starts_with(r.lines.end()[-tail], "... ")) << r.output;
        if (mode == L"l") {
            EXPECT_EQ(r.result, 0);
            EXPECT_EQ(r.lines.back(), "done");
            continue;
        }
        EXPECT_EQ(r.result, 1) << to_acp(mode);
        if (mode == L"t") continue;
        EXPECT_EQ(files_below(destination()), expected);
        fs::remove_all(fs::path(destination()));
    }
}

}  // namespace
}  // namespace lzh::test
