#include "platform/last_error.h"

#include "base/rules/unicode.h"

#include <windows.h>

namespace platform {

// The message is UTF-8, as every platform::Error's is: a path in the code page could
// read as other characters when the message is shown.
Error ErrorWithCode(unsigned long code, const char* operation, const std::wstring& path) {
    return Error(code, std::string(operation) + " failed (error " + std::to_string(code) + "): " + base::to_utf8(path));
}

Error LastError(const char* operation, const std::wstring& path) {
    return ErrorWithCode(GetLastError(), operation, path);
}

}  // namespace platform
