// ShowOpen and ShowSave: the platform's open and save dialogs, through the one
// private ShowFileDialog. Every text goes to the byte-string dialog in the system
// code page; the name and title buffers keep their full length both ways.
#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "fontdlg/common_dlg.h"
#include "fontdlg/dialog_api.h"
#include "fontdlg/owner_handle.h"
#include "fontdlg/rules/file_dialog_buffers.h"
#include "platform/codepage.h"
#include "platform/error.h"

namespace fontdlg {

namespace {

// The structure without the fields that later versions of Windows added, as the
// dialogs have always taken it (OPENFILENAME_SIZE_VERSION_400A, as a constant).
constexpr DWORD kOpenFileNameSize = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR);
#ifndef _WIN64
static_assert(kOpenFileNameSize == 76, "the byte-string OPENFILENAME of 32-bit Windows");
#endif

}  // namespace

void cCommonDlg::ShowOpen() { ShowFileDialog(1); }
void cCommonDlg::ShowSave() { ShowFileDialog(2); }

void cCommonDlg::ShowFileDialog(std::int16_t kind) {
    // A failure of any step ends the operation quietly; what was set before stays.
    try {
        ShowFileDialogSteps(kind);
    } catch (const std::exception&) {
    }
}

void cCommonDlg::ShowFileDialogSteps(std::int16_t kind) {
    Action_ = kind;
    DialogResult_ = 0;
    ErrNumber_ = 0;
    const DialogApi& api = Api();

    const std::optional<std::wstring> nameBuffer = FileNameBuffer(FileName_, MaxFileSize_);
    if (!nameBuffer)
        throw platform::Error(ERROR_INVALID_PARAMETER, "the file-name buffer is smaller than one character");
    // Held in std::string, each text keeps its own terminating NUL behind its data: the
    // filter list thus ends in two NULs, and DefaultExt's one NUL is an empty extension.
    const std::string filter = platform::ToCodePage(DialogFilter_);
    std::string file = platform::ToCodePage(*nameBuffer);
    std::string title = platform::ToCodePage(FileTitleBuffer(FileTitle_));
    const std::string initDir = platform::ToCodePage(InitDir_);
    const std::string dialogTitle = platform::ToCodePage(DialogTitle_);
    const std::string defaultExt = platform::ToCodePage(DefaultExt_);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = kOpenFileNameSize;
    dialog.hwndOwner = OwnerHandle(Form_);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(FilterIndex_);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(MaxFileSize_);  // the bytes of a longer name stay unused
    dialog.lpstrFileTitle = title.data();
    dialog.nMaxFileTitle = static_cast<DWORD>(title.size());
    dialog.lpstrInitialDir = initDir.c_str();
    dialog.lpstrTitle = dialogTitle.c_str();
    dialog.Flags = static_cast<DWORD>(Flags_);
    dialog.lpstrDefExt = defaultExt.c_str();

    DialogResult_ = kind == 1 ? api.GetOpenFileNameA(&dialog) : api.GetSaveFileNameA(&dialog);
    if (DialogResult_ == 0) {
        // A cancel leaves the extended code 0; a failure keeps its code.
        ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
        if (CancelError_) {
            CancelButton_ = true;
            FileName_.clear();
        }
    } else if (DialogResult_ == 1) {
        FileName_ = ReturnedFileName(platform::FromCodePage(file), Flags_);
        FileTitle_ = ReturnedFileTitle(platform::FromCodePage(title));
    } else {
        ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
    }
}

}  // namespace fontdlg
