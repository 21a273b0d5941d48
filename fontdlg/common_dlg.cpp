// Creating cCommonDlg with the system's dialog functions, and writing Action, which
// runs the dialog of its number.
#include "fontdlg/common_dlg.h"

#include "fontdlg/dialog_api.h"
#include "platform/files.h"

namespace fontdlg {

cCommonDlg::cCommonDlg() : cCommonDlg(SystemDialogApi()) {}

cCommonDlg::cCommonDlg(const DialogApi& api) : cCommonDlg(platform::CurrentFolder(), &api) {}

void cCommonDlg::Action(std::int16_t intNewAction) {
    Action_ = intNewAction;
    switch (intNewAction) {
    case 1:
        ShowOpen();
        break;
    case 2:
        ShowSave();
        break;
    case 3:
        ShowColor();
        break;
    case 4:
        ShowFont();
        break;
    case 5:
        ShowPrinter();
        break;
    case 6:
        ShowHelp();
        break;  // the help file, not the HTML help
    default:
        break;
    }
}

}  // namespace fontdlg
