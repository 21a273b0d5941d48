// ShowHelp and ShowHtmlHelp: the help file through WinHelpA, the HTML help through
// HtmlHelpA of hhctrl.ocx. Neither reports anything; their results are not examined.
#include <windows.h>

#include <cstdint>

#include "fontdlg/common_dlg.h"
#include "fontdlg/dialog_api.h"
#include "fontdlg/owner_handle.h"
#include "platform/codepage.h"

namespace fontdlg {

void cCommonDlg::ShowHelp() {
    if (HelpFile_.empty() || HelpCommand_ == 0) return;
    const DialogApi& api = Api();
    const HWND owner = OwnerHandle(Form_);
    api.WinHelpA(owner, platform::ToCodePage(HelpFile_).c_str(), static_cast<UINT>(HelpCommand_),
                 static_cast<ULONG_PTR>(static_cast<std::uint32_t>(HelpContext_)));
}

void cCommonDlg::ShowHtmlHelp() {
    if (HtmlHelpFile_.empty()) return;  // a command of 0 is still passed on
    const DialogApi& api = Api();
    const HWND owner = OwnerHandle(Form_);
    api.HtmlHelpA(owner, platform::ToCodePage(HtmlHelpFile_).c_str(), static_cast<UINT>(HtmlHelpCommand_),
                  static_cast<DWORD_PTR>(static_cast<std::uint32_t>(HtmlHelpContext_)));
}

}  // namespace fontdlg
