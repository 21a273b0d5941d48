// The modal message box. The code is the system's: 49 gives OK and Cancel with a
// warning icon, 64 an OK button with an information icon (it is the Win32 type
// value itself). A CR in the prompt starts a new line. Returns the button pressed:
// 1 for OK, 2 for Cancel or the box closed.
#pragma once

#include <string>

namespace platform {

int ShowMessage(const std::wstring& prompt, int code, const std::wstring& title);

}  // namespace platform
