// The unlha tool as a shell user meets it: the built binary, real archives,
// real folders, its exit status and what it prints where.
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace lzh::test {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun run_tool(const std::string& arguments, const fs::path& folder) {
    const fs::path err_file = folder / ".stderr";
    const std::string command = "cd '" + folder.string() + "' && '" + std::string(UNLHA_TOOL) + "' " + arguments +
                                " 2>'" + err_file.string() + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = pclose(pipe);
    std::string err = read_file(err_file);
    fs::remove(err_file);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct ToolCase {
    const char* name;
    std::string arguments;
    int status;
    const char* in_output;  // expected on stdout (success) or stderr (failure)
};

TEST(UnlhaToolTest, ExitStatusAndMessages) {
    const ToolCase cases[] = {
        {"no arguments", "", 1, "usage"},
        {"unknown command", "q " + quoted(fixture("h1_lh5.lzh")), 1, "usage"},
        {"too many arguments", "x a b c", 1, "usage"},
        {"list", "l " + quoted(fixture("h2_lh7.lzh")), 0, "-lh7-"},
        {"list escapes names", "l " + quoted(fixture("handmade/control_chars.lzh")), 0, "ctl\\x1B[31m.txt"},
        {"list shows comments", "l " + quoted(fs::path(LZH_QUIRK_FIXTURES_DIR) / "amiga_comment.lzh"), 0,
         " metadata.txt\n                                                         : This is a comment on the file.\n"},
        {"test", "t " + quoted(fixture("big_h1_lh7.lzh")), 0, "ok"},
        {"test finds a CRC error", "t " + quoted(fixture("handmade/bad_crc.lzh")), 1, "CRC error: bad.txt"},
        {"missing archive", "x missing.lzh out", 1, "cannot open missing.lzh"},
        {"not an archive", "t " + quoted(fixture("handmade/not_archive.txt")), 1, "not an LZH archive"},
        {"unsupported method", "t " + quoted(fixture("handmade/unknown_method.lzh")), 1, "unsupported method -lh9-"},
    };
    for (const ToolCase& c : cases) {
        TempDir temp;
        const ToolRun r = run_tool(c.arguments, temp.path());
        EXPECT_EQ(r.status, c.status) << c.name;
        const std::string& where = c.status == 0 ? r.out : r.err;
        EXPECT_NE(where.find(c.in_output), std::string::npos) << c.name << "\nout: " << r.out << "\nerr: " << r.err;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << c.name;
    }
}

// Switches stand anywhere after the command, as in the DLL's command text: the
// thread limit changes nothing of what comes out, and others are reported.
TEST(UnlhaToolTest, TakesTheDllsSwitchesAnywhereAfterTheCommand) {
    TempDir temp;
    const std::string archive = quoted(fixture("handmade/same_names.lzh"));
    const ToolRun plain = run_tool("x " + archive + " plain", temp.path());
    const ToolRun before = run_tool("x -threads=3 " + archive + " before", temp.path());
    const ToolRun after = run_tool("x " + archive + " after -threads=1", temp.path());
    EXPECT_EQ(plain.status, 0) << plain.err;
    for (const ToolRun* r : {&before, &after}) {
        EXPECT_EQ(r->status, 0) << r->err;
        EXPECT_EQ(r->out, plain.out);
        EXPECT_EQ(r->err, plain.err);
    }
    EXPECT_EQ(files_below(temp.path() / "before"), files_below(temp.path() / "plain"));
    EXPECT_EQ(files_below(temp.path() / "after"), files_below(temp.path() / "plain"));
    EXPECT_EQ(files_below(temp.path() / "plain").size(), 13u);
    const ToolRun unknown = run_tool("t -q -threads=99 " + quoted(fixture("h2_lh7.lzh")), temp.path());
    EXPECT_EQ(unknown.status, 0) << unknown.err;
    EXPECT_EQ(unknown.err, "warning: switch ignored: -q\nwarning: switch ignored: -threads=99\n");
}

// An Amiga program begins with zero bytes, and none of its "-lh5-" is a header:
// no mode may take it for an empty archive and succeed with nothing done.
TEST(UnlhaToolTest, AProgramWithoutAnArchiveFailsInEveryMode) {
    const fs::path program = fs::path(LZH_QUIRK_FIXTURES_DIR) / "amiga_no_archive.run";
    for (const char* mode : {"x", "e", "t", "l"}) {
        TempDir temp;
        const ToolRun r = run_tool(std::string(mode) + " " + quoted(program), temp.path());
        EXPECT_EQ(r.status, 1) << mode;
        EXPECT_EQ(r.err, "error: not an LZH archive\n") << mode;
        EXPECT_EQ(r.out, "") << mode;
        EXPECT_TRUE(files_below(temp.path()).empty()) << mode;
    }
}

// Lines go out as they are made, each to its stream: what was done to standard
// output, warnings and errors to standard error, whatever the outcome.
TEST(UnlhaToolTest, EachLineGoesToItsOwnStream) {
    TempDir temp;
    const ToolRun t = run_tool("t " + quoted(fixture("handmade/bad_crc.lzh")), temp.path());
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.out, "ok        good1.txt\nok        good2.txt\n");
    EXPECT_EQ(t.err, "error: CRC error: bad.txt\n");
    const ToolRun x = run_tool("x " + quoted(fixture("handmade/traversal.lzh")) + " out", temp.path());
    EXPECT_EQ(x.status, 0);
    EXPECT_NE(x.out.find("extracted evil0.txt\n"), std::string::npos) << x.out;
    EXPECT_EQ(x.out.find("warning"), std::string::npos) << x.out;
    EXPECT_NE(x.err.find("warning: name made safe: "), std::string::npos) << x.err;
    EXPECT_EQ(x.err.find("extracted"), std::string::npos) << x.err;
    // Both streams into one file keep the report's order.
    const fs::path both = temp.path() / "both.txt";
    const std::string command = "'" + std::string(UNLHA_TOOL) + "' t " + quoted(fixture("handmade/bad_crc.lzh")) +
                                " >" + quoted(both) + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file(both), "ok        good1.txt\nerror: CRC error: bad.txt\nok        good2.txt\n");
}

