// The texts of the file dialogs (filter, name and title buffers) and the error table.
#include <gtest/gtest.h>

#include <set>

#include "fontdlg/rules/dialog_filter.h"
#include "fontdlg/rules/err_description.h"
#include "fontdlg/rules/file_dialog_buffers.h"

namespace fontdlg {
namespace {

using namespace std::string_literals;

TEST(DialogFilter, BarsBecomeNulsAndOneNulEndsTheList) {
    const struct {
        std::wstring filter, dialogFilter;
    } cases[] = {
        {L"Text (*.txt)|*.txt", L"Text (*.txt)\0*.txt\0"s},
        {L"Text|*.txt|All|*.*", L"Text\0*.txt\0All\0*.*\0"s},
        {L"Text|*.txt\0"s, L"Text\0*.txt\0"s},  // already ends in a NUL
        {L"", L"\0"s},
        {L"|", L"\0"s},
        {L"a||b|", L"a\0\0b\0"s},
        {L"ﾃｷｽﾄ|*.txt", L"ﾃｷｽﾄ\0*.txt\0"s},
    };
    for (const auto& c : cases) EXPECT_EQ(DialogFilterFromFilter(c.filter), c.dialogFilter);
}

TEST(DialogFilter, NewObjectsFilterIsTheAllFilesPair) { EXPECT_EQ(kAllFilesDialogFilter, L"All Files (*.*)\0*.*\0"s); }

TEST(ErrorTable, EveryNumberHasItsMessageAndTwoPairsShare) {
    const std::int64_t numbers[] = {-32768, 20476, 20477, 20478, 24574, 28660, 28661, 28662, 28663,
                                    28664,  28665, 28666, 28667, 28668, 28669, 28670, 28671, 32751,
                                    32752,  32755, 32757, 32758, 32759, 32760, 32761, 32765};
    const std::wstring unknown = ErrorMessageForNumber(0);
    std::set<std::wstring> distinct;
    for (std::int64_t number : numbers) {
        const std::wstring message = ErrorMessageForNumber(number);
        EXPECT_NE(message, unknown) << number;
        distinct.insert(message);
    }
    EXPECT_EQ(distinct.size(), 24u);
    EXPECT_EQ(ErrorMessageForNumber(28668), ErrorMessageForNumber(28671));
    EXPECT_EQ(ErrorMessageForNumber(32760), ErrorMessageForNumber(32761));
}

TEST(ErrorTable, MessagesAreTheSystemsOwnTexts) {
    const struct {
        std::int64_t number;
        std::wstring message;
    } cases[] = {
        {-32768, L"関数がダイアログ ボックスをロードできません。"},
        {20476, L"メンバ lpstrFile が指すバッファが小さすぎます。"},
        {24574, L"フォントが存在しません。"},
        {28663, L"通常使うプリンタが設定されていません。"},
        {28671,
         L"PDReturnDefault フラグが設定されていますが、hDevMode フィールドまたは hDevNames フィールドが 0 "
         L"ではありません。"},
        {32755, L"[キャンセル] ボタンが選択されました。"},
        {32761, L"関数が指定したリソースをロードできません。"},
        {32765, L"関数を初期化できません。"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorMessageForNumber(c.number), c.message) << c.number;
}

TEST(ErrorTable, NumbersOutsideTheTableGiveTheUnknownErrorMessage) {
    for (std::int64_t number : {0, 1, -1, 20475, 28659, 28672, 32756, 32762, 32766, 32767, -32767, 65535}) {
        EXPECT_EQ(ErrorMessageForNumber(number), L"未知のｴﾗｰです。") << number;
    }
}

TEST(ErrDescription, ExtendedCodesFindTheirMessages) {
    const struct {
        std::int32_t extended;
        std::int64_t tableNumber;
    } cases[] = {
        {0xFFFF, -32768},  // CDERR_DIALOGFAILURE
        {0x3003, 20476},   // FNERR_BUFFERTOOSMALL
        {0x3002, 20477},   // FNERR_INVALIDFILENAME
        {0x2001, 24574},   // CFERR_NOFONTS
        {0x1008, 28663},   // PDERR_NODEFAULTPRN
        {0x1003, 28668},   // PDERR_RETDEFFAILURE
        {2, 32765},        // CDERR_INITIALIZATION
        {7, 32760},        // CDERR_LOADRESFAILURE
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TableNumberFromExtendedError(c.extended), c.tableNumber);
        EXPECT_EQ(ErrDescriptionForExtendedError(c.extended), ErrorMessageForNumber(c.tableNumber));
    }
    // PDERR_DEFAULTDIFFERENT (0x100C) has no message of its own.
    EXPECT_EQ(ErrDescriptionForExtendedError(0x100C), L"未知のｴﾗｰです。");
    EXPECT_EQ(ErrDescriptionForExtendedError(0), L"未知のｴﾗｰです。");  // a plain cancel
}

}  // namespace
}  // namespace fontdlg
