#include "platform/shell.h"

#include "platform/codepage.h"
#include "platform/files.h"

#include <shellapi.h>

namespace platform {

void ShellDeleteFolder(HWND owner, const std::wstring& path)
{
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

int ShellOpen(HWND owner, const std::wstring& file)
{
    const std::string directory = ToCodePage(CurrentFolder());
    const std::string target = ToCodePage(file);
    const HINSTANCE result = ShellExecuteA(owner, "open", target.c_str(), nullptr, directory.c_str(), SW_SHOW);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

}  // namespace platform
