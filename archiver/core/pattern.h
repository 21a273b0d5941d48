// File patterns of the command language: '*' for any run of characters, '?' for
// one, letter case ignored as Windows file names ignore it, whatever the locale
// (base/rules/wildcard.h). "*.*" and "*" select everything, names without a dot
// included; either separator stands for the other. A pattern with a folder
// separator is matched against the entry's whole path, any other against its
// file name alone.
#pragma once

#include <string>
#include <vector>

namespace lzh {

bool matches_pattern(const std::wstring& pattern, const std::wstring& path);

// True when `patterns` is empty or any one of them matches.
bool selected_by(const std::vector<std::wstring>& patterns, const std::wstring& path);

}  // namespace lzh
