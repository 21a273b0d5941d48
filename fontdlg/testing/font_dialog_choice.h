// Fills the platform's font dialog as a user would: picks the face, the style, the
// size and the colour in its lists and ticks its effect boxes, each followed by the
// notification the dialog acts on. Works on a dialog of this or another process.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace fontdlg::testing {

struct FontDialogChoice {
    std::wstring face;               // empty: leave as it is
    std::optional<int> styleIndex;   // 0 regular, 1 italic, 2 bold, 3 bold italic
    std::wstring size;               // empty: leave as it is
    std::optional<COLORREF> colour;  // one of the dialog's colours
    std::optional<bool> strikeout;
    std::optional<bool> underline;
};

void ChooseInFontDialog(HWND dialog, const FontDialogChoice& choice);

}  // namespace fontdlg::testing
