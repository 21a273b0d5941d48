#include "fontdlg/testing/font_dialog_choice.h"

#include <dlgs.h>

namespace fontdlg::testing {
namespace {

void NotifySelection(HWND dialog, int listId) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, listId)));
}

void SelectText(HWND dialog, int listId, const std::wstring& text) {
    HWND list = GetDlgItem(dialog, listId);
    const LRESULT index =
        SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifySelection(dialog, listId);
}

void SelectIndex(HWND dialog, int listId, int index) {
    SendMessageW(GetDlgItem(dialog, listId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifySelection(dialog, listId);
}

void SelectColour(HWND dialog, COLORREF colour) {
    HWND list = GetDlgItem(dialog, cmb4);
    const auto count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (static_cast<COLORREF>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == colour) {
            SelectIndex(dialog, cmb4, i);
            return;
        }
    }
}

void SetBox(HWND dialog, int boxId, bool on) {
    SendMessageW(GetDlgItem(dialog, boxId), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(boxId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, boxId)));
}

}  // namespace

void ChooseInFontDialog(HWND dialog, const FontDialogChoice& choice) {
    if (!choice.face.empty()) SelectText(dialog, cmb1, choice.face);  // refills styles and sizes
    if (choice.styleIndex) SelectIndex(dialog, cmb2, *choice.styleIndex);
    if (!choice.size.empty()) SelectText(dialog, cmb3, choice.size);
    if (choice.colour) SelectColour(dialog, *choice.colour);
    if (choice.strikeout) SetBox(dialog, chx1, *choice.strikeout);
    if (choice.underline) SetBox(dialog, chx2, *choice.underline);
}

}  // namespace fontdlg::testing
