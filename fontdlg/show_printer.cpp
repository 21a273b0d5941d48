// ShowPrinter: the platform's printer dialog, with the page range and copies as
// 16-bit numbers.
#include <windows.h>
#include <commdlg.h>

#include <exception>
#include <limits>

#include "fontdlg/common_dlg.h"
#include "fontdlg/dialog_api.h"
#include "fontdlg/owner_handle.h"
#include "platform/error.h"
#include "platform/win32_owners.h"

namespace fontdlg {
namespace {

#ifndef _WIN64
static_assert(sizeof(PRINTDLGA) == 66, "the byte-string PRINTDLG of 32-bit Windows");
#endif

// The field holds a signed 16-bit value; a number outside that range cannot go in.
WORD PageField(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        throw platform::Error(ERROR_ARITHMETIC_OVERFLOW, "a page number or copy count outside 16 bits");
    }
    return static_cast<WORD>(static_cast<std::int16_t>(value));
}

std::int32_t FromPageField(WORD field) { return static_cast<std::int16_t>(field); }

}  // namespace

void cCommonDlg::ShowPrinter() {
    // A failure of any step ends the operation quietly; what was set before stays.
    try {
        ShowPrinterSteps();
    } catch (const std::exception&) {
    }
}

void cCommonDlg::ShowPrinterSteps() {
    Action_ = 5;
    DialogResult_ = 0;
    ErrNumber_ = 0;
    const DialogApi& api = Api();

    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = OwnerHandle(Form_);
    dialog.hDC = reinterpret_cast<HDC>(static_cast<INT_PTR>(hdc_));
    dialog.Flags = static_cast<DWORD>(Flags_);
    dialog.nFromPage = PageField(FromPage_);
    dialog.nToPage = PageField(ToPage_);
    dialog.nMinPage = PageField(Min_);
    dialog.nMaxPage = PageField(Max_);
    dialog.nCopies = PageField(Copies_);

    DialogResult_ = api.PrintDlgA(&dialog);
    // The object keeps none of what the dialog allocated: its printer settings blocks
    // and a device context it made (hdc stays as it was) are given back on the way out.
    const platform::GlobalBlock devMode(dialog.hDevMode);
    const platform::GlobalBlock devNames(dialog.hDevNames);
    const platform::MemoryDc madeDc(dialog.hDC != reinterpret_cast<HDC>(static_cast<INT_PTR>(hdc_)) ? dialog.hDC
                                                                                                    : nullptr);

    if (DialogResult_ == 0) {
        ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
        if (CancelError_) CancelButton_ = true;
    } else if (DialogResult_ == 1) {
        FromPage_ = FromPageField(dialog.nFromPage);
        ToPage_ = FromPageField(dialog.nToPage);
        Min_ = FromPageField(dialog.nMinPage);
        Max_ = FromPageField(dialog.nMaxPage);
        Copies_ = FromPageField(dialog.nCopies);
    } else {
        ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
    }
}

}  // namespace fontdlg
