// A text file's bytes as the program's text: decoded by its byte-order mark when it
// has one, else in the encoding its bytes tell (UTF-8, EUC-JP, ISO-2022-JP or, as a
// rule, the system code page: encoding_guess.h); every line end becomes CR LF.
#pragma once

#include <string>

namespace platform {

std::wstring DecodeTextFile(const std::string& bytes);
// The same decoding, with the line ends left as they are.
std::wstring DecodeTextFileKeepingLineEnds(const std::string& bytes);

}  // namespace platform
