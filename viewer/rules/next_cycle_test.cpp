#include "viewer/rules/next_cycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace viewer {
namespace {

// Presses NEXT from the given TextIndex and returns the names shown, in order.
std::vector<std::wstring> Presses(const std::vector<std::wstring>& matches, std::int16_t index, int count,
                                  std::int16_t* finalIndex = nullptr) {
    std::vector<std::wstring> shown;
    for (int i = 0; i < count; ++i) {
        NextStep step = NextText(matches, index);
        shown.push_back(step.name);
        index = step.textIndex;
    }
    if (finalIndex) *finalIndex = index;
    return shown;
}

TEST(NextCycleTest, OpeningWithoutReadmeShowsTheFirstThenCycles) {
    const std::vector<std::wstring> texts = {L"a.txt", L"b.txt", L"c.txt"};
    // The opening runs NEXT once from 0 (a.txt, index 1); then b, c, and a again.
    std::int16_t index = 0;
    EXPECT_EQ(Presses(texts, 0, 1, &index), (std::vector<std::wstring>{L"a.txt"}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Presses(texts, 1, 4, &index), (std::vector<std::wstring>{L"b.txt", L"c.txt", L"a.txt", L"b.txt"}));
    EXPECT_EQ(index, 2);
}

TEST(NextCycleTest, IndexAfterEachPress) {
    const std::vector<std::wstring> texts = {L"a.txt", L"b.txt", L"c.txt"};
    struct Case {
        std::int16_t before;
        const wchar_t* shown;
        std::int16_t after;
    } cases[] = {{0, L"a.txt", 1}, {1, L"b.txt", 2}, {2, L"c.txt", 3}, {3, L"a.txt", 1}, {7, L"a.txt", 1}};
    for (const auto& c : cases) {
        const NextStep step = NextText(texts, c.before);
        EXPECT_EQ(step.name, c.shown) << c.before;
        EXPECT_EQ(step.textIndex, c.after) << c.before;
    }
}

TEST(NextCycleTest, AReadmeOpenedFirstIsShownAgainByTheFirstPress) {
    // The opening shows readme.txt with TextIndex 0; the first NEXT shows the first match.
    const std::vector<std::wstring> texts = {L"readme.txt", L"z.txt"};
    EXPECT_EQ(Presses(texts, 0, 3), (std::vector<std::wstring>{L"readme.txt", L"z.txt", L"readme.txt"}));
}

TEST(NextCycleTest, TheOnlyTextComesBackAtEveryPress) {
    EXPECT_EQ(Presses({L"README.TXT"}, 0, 3), (std::vector<std::wstring>{L"README.TXT", L"README.TXT", L"README.TXT"}));
}

TEST(NextCycleTest, NoTextsLeftGivesNoName) {
    for (std::int16_t index : {0, 1, 5}) {
        const NextStep step = NextText({}, index);
        EXPECT_EQ(step.name, L"");
        EXPECT_EQ(step.textIndex, 1);
    }
}

}  // namespace
}  // namespace viewer
