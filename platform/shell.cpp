#include "platform/shell.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/last_error.h"

#include <shellapi.h>

namespace platform {

void ShellDeleteFolder(HWND owner, const std::wstring& path) {
    // pFrom is a list of paths, each NUL-ended, the list ended by one more NUL.
    std::string from = ToCodePage(path);
    from.push_back('\0');  // std::string adds the list's final NUL itself
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = owner;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.pTo = nullptr;
    operation.fFlags = FOF_NOCONFIRMATION;
    operation.fAnyOperationsAborted = FALSE;
    operation.hNameMappings = nullptr;
    operation.lpszProgressTitle = nullptr;
    SHFileOperationA(&operation);
}

bool HasRecycleBin(const std::wstring& path) {
    // The path itself, which the call takes as well as a drive's root: the system is
    // asked about the very place (a desktop redirected to a network share keeps a bin
    // of its own, which the share's root may not have).
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof bin;
    return SUCCEEDED(SHQueryRecycleBinW(path.c_str(), &bin));
}

void RecycleToBin(HWND owner, const std::wstring& from) {
    // Wine's shell takes a name that is not there for one that the bin turns away, and
    // asks whether to delete it for good: a missing path fails here instead.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(from.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) throw LastError("FindFirstFileW", from);
    FindClose(search);
    std::wstring list = from;
    list.push_back(L'\0');  // a list of one path: std::wstring adds the final NUL itself
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = owner;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    const int result = SHFileOperationW(&operation);
    if (result != 0) throw ErrorWithCode(static_cast<unsigned long>(result), "SHFileOperationW", from);
    if (operation.fAnyOperationsAborted) throw ErrorWithCode(ERROR_CANCELLED, "SHFileOperationW", from);
}

int ShellOpen(HWND owner, const std::wstring& file) {
    const std::string directory = ToCodePage(CurrentFolder());
    const std::string target = ToCodePage(file);
    const HINSTANCE result = ShellExecuteA(owner, "open", target.c_str(), nullptr, directory.c_str(), SW_SHOW);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

}  // namespace platform
