#include "platform/last_error.h"

#include "platform/codepage.h"

#include <windows.h>

namespace platform {

Error ErrorWithCode(unsigned long code, const char* operation, const std::wstring& path)
{
    return Error(code, std::string(operation) + " failed (error " + std::to_string(code) + "): " + ToUtf8(path));
}

Error LastError(const char* operation, const std::wstring& path)
{
    return ErrorWithCode(GetLastError(), operation, path);
}

}  // namespace platform
