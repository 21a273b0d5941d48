// The one error that platform operations throw. Callers that expect a failure catch
// it, per statement or per procedure; the event dispatch catches whatever is left.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    Error(unsigned long code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // The Win32 error code (GetLastError), or 0 when the failure has none.
    unsigned long code() const noexcept { return code_; }

private:
    unsigned long code_;
};

}  // namespace platform
