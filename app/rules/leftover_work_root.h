// The start-up test of a leftover work root: the folder that is looked at, and the
// message that refuses the start.
#pragma once

#include "base/rules/message_box_codes.h"

#include <string>

namespace app {

// The program's drive (its letter and colon, or the network share it was started
// from), then "\tempa\".
std::wstring LeftoverTestPath(const std::wstring& programFolder);

// The prompt: the program's drive, "\tempaフォルダを", a CR, "削除してもう一度起動してください".
std::wstring LeftoverPrompt(const std::wstring& programFolder);

constexpr int kLeftoverCode = base::kOkWithInformationIcon;

}  // namespace app
