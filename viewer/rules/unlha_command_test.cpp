#include "viewer/rules/unlha_command.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

// The command text itself is checked as the bytes the archiver gets, in
// viewer/unlha_command_test.cpp.
TEST(UnlhaSucceededTest, LooksOnlyAtTheLowSixteenBits) {
    struct Case {
        int result;
        bool succeeded;
    } cases[] = {{0, true},          {1, false},      {-1, false},        {0x10000, true},
                 {0x7FFF0000, true}, {0x8000, false}, {0x12340001, false}};
    for (const auto& c : cases) EXPECT_EQ(UnlhaSucceeded(c.result), c.succeeded) << c.result;
}

TEST(UnlhaReportOfTest, KeepsWhatTheArchiverWroteAndDropsTheBlanksItLeft) {
    struct Case {
        std::string output, report;
    } cases[] = {
        {std::string(1024, ' '), ""},                                        // nothing written
        {"error: not an LZH archive\r\n", "error: not an LZH archive\r\n"},  // ended by its NUL
        {"error: bad CRC" + std::string(1010, ' '), "error: bad CRC"},       // written without a NUL
        {"  indented  report", "  indented  report"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnlhaReportOf(c.output), c.report) << c.output.size();
}

}  // namespace
}  // namespace viewer