TEST(UnlhaToolTest, ExtractsIntoTheCurrentOrAGivenFolder) {
    TempDir temp;
    EXPECT_EQ(run_tool("x " + quoted(fixture("handmade/level1_folder.lzh")), temp.path()).status, 0);
    EXPECT_EQ(read_file(temp.path() / "one/two/c.txt"), "C\n");
    EXPECT_EQ(run_tool("x " + quoted(fixture("handmade/level3.lzh")) + " 'new folder'", temp.path()).status, 0);
    EXPECT_EQ(read_file(temp.path() / "new folder/l3/three.txt"), "L3\n");
    EXPECT_EQ(run_tool("e " + quoted(fixture("handmade/level0_paths.lzh")) + " flat", temp.path()).status, 0);
    EXPECT_EQ(files_below(temp.path() / "flat"),
              (std::map<std::string, std::string>{{"a.txt", "A\n"}, {"b.txt", "B\n"}}));
}

// A write that fails half-way (the file-size limit stands in for a full disk)
// fails the run and leaves no partial file; a file of the entry's name that was
// there before stays as it was.
TEST(WriteFailureTest, AFailedWriteFailsTheRunAndLeavesTheOldFileAlone) {
    for (const bool old_file : {false, true}) {
        SCOPED_TRACE(old_file ? "over an old file" : "into an empty folder");
        TempDir temp;
        if (old_file) std::ofstream(temp.path() / "big.bin") << "the old big.bin\n";
        end_kept_threads();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            const RunOutcome x = run(Mode::extract, fixture("big_h2_lh5.lzh"), temp.path());
            const bool reported = x.report.find(L"write failed (disk full?): big.bin") != std::wstring::npos;
            _exit(x.result == ResultCode::entries_failed && reported ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        using Files = std::map<std::string, std::string>;
        EXPECT_EQ(files_below(temp.path()), (old_file ? Files{{"big.bin", "the old big.bin\n"}} : Files{}));
    }
}

// Entries of one name, as a shell user sees them: success, every file kept,
// and a line for each that went elsewhere.
TEST(UnlhaToolTest, KeepsEntriesOfOneNameApartAndSaysWhere) {
    TempDir temp;
    const ToolRun r = run_tool("x " + quoted(fixture("handmade/same_names.lzh")) + " out", temp.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: name already taken, kept apart: README.TXT -> README (2).TXT\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("extracted README (2).TXT\n"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(temp.path() / "out/Readme.txt"), "first readme\n");
    EXPECT_EQ(read_file(temp.path() / "out/README (2).TXT"), "second readme\n");
    EXPECT_EQ(files_below(temp.path() / "out").size(), 13u);
}

TEST(UnlhaToolTest, AFailedEntryKeepsTheFileOfItsName) {
    TempDir temp;
    fs::create_directories(temp.path() / "out");
    { std::ofstream(temp.path() / "out/bad.txt") << "mine\n"; }
    const ToolRun r = run_tool("x " + quoted(fixture("handmade/bad_crc.lzh")) + " out", temp.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("error: CRC error: bad.txt"), std::string::npos) << r.err;
    EXPECT_EQ(files_below(temp.path() / "out"),
              (std::map<std::string, std::string>{{"bad.txt", "mine\n"}, {"good1.txt", "1\n"}, {"good2.txt", "3\n"}}));
}

}  // namespace
}  // namespace lzh::test
