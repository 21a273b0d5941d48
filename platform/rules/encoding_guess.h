// The encoding of a text file that has no byte-order mark, told from its bytes. Old
// readmes come in Shift_JIS (code page 932), newer ones in UTF-8, those from UNIX
// tools in EUC-JP and those from mail and news in ISO-2022-JP; each is tried in the
// order in which its bytes least often pass for another:
//
//   1. ISO-2022-JP: its escape sequences, and not one byte above 0x7F.
//   2. UTF-8: well formed, with at least one byte above 0x7F.
//   3. Well formed in only one of code page 932 and EUC-JP: that one.
//   4. Well formed in both (the pairs of an EUC-JP text often read as half-width
//      katakana in code page 932): code page 932 unless the EUC-JP reading is
//      plainly Japanese, see EucJpReadsBetter.
//   5. Otherwise (ASCII alone, or well formed in none): code page 932, as texts have
//      always been read.
//
// A Shift_JIS text thus reads as it always has, half-width katakana and all.
#pragma once

#include "platform/rules/japanese_encodings.h"
#include "platform/rules/text_decoding.h"

#include <string_view>

namespace platform {

// One of CodePage, Utf8, EucJp and Iso2022Jp.
TextEncoding GuessTextEncoding(std::string_view bytes);

// For bytes well formed in both. Read as code page 932 such bytes hold nothing but
// half-width katakana and the kanji and extensions of the leads 8E, 8F and E0 to FC,
// never a full-width kana. So the EUC-JP reading wins when kana make up a quarter or
// more of its characters, as in any Japanese prose (a half-width katakana text read
// as EUC-JP is a scatter of kanji), or when only the code page reading needs
// user-defined or vendor-extension characters.
bool EucJpReadsBetter(const JapaneseReading& eucJp, const JapaneseReading& shiftJis);

}  // namespace platform
