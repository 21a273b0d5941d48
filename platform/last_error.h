// The platform::Error of a failed Win32 call, from GetLastError.
#pragma once

#include "platform/error.h"

#include <string>

namespace platform {

// what() reads "<operation> failed (error <code>): <path>", the path in the system
// code page, so that FromCodePage gives it back as text.
Error LastError(const char* operation, const std::wstring& path);
Error ErrorWithCode(unsigned long code, const char* operation, const std::wstring& path);

}  // namespace platform
