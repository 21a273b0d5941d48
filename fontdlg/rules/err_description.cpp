#include "fontdlg/rules/err_description.h"

#include <iterator>

namespace fontdlg {
namespace {

struct NumberedMessage {
    std::int64_t number;
    const wchar_t* message;
};

// Two pairs of numbers share a message.
const wchar_t kDefaultPrinterHandles[] =
    L"PDReturnDefault フラグが設定されていますが、hDevMode フィールドまたは hDevNames フィールドが 0 ではありません。";
const wchar_t kCannotLoadResource[] = L"関数が指定したリソースをロードできません。";

const NumberedMessage kMessages[] = {
    {-32768, L"関数がダイアログ ボックスをロードできません。"},
    {20476, L"メンバ lpstrFile が指すバッファが小さすぎます。"},
    {20477, L"ファイル名が無効です。"},
    {20478, L"メモリ不足のために、リスト ボックスをサブクラス化できません。"},
    {24574, L"フォントが存在しません。"},
    {28660, L"WIN.INI ファイル内の [devices] セクションに、必要なプリンタについてのエントリがありません。"},
    {28661, L"PrintDlg 関数が情報コンテキストを作成できません。"},
    {28662, L"DevMode データ構造と DevNames データ構造のデータが異なるプリンタを指しています。"},
    {28663, L"通常使うプリンタが設定されていません。"},
    {28664, L"プリンタ ドライバが見つかりません。"},
    {28665, L"PrintDlg 関数を初期化できません。"},
    {28666, L"プリンタ ドライバが DevMode データ構造を初期化できません。"},
    {28667, L"PrintDlg 関数が、指定したプリンタ ドライバをロードできません。"},
    {28668, kDefaultPrinterHandles},
    {28669, L"CommonDialog 関数が WIN.INI の [devices] セクションの文字列を解析できません。"},
    {28670, L"必要なリソースを読み込めません。"},
    {28671, kDefaultPrinterHandles},
    {32751, L"Microsoft Windows のヘルプを呼び出せません。"},
    {32752, L"FileName プロパティまたは Filter プロパティにメモリを割り当てられません。"},
    {32755, L"[キャンセル] ボタンが選択されました。"},
    {32757, L"関数が、ハンドルに関連付けられたメモリをロックできません。"},
    {32758, L"関数が、内部のデータ構造にメモリを割り当てられません。"},
    {32759, L"関数が指定したリソースをロックできません。"},
    {32760, kCannotLoadResource},
    {32761, kCannotLoadResource},
    {32765, L"関数を初期化できません。"},
};
static_assert(std::size(kMessages) == 26, "the table has 26 numbers");

}  // namespace

std::wstring ErrorMessageForNumber(std::int64_t tableNumber) {
    for (const auto& entry : kMessages) {
        if (entry.number == tableNumber) return entry.message;
    }
    return L"未知のｴﾗｰです。";
}

}  // namespace fontdlg
