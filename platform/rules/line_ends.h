// Edit controls and message boxes break lines only at CR LF; texts read from files
// and the system's own prompts may use a lone CR or a lone LF.
#pragma once

#include <string>

namespace platform {

// Every lone CR and every lone LF becomes CR LF; CR LF pairs stay as they are.
std::wstring WithWindowsLineEnds(const std::wstring& text);

}  // namespace platform
