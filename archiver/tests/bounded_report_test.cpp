/*
 * Feeds fixed lists of lines into a BoundedReport of a given capacity and checks the finished text
 * byte for byte, then by its rules. The helper run() builds a fresh report, passes the lines
 * through add() in order and returns what finish() gives, so the table and the sweep take the same
 * path. The table pins down exact outputs for chosen sizes. The sweep reads the output back line
 * by line and balances what is shown against the numbers in the count line. The last test asks for
 * the error count without finishing the report.
 */
#include "archiver/core/bounded_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lzh {
namespace {

// The text is borrowed, so whatever owns it must outlive the Line and stay where it is in memory.
struct Line {
    LineKind kind;
    const wchar_t* text;
};

void add(Report& report, const Line& line) {
    switch (line.kind) {
    case LineKind::info:
        report.info(line.text);
        break;
    case LineKind::warning:
        report.warning(line.text);
        break;
    case LineKind::error:
        report.error(line.text);
        break;
    }
}

// The lines go in wide and come out as narrow text, so sizes measured on the result are bytes, the
// unit the capacities are compared in.
std::string run(size_t capacity, const std::vector<Line>& lines, const std::wstring& closing = L"done") {
    BoundedReport report(capacity);
    for (const Line& line : lines) add(report, line);
    return report.finish(closing);
}

constexpr LineKind I = LineKind::info, W = LineKind::warning, E = LineKind::error;

// The field kept is the whole expected output, count line and closing line included, and its
// ending also decides which closing text the test passes in.
struct BoundCase {
    const char* what;
    size_t capacity;
    std::vector<Line> lines;
    std::string kept;
};

// Each line is its text and CR LF: "extracted a" takes 13 bytes, the count of
// lines left out 53.
const BoundCase kCases[] = {
    {"all fits",
     100,
     {{I, L"extracted a"}, {W, L"w"}, {I, L"extracted b"}},
     "extracted a\r\nwarning: w\r\nextracted b\r\ndone\r\n"},
    {"the start stays, then the count and the closing line",
     80,
     {{I, L"extracted a"},
      {I, L"extracted b"},
      {I, L"extracted c"},
      {I, L"extracted d"},
      {I, L"extracted e"},
      {I, L"extracted f"},
      {I, L"extracted g"},
      {I, L"extracted h"}},
     "extracted a\r\n... 7 more lines not shown (errors: 0, warnings: 0)\r\ndone\r\n"},
    {"a late error displaces the latest other lines",
     90,
     {{I, L"extracted a"},
      {I, L"extracted b"},
      {I, L"extracted c"},
      {I, L"extracted d"},
      {I, L"extracted e"},
      {I, L"extracted f"},
      {I, L"extracted g"},
      {E, L"CRC error: e"},
      {I, L"extracted h"}},
     "extracted a\r\nerror: CRC error: e\r\n... 7 more lines not shown (errors: 0, warnings: 0)\r\n"},
    {"errors displace warnings and other lines",
     170,
     {{I, L"extracted a"},
      {W, L"first"},
      {W, L"second"},
      {E, L"CRC error: vvvvvvvvvv"},
      {E, L"CRC error: wwwwwwwwww"},
      {E, L"CRC error: xxxxxxxxxx"},
      {E, L"CRC error: yyyyyyyyyy"},
      {E, L"CRC error: zzzzzzzzzz"}},
     "error: CRC error: vvvvvvvvvv\r\nerror: CRC error: wwwwwwwwww\r\nerror: CRC error: xxxxxxxxxx\r\n"
     "... 5 more lines not shown (errors: 2, warnings: 2)\r\n"},
    {"an error longer than the buffer is left out and counted, and so are the lesser lines after it",
     72,
     {{I, L"extracted a"}, {E, L"a very long error line that cannot fit in this buffer at all, not at all"}, {I, L"c"}},
     "extracted a\r\n... 2 more lines not shown (errors: 1, warnings: 0)\r\n"},
    {"no room at all: the closing lines alone, for the caller to cut",
     0,
     {{E, L"x"}},
     "... 1 more lines not shown (errors: 1, warnings: 0)\r\n"},
};

// An empty closing text adds no line. The late-error case shows the sum: 13 bytes for "extracted
// a", 21 for the error and 53 for the count make 87 of 90, which would leave no room for the 6 of
// "done" and its CR LF.
TEST(BoundedReportTest, KeepsErrorsFirstAndTheStart) {
    for (const BoundCase& c : kCases) {
        // The size check comes first because compare() throws when the subtraction wraps round to
        // a position past the end.
        const bool closes = c.kept.size() >= 6 && c.kept.compare(c.kept.size() - 6, 6, "done\r\n") == 0;
        EXPECT_EQ(run(c.capacity, c.lines, closes ? L"done" : L""), c.kept) << c.what;
    }
}

// Over every buffer size, with a report that does not fit: never more than the
// buffer holds, every line either kept or counted, errors before other lines,
// and of the errors the earliest.
TEST(BoundedReportTest, HoldsToItsBoundAtEverySize) {
    std::vector<std::wstring> texts;
    std::vector<Line> lines;
    std::vector<std::string> errors;
    for (int i = 0; i < 40; ++i) {
        // The error test wins where both match: 31 gives 3 mod 7 and 1 mod 5, and is an error.
        // This makes 6 errors, 7 warnings and 27 other lines.
        const LineKind kind = i % 7 == 3 ? E : i % 5 == 1 ? W : I;
        const wchar_t* words = kind == E ? L"CRC error: " : i % 3 == 0 ? L"ok " : L"extracted ";
        texts.push_back(words + std::to_wstring(i) + L".txt");
        if (kind == E) errors.push_back("error: CRC error: " + std::to_string(i) + ".txt");
    }
    // Pointers are taken only once texts is complete, since a push_back that reallocates could
    // leave earlier c_str() results dangling. The kind is worked out again by the same formula as
    // above, so the two must be changed together.
    for (size_t i = 0; i < texts.size(); ++i) lines.push_back({i % 7 == 3 ? E : i % 5 == 1 ? W : I, texts[i].c_str()});
    const std::string closing = "done\r\n";
    const std::string full = run(100000, lines);
    // The last sizes reach past the full text, so the sweep also covers reports with nothing left
    // out and no count line.
    for (size_t capacity = 80; capacity < full.size() + 10; ++capacity) {
        const std::string kept = run(capacity, lines);
        ASSERT_LE(kept.size(), capacity);
        ASSERT_EQ(kept.compare(kept.size() - closing.size(), closing.size(), closing), 0) << capacity;
        std::vector<std::string> kept_errors;
        size_t shown = 0, lesser = 0;
        // Each turn handles one line ended by CR LF, and the step of 2 jumps over that pair to the
        // next start.
        for (size_t start = 0, end; (end = kept.find("\r\n", start)) != std::string::npos; start = end + 2) {
            ++shown;
            if (kept.compare(start, 7, "error: ") == 0) kept_errors.push_back(kept.substr(start, end - start));
            // Each comparison is tied to the start of the line, so the "errors:" inside the count
            // line is not taken for an error. A warning such as "warning: ok 6.txt" is counted
            // once, by its prefix.
            lesser += kept.compare(start, 9, "warning: ") == 0 || kept.compare(start, 10, "extracted ") == 0 ||
                      kept.compare(start, 3, "ok ") == 0;
        }
        unsigned long left_out = 0, errors_left_out = 0, warnings_left_out = 0;
        const size_t count = kept.find("... ");
        if (count != std::string::npos) {
            ASSERT_EQ(std::sscanf(kept.c_str() + count, "... %lu more lines not shown (errors: %lu, warnings: %lu)",
                                  &left_out, &errors_left_out, &warnings_left_out),
                      3);
            // The count line stands for other lines and is not one of the 40 itself. With 2 lines
            // kept, shown goes from 4 to 3, and 3 - 1 + 38 gives 40.
            --shown;
        }
        EXPECT_EQ(shown - 1 + left_out, lines.size()) << capacity;  // the closing line aside
        EXPECT_EQ(kept_errors.size() + errors_left_out, errors.size()) << capacity;
        // Comparing with the first errors of the full list checks their order as well as which
        // ones were kept.
        EXPECT_EQ(kept_errors, std::vector<std::string>(errors.begin(), errors.begin() + kept_errors.size()))
            << capacity;
        // Leaving out an error is allowed only when no warning or other line is shown; leaving out
        // lesser lines while all errors stand is fine.
        EXPECT_TRUE(errors_left_out == 0 || lesser == 0) << capacity;
    }
}

// With a capacity of 0 the count must come from the calls made, not from the text held.
TEST(BoundedReportTest, CountsErrorsForTheResult) {
    BoundedReport report(0);
    report.info(L"a");
    report.error(L"b");
    report.error(L"c");
    EXPECT_EQ(report.errors(), 2);
}

}  // namespace
}  // namespace lzh
