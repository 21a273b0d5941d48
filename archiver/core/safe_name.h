// The one rule set that turns an archive's name into a path that is safe to
// create below the destination folder, on Windows and elsewhere alike.
//
//  1. '\' and '/' both separate folders (after decoding, so a Shift_JIS second
//     byte 0x5C is never one).
//  2. A drive at the start ("C:"), leading separators, empty components and "."
//     are dropped, so every path is relative ("\\server\share\a" gives
//     "server/share/a"); ".." takes away the component before it and is dropped
//     at the top, so "a/../b" is "b" and "../../b" is "b": it never climbs out.
//  3. A name holding a control character (U+0000-U+001F, U+007F) is refused:
//     such names are attacks on a terminal or broken headers, and no guess at
//     a replacement would be what the archive's author meant. In each
//     component, the characters Windows forbids in names, < > : " | ? *,
//     become '_'; a ':' thus never names an alternate data stream.
//  4. Trailing dots and blanks are removed (Windows would drop them silently and
//     make two names one); a component left empty is dropped.
//  5. A component whose part before the first dot, trailing blanks aside, is a
//     Windows device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with the
//     superscript digits too, CONIN$, CONOUT$) gets a '_' in front: "_CON.txt".
//  6. A name with no component left is refused too.
//
// Nothing else is changed: letter case, Japanese characters and blanks inside a
// name stay as the archive gives them.
#pragma once

#include <string>
#include <vector>

namespace lzh {

struct SafePath {
    std::vector<std::wstring> components;  // empty: refused
    bool changed = false;                  // the rules altered the name
    std::wstring refusal;                  // why, when refused

    bool refused() const { return components.empty(); }
    std::wstring joined(wchar_t separator = L'/') const;
};

SafePath make_safe_path(const std::wstring& archive_name);

}  // namespace lzh
