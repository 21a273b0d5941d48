/*
 * Runs a table of archive names through make_safe_path and compares the joined components, the
 * refusal and the changed flag with each row. A single parameterized test reads the rows, so a new
 * naming rule needs only a new row. An empty expected path stands for a refused name, which ties
 * the path and refusal checks to one column.
 */
#include "archiver/core/safe_name.h"

#include <gtest/gtest.h>

namespace lzh {
namespace {

struct NameCase {
    const wchar_t* archive_name;
    const wchar_t* safe;  // components joined by '/'; empty: refused
    // Stays false when only the separators differ: docs\guide.txt becomes docs/guide.txt and still
    // counts as unchanged.
    bool changed;
};

// Wrapped in a wstring because gtest would print a bare wchar_t pointer with its address.
void PrintTo(const NameCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::wstring(c.archive_name)); }

// A ".." takes back the component before it and is dropped at the top: in a/../../b/evil.txt the
// first removes a, the second finds nothing, and b/evil.txt is left. Forbidden characters each
// become '_', while one control character refuses the whole name.
const NameCase kNameCases[] = {
    {L"readme.txt", L"readme.txt", false},
    {L"docs/guide.txt", L"docs/guide.txt", false},
    {L"docs\\guide.txt", L"docs/guide.txt", false},
    {L"表示/ソフト.txt", L"表示/ソフト.txt", false},
    {L"My Documents/a b.txt", L"My Documents/a b.txt", false},
    // Climbing and absolute names.
    {L"../evil.txt", L"evil.txt", true},
    {L"..\\..\\evil.txt", L"evil.txt", true},
    {L"a/../../b/evil.txt", L"b/evil.txt", true},
    {L"a/..\\../b", L"b", true},
    {L"a/b/../c", L"a/c", true},
    {L"/etc/passwd", L"etc/passwd", true},
    {L"\\windows\\win.ini", L"windows/win.ini", true},
    {L"C:\\autoexec.bat", L"autoexec.bat", true},
    {L"c:relative.txt", L"relative.txt", true},
    {L"\\\\server\\share\\x.txt", L"server/share/x.txt", true},
    {L"\\\\?\\C:\\x.txt", L"_/C_/x.txt", true},
    {L"./a/./b", L"a/b", true},
    // Device names, with and without extension, in any case.
    {L"CON", L"_CON", true},
    {L"con.txt", L"_con.txt", true},
    {L"dir/NUL.tar.gz", L"dir/_NUL.tar.gz", true},
    {L"aux", L"_aux", true},
    {L"PRN.log", L"_PRN.log", true},
    {L"com1", L"_com1", true},
    {L"COM9.x", L"_COM9.x", true},
    {L"lpt1", L"_lpt1", true},
    {L"con .txt", L"_con .txt", true},
    {L"COM\u00B9", L"_COM\u00B9", true},
    {L"CONIN$", L"_CONIN$", true},
    {L"COM0", L"COM0", false},
    {L"COM10", L"COM10", false},
    {L"console.txt", L"console.txt", false},
    {L"icon.txt", L"icon.txt", false},
    // Streams, control and forbidden characters, trailing dots and blanks.
    {L"file.txt:stream", L"file.txt_stream", true},
    {L"a<b>c\"d|e?f*g", L"a_b_c_d_e_f_g", true},
    {L"bell\x07.txt", L"", true},
    {L"esc\x1b[31m.txt", L"", true},
    {L"dir/line\nbreak", L"", true},
    {L"del\x7f", L"", true},
    {L"trail.", L"trail", true},
    {L"trail . .", L"trail", true},
    {L"dir. /x", L"dir/x", true},
    // Nothing left.
    {L"", L"", true},
    {L"..", L"", true},
    {L"/", L"", true},
    {L"C:\\", L"", true},
    {L". . .", L"", true},
};

class SafeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeNameTest, FollowsTheRules) {
    const NameCase& c = GetParam();
    const SafePath safe = make_safe_path(c.archive_name);
    EXPECT_EQ(safe.joined(), std::wstring(c.safe));
    EXPECT_EQ(safe.refused(), std::wstring(c.safe).empty());
    // A refusal must carry its reason, and an accepted name must have none.
    EXPECT_EQ(safe.refusal.empty(), !safe.refused());
    EXPECT_EQ(safe.changed, c.changed);
    // Checked per component, since joined() would hide a separator left inside one. A refused row
    // passes with no components.
    for (const std::wstring& component : safe.components) {
        EXPECT_NE(component, L"..");
        EXPECT_EQ(component.find_first_of(L"\\/:"), std::wstring::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SafeNameTest, ::testing::ValuesIn(kNameCases));

}  // namespace
}  // namespace lzh
