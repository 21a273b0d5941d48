/*
 * Parses command texts with parse_command and compares the resulting command field by field. The
 * main table runs as a parameterized test, one instance for each row, and covers quoting, folders
 * with blanks, patterns and the progress switch. Separate tests cover switches that are kept as
 * ignored, the range of the thread switch, and texts that must give a problem instead of a
 * command. Tests that read the command first assert that it is there.
 */
#include "archiver/core/command.h"

#include <gtest/gtest.h>

namespace lzh {
namespace {

// A destination or pattern list that the text does not give is expected to be empty, not filled
// with a default. show_progress is expected to be true unless -n is present.
struct CommandCase {
    const wchar_t* text;
    Mode mode;
    const wchar_t* archive;
    const wchar_t* destination;
    std::vector<std::wstring> patterns;
    bool show_progress;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase. It goes through PrintToString because a narrow stream does not print wide text as
// text.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::wstring(c.text)); }

const CommandCase kCommands[] = {
    // Exactly what the viewer sends: an unpaired final quote.
    {L"x \"C:\\dl\\Sample.lzh\" C:\\tempa\\sample\\ *.*\"",
     Mode::extract,
     L"C:\\dl\\Sample.lzh",
     L"C:\\tempa\\sample\\",
     {L"*.*"},
     true},
    // A work folder with blanks reaches us unquoted.
    {L"x \"C:\\My Downloads\\a b.lzh\" C:\\tempa\\a b c\\ *.*\"",
     Mode::extract,
     L"C:\\My Downloads\\a b.lzh",
     L"C:\\tempa\\a b c\\",
     {L"*.*"},
     true},
    // Japanese folder whose Shift_JIS bytes hold 0x5C: the text is already Unicode.
    {L"x \"D:\\表示.lzh\" D:\\tempa\\表示 ソフト\\ *.*\"",
     Mode::extract,
     L"D:\\表示.lzh",
     L"D:\\tempa\\表示 ソフト\\",
     {L"*.*"},
     true},
    {L"e \"a.lzh\" \"C:\\out dir\\\" readme.txt \"my file.txt\"",
     Mode::extract_flat,
     L"a.lzh",
     L"C:\\out dir\\",
     {L"readme.txt", L"my file.txt"},
     true},
    {L"x a.lzh out\\", Mode::extract, L"a.lzh", L"out\\", {}, true},
    {L"x a.lzh", Mode::extract, L"a.lzh", L"", {}, true},
    {L"X a.lzh *.txt", Mode::extract, L"a.lzh", L"", {L"*.txt"}, true},
    {L"x a.lzh \"quoted pattern.txt\"", Mode::extract, L"a.lzh", L"", {L"quoted pattern.txt"}, true},
    {L"x a.lzh C:\\out\\ docs\\*.txt", Mode::extract, L"a.lzh", L"C:\\out\\", {L"docs\\*.txt"}, true},
    {L"x -n a.lzh C:\\out\\", Mode::extract, L"a.lzh", L"C:\\out\\", {}, false},
    {L"x a.lzh C:\\out\\ -n *.*", Mode::extract, L"a.lzh", L"C:\\out\\", {L"*.*"}, false},
    {L"  t   \"C:\\x.lzh\"  ", Mode::test, L"C:\\x.lzh", L"", {}, true},
    {L"l C:\\x.lzh", Mode::list, L"C:\\x.lzh", L"", {}, true},
    {L"v C:\\x.lzh", Mode::list, L"C:\\x.lzh", L"", {}, true},
    {L"x a.lzh /tmp/out/ *", Mode::extract, L"a.lzh", L"/tmp/out/", {L"*"}, true},
};

class CommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, Parses) {
    const CommandCase& c = GetParam();
    const ParsedCommand parsed = parse_command(c.text);
    // Must be an ASSERT, because the lines below dereference the command.
    ASSERT_TRUE(parsed.command) << parsed.problem.size();
    EXPECT_EQ(parsed.command->mode, c.mode);
    EXPECT_EQ(parsed.command->archive, c.archive);
    EXPECT_EQ(parsed.command->destination, c.destination);
    EXPECT_EQ(parsed.command->patterns, c.patterns);
    EXPECT_EQ(parsed.command->show_progress, c.show_progress);
}

// The prefix gives these instances the suite name Table/CommandTest. Without it they would share a
// suite with the plain CommandTest tests below, and googletest fails a suite that mixes fixture
// classes.
INSTANTIATE_TEST_SUITE_P(Table, CommandTest, ::testing::ValuesIn(kCommands));

// Ignored switches keep their dash and their order, and the first word without a dash is still
// found as the archive.
TEST(CommandTest, UnknownSwitchesAreKeptForTheReport) {
    const ParsedCommand parsed = parse_command(L"x -jso1 -a1 a.lzh");
    ASSERT_TRUE(parsed.command);
    EXPECT_EQ(parsed.command->archive, L"a.lzh");
    EXPECT_EQ(parsed.command->ignored_switches, (std::vector<std::wstring>{L"-jso1", L"-a1"}));
}

// -threads=N takes 1 to 64, letter case ignored, before the archive or among
// the patterns; any other value is no limit, only a switch reported as ignored.
TEST(CommandTest, ThreadSwitchTakesOneToSixtyFour) {
    struct ThreadCase {
        const wchar_t* text;
        unsigned threads;
        std::vector<std::wstring> ignored;
    };
    // A 0 in threads means that no limit was given. Of two valid switches the later one wins, so 4
    // then 2 gives 2 and neither is reported. The whole value must be a number: "2x" is not read
    // as 2.
    const ThreadCase kCases[] = {
        {L"x a.lzh", 0, {}},
        {L"x -threads=1 a.lzh", 1, {}},
        {L"t -THREADS=8 a.lzh", 8, {}},
        {L"x a.lzh C:\\out\\ -Threads=64 *.*", 64, {}},
        {L"x -threads=4 -threads=2 a.lzh", 2, {}},
        {L"x -threads=0 a.lzh", 0, {L"-threads=0"}},
        {L"x -threads=65 a.lzh", 0, {L"-threads=65"}},
        {L"x -threads=100 a.lzh", 0, {L"-threads=100"}},
        {L"x -threads= a.lzh", 0, {L"-threads="}},
        {L"x -threads=2x a.lzh", 0, {L"-threads=2x"}},
        {L"x -threads=-2 a.lzh", 0, {L"-threads=-2"}},
        {L"x -threads a.lzh", 0, {L"-threads"}},
    };
    for (const ThreadCase& c : kCases) {
        const ParsedCommand parsed = parse_command(c.text);
        ASSERT_TRUE(parsed.command) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(parsed.command->threads, c.threads) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(parsed.command->ignored_switches, c.ignored) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(parsed.command->archive, L"a.lzh") << testing::PrintToString(std::wstring(c.text));
    }
}

// The command must be one known letter, so "extract" is not read as "e". An archive name must
// follow: an empty pair of quotes does not count as one, and neither does a switch, as in "x -n".
TEST(CommandTest, RejectsWhatIsNoCommand) {
    for (const wchar_t* text : {L"", L"   ", L"x", L"x   ", L"q a.lzh", L"extract a.lzh", L"x \"\"", L"x -n"}) {
        const ParsedCommand parsed = parse_command(text);
        EXPECT_FALSE(parsed.command) << testing::PrintToString(std::wstring(text));
        EXPECT_FALSE(parsed.problem.empty());
    }
}

}  // namespace
}  // namespace lzh
