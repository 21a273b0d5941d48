// The one error that platform operations throw. Callers that expect a failure catch
// it, per statement or per procedure; the event dispatch catches whatever is left.
#pragma once

#include "base/rules/system_error.h"

namespace platform {

using Error = base::SystemError;

}  // namespace platform
