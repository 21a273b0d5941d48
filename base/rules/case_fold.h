// Letter case as Windows file systems ignore it: two names are the same file
// when their characters agree after this folding. NTFS compares names through
// an upper-case table of simple (one-to-one) mappings; this is that mapping for
// the scripts that archive names use: ASCII, Latin-1 and Latin Extended-A,
// Greek, Cyrillic, Roman numerals, circled letters and the full-width Latin
// letters of Japanese text. Everything else, kana and kanji included, has no
// case and stays as it is. Built in, not taken from the C library, so that the
// native tool and the DLL fold alike whatever the locale.
#pragma once

#include <string>

namespace base {

// The upper-case form of `c`, or `c` itself.
wchar_t fold_case(wchar_t c);

bool same_ignoring_case(const std::wstring& a, const std::wstring& b);

}  // namespace base
