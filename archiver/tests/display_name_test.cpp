/*
 * Checks how escape_for_display makes an entry's name fit to print: control characters become
 * visible \xNN text, and a name whose escaped form exceeds 128 characters keeps its first 87 and
 * last 40 around an ellipsis, followed by a note. A table pins the exact cuts, and a sweep over
 * many lengths checks the bound and the point where cutting begins.
 */
#include "archiver/core/display_name.h"

#include <gtest/gtest.h>

#include <string>

namespace lzh {
namespace {

// The note comes on top of the bound, so a cut name may be 128 + 11 characters long. It must stay
// defined above kCuts, whose initializers use it.
const std::wstring kCut = L" (name cut)";

TEST(DisplayNameTest, EscapesControlCharacters) {
    EXPECT_EQ(escape_for_display(L"tmp/\x1b]2;title\x07\n"), L"tmp/\\x1B]2;title\\x07\\x0A");
    // The literal is split because a hex escape takes every hex digit that follows: L"\x9bb" would
    // be one character.
    EXPECT_EQ(escape_for_display(L"a\x7f\x9b"
                                 L"b"),
              L"a\\x7F\\x9Bb");
    // Backslashes and printable non-ASCII characters pass through unchanged.
    EXPECT_EQ(escape_for_display(L"C:\\表示.txt"), L"C:\\表示.txt");
    EXPECT_EQ(escape_for_display(L""), L"");
}

struct CutCase {
    const char* what;
    std::wstring name;
    std::wstring shown;
};

std::wstring repeated(const std::wstring& piece, size_t times) {
    std::wstring out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The parts add up to 87 + 1 + 40 = 128. In the deep path, 12 folders of 7 and "fol" make 87,
// while "older/", 4 folders and the 6 characters of the file name make 40. A part may fall short:
// after 86 letters an escape of 4 no longer fits.
const CutCase kCuts[] = {
    {"as long as may be shown", std::wstring(128, L'a'), std::wstring(128, L'a')},
    {"one more", std::wstring(129, L'a'), std::wstring(87, L'a') + L"…" + std::wstring(40, L'a') + kCut},
    {"a deep path keeps its file name", repeated(L"folder/", 40) + L"名前.txt",
     repeated(L"folder/", 12) + L"fol…older/" + repeated(L"folder/", 4) + L"名前.txt" + kCut},
    // 21 escapes in the 87 characters of the start, 10 in the 40 of the end:
    // an escape is never halved.
    {"a megabyte of control characters", std::wstring(1 << 20, L'\x01'),
     repeated(L"\\x01", 21) + L"…" + repeated(L"\\x01", 10) + kCut},
    {"an escape that would straddle the cut", std::wstring(86, L'a') + L"\x1b" + std::wstring(100, L'b'),
     std::wstring(86, L'a') + L"…" + std::wstring(40, L'b') + kCut},
    // A UTF-16 pair (as Windows holds U+1F600) is one character, never halved.
    {"a surrogate pair on the cut",
     std::wstring(86, L'a') + L"\xD83D\xDE00" + std::wstring(100, L'b') + L"\xD83D\xDE00" + std::wstring(39, L'c'),
     std::wstring(86, L'a') + L"\xD83D\xDE00…\xD83D\xDE00" + std::wstring(39, L'c') + kCut},
};

TEST(DisplayNameTest, CutsALongNameBetweenItsStartAndItsEnd) {
    for (const CutCase& c : kCuts) EXPECT_EQ(escape_for_display(c.name), c.shown) << c.what;
}

TEST(DisplayNameTest, NoNameIsShownLongerThanTheBound) {
    for (size_t length = 0; length < 600; length += 7) {
        std::wstring name;
        for (size_t i = 0; i < length; ++i) name += i % 5 == 0 ? L'\x1f' : L'x';
        const std::wstring shown = escape_for_display(name);
        EXPECT_LE(shown.size(), kMaxShownNameCharacters + kCut.size()) << length;
        const bool cut =
            shown.size() >= kCut.size() && shown.compare(shown.size() - kCut.size(), kCut.size(), kCut) == 0;
        // Every fifth character, from the first on, takes 4 places instead of 1, which adds 3 for
        // each of the length / 5 (rounded up) control characters. Length 77 gives 77 + 48 = 125
        // and stays whole; 84 gives 84 + 51 = 135 and is cut.
        EXPECT_EQ(cut, length + 3 * ((length + 4) / 5) > kMaxShownNameCharacters) << length;
    }
}

}  // namespace
}  // namespace lzh
