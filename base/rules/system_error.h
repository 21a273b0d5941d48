// The error that a failed system call throws, with the system's own error code
// beside the message (UTF-8). The program's platform layer throws it as
// platform::Error; the code-page conversions throw it too.
#pragma once

#include <stdexcept>
#include <string>

namespace base {

class SystemError : public std::runtime_error {
public:
    SystemError(unsigned long code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // The Win32 error code (GetLastError), or 0 when the failure has none.
    unsigned long code() const noexcept { return code_; }

private:
    unsigned long code_;
};

}  // namespace base
