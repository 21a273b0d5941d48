// Every text that the program shows in Japanese, in one place for a reader or a
// translator: window captions, the controls' captions and tool tips, labels, and the
// messages with their titles. Where the program puts in a part of its own (a path, a
// name, a number), the text marks it %1, %2; Fill puts the parts in.
//
// The texts are the program's, byte for byte: "\r" is a line break in a message box,
// "\r\n" one in a text box or label; half-width katakana (ﾃﾞｽｸﾄｯﾌﾟ) are as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace texts {

// The main window, Form1.
inline constexpr wchar_t kForm1Caption[] = L"LZH\u3000Readme\u3000【 カ ペ ル 】";
inline constexpr wchar_t kText2Caption[] = L"Text2";
inline constexpr wchar_t kText3Caption[] = L"Text3";
inline constexpr wchar_t kNextCaption[] = L"NEXT";
inline constexpr wchar_t kNextToolTip[] = L"次のテキスト";
inline constexpr wchar_t kCopyCaption[] = L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ";
inline constexpr wchar_t kCopyToolTip[] = L"ﾃﾞｽｸﾄｯﾌﾟにコピーする";
inline constexpr wchar_t kOpenCaption[] = L"開く";
inline constexpr wchar_t kOpenToolTip[] = L"コピーしたフォルダを開く";
inline constexpr wchar_t kHelpCaption[] = L"*.HLP";
inline constexpr wchar_t kHelpToolTip[] = L"ヘルプファイルの表示";

// What Text2 says instead of a text's name.
inline constexpr wchar_t kNoTextMessage[] = L"Readme.txtは存在しません";
inline constexpr wchar_t kNotUnpackedMessage[] = L"書庫を展開できませんでした";
// After the font command: %1 the font's name, %2 its size.
inline constexpr wchar_t kFontInText2[] = L"%1, %2ﾎﾟｲﾝﾄ";

// The About window, frmAbout.
inline constexpr wchar_t kAboutCaption[] = L"ﾊﾞｰｼﾞｮﾝ情報 Project1";
inline constexpr wchar_t kAboutTitle[] = L"README.TXT 閲覧  解凍ソフト";
inline constexpr wchar_t kAboutLabel1[] = L"【カペル】";
inline constexpr wchar_t kAboutVersion[] = L"Version";
inline constexpr wchar_t kAboutLabel2[] = L"0.10";
inline constexpr wchar_t kAboutDescription[] = L"ｱﾌﾟﾘｹｰｼｮﾝの説明";
inline constexpr wchar_t kAboutLabel3[] = L"README.txtを確認しながら連続的に\r\nlzhファイルを解凍するソフトです";

// Message boxes: each title, then its message.
// A work root is left over beside the program (%1 its drive, "C:").
inline constexpr wchar_t kLeftoverTitle[] = L"エラーです！！";
inline constexpr wchar_t kLeftoverPrompt[] = L"%1\\tempaフォルダを\r削除してもう一度起動してください";
// A drive that cannot be read.
inline constexpr wchar_t kMediaPromptTitle[] = L"メディアの挿入";
inline constexpr wchar_t kMediaPrompt[] = L"フロッピーまたは ＣＤ－ＲＯＭをセットして\rOKをクリックしてください";
// The desktop copy refused: a reason, then what became of the unpacked folder.
inline constexpr wchar_t kRefusedReplacementTitle[] = L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ";
inline constexpr wchar_t kWorkFolderMissingReason[] = L"展開したフォルダ %1 が見つかりません。";  // %1 the work folder
inline constexpr wchar_t kTargetMissingReason[] = L"フォルダを %1 へ移動できませんでした。";  // %1 the desktop folder
inline constexpr wchar_t kTargetIsFileReason[] = L"デスクトップに同じ名前のファイル %1 があります。";
inline constexpr wchar_t kNoRecycleBinReason[] =
    L"デスクトップのフォルダ %1 の中身をごみ箱に移せないため、置き換えられません。";
inline constexpr wchar_t kNothingDeletedOpenAgain[] = L"\r何も削除していません。書庫をもう一度開いてください。";
inline constexpr wchar_t kNothingDeletedKept[] = L"\r何も削除していません。展開したファイルは %1 に残っています。";
// The copy's folder cannot be opened (%1 the folder).
inline constexpr wchar_t kFileManagerFailedTitle[] = L"開く";
inline constexpr wchar_t kFileManagerFailed[] = L"エクスプローラーを起動できませんでした。\r%1";
// The archiver library or its entry is missing (%1 where it was looked for).
inline constexpr wchar_t kMissingLibraryTitle[] = L"unlha32.dll";
inline constexpr wchar_t kMissingLibrary[] = L"アーカイバ ライブラリ unlha32.dll が見つかりません。\r\n%1";
inline constexpr wchar_t kMissingEntry[] = L"unlha32.dll に関数 Unlha がありません。\r\n%1";
// An error that no handler expected.
inline constexpr wchar_t kErrorTitle[] = L"LZH Readme";
inline constexpr wchar_t kUnexpectedError[] = L"予期しないエラーです";

// The text with %1 to %9 replaced by the parts, in one pass: a part is never read for
// marks of its own. A mark without its part, and a % not before a digit, stay as they are.
std::wstring Fill(std::wstring_view text, const std::vector<std::wstring>& parts);

}  // namespace texts
