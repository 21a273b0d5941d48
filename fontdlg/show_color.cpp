// ShowColor: the platform's colour dialog, with sixteen white custom colours made
// anew for each call.
#include <windows.h>
#include <commdlg.h>

#include <array>

#include "fontdlg/common_dlg.h"
#include "fontdlg/dialog_api.h"
#include "fontdlg/owner_handle.h"

namespace fontdlg {

#ifndef _WIN64
static_assert(sizeof(CHOOSECOLORA) == 36, "the byte-string CHOOSECOLOR of 32-bit Windows");
#endif

void cCommonDlg::ShowColor() {
    Action_ = 3;
    DialogResult_ = 0;
    ErrNumber_ = 0;
    const DialogApi& api = Api();

    std::array<COLORREF, 16> customColors;
    customColors.fill(0xFFFFFFFF);  // every byte 255

    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = OwnerHandle(Form_);
    // The structure declares the instance as a window handle.
    dialog.hInstance = reinterpret_cast<HWND>(GetModuleHandleW(nullptr));
    dialog.rgbResult = Color_;
    dialog.lpCustColors = customColors.data();
    dialog.Flags = static_cast<DWORD>(Flags_);

    DialogResult_ = api.ChooseColorA(&dialog);
    if (DialogResult_ == 0) {
        ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
        CancelButton_ = true;  // whatever CancelError holds
    } else if (DialogResult_ == 1) {
        Color_ = dialog.rgbResult;
    } else {
        ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
    }
}

}  // namespace fontdlg
