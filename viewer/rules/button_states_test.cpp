#include "viewer/rules/button_states.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace viewer {
namespace {

ButtonStates AfterSteps(ButtonStates start, std::initializer_list<ButtonStep> steps) {
    for (ButtonStep step : steps) start = Apply(start, step);
    return start;
}

// {cmdHlp, cmdNext, cmdCopy, cmdOpen}
constexpr ButtonStates kAllEnabled{true, true, true, true};
constexpr ButtonStates kAllDisabled{false, false, false, false};

TEST(ButtonStatesTest, LoadingDisablesCopyOpenNextAndLeavesHelpAsDefined) {
    EXPECT_EQ(Apply(kAllEnabled, ButtonStep::Load), (ButtonStates{true, false, false, false}));
    EXPECT_EQ(Apply(kAllDisabled, ButtonStep::Load), kAllDisabled);
}

TEST(ButtonStatesTest, ViewingCycles) {
    using S = ButtonStep;
    struct Case {
        const char* what;
        std::initializer_list<ButtonStep> steps;
        ButtonStates expected;
    } cases[] = {
        {"unpacked, help and text",
         {S::Load, S::Clear, S::OpenStart, S::ArchiverSuccess, S::HelpFound, S::TextFound},
         {true, true, true, false}},
        {"unpacked, text only", {S::Load, S::OpenStart, S::ArchiverSuccess, S::TextFound}, {false, true, true, false}},
        {"unpacked, no text", {S::Load, S::OpenStart, S::ArchiverSuccess}, {false, false, true, false}},
        {"rejected archive, texts found anyway",
         {S::Load, S::Clear, S::OpenStart, S::ArchiverFailure, S::TextFound},
         {false, true, false, false}},
        {"copy after viewing",
         {S::Load, S::OpenStart, S::ArchiverSuccess, S::HelpFound, S::TextFound, S::Copy},
         {true, false, false, true}},
        {"next archive after a copy",
         {S::Copy, S::Clear, S::OpenStart, S::ArchiverSuccess},
         {false, false, true, false}},
        {"clearing enables copy, nothing else", {S::Load, S::Clear}, {false, false, true, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterSteps(kAllDisabled, c.steps), c.expected) << c.what;
}

TEST(ButtonStatesTest, OpeningStartsFromDisabledHelpNextAndOpenButKeepsCopy) {
    EXPECT_EQ(Apply(kAllEnabled, ButtonStep::OpenStart), (ButtonStates{false, false, true, false}));
}

}  // namespace
}  // namespace viewer
