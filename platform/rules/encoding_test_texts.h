// The encoding tests' texts in testdata/: the same hand-written Japanese readmes in
// every encoding, made by make_texts.sh with iconv.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace platform::testing_texts {

// The readmes, each as NAME.utf8, NAME.sjis, NAME.euc and (but for the two with
// half-width katakana) NAME.jis:
//   prose            a readme: title, sections, a box-drawn table, a licence
//   kana             hiragana-heavy lines, one katakana line
//   kanji            kanji-heavy licence terms
//   eucsafe          lines whose EUC-JP bytes are also well-formed code page 932
//   halfwidth        half-width katakana lines and one full-width line
//   halfwidth_pairs  half-width katakana words of even length only, whose code page
//                    932 bytes are also well-formed EUC-JP
inline const char* const kTexts[] = {"prose", "kana", "kanji", "eucsafe", "halfwidth", "halfwidth_pairs"};

// The bytes of testdata/NAME.EXTENSION; "" when the file is missing.
inline std::string TextBytes(const std::string& name, const std::string& extension) {
    const char* root = std::getenv("KAPELU_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/platform/rules/testdata/" + name + "." + extension,
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline bool HasHalfWidthKatakana(const std::string& name) { return name.rfind("halfwidth", 0) == 0; }

}  // namespace platform::testing_texts
