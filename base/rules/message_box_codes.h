// The kinds of message box the program shows, as the Win32 type values they are
// (MB_* buttons plus icon), so that portable rules can name them;
// platform/message_box.cpp checks them against the system's own constants.
#pragma once

namespace base {

inline constexpr int kOkWithStopIcon = 16;           // MB_OK | MB_ICONSTOP
inline constexpr int kOkWithWarningIcon = 48;        // MB_OK | MB_ICONEXCLAMATION
inline constexpr int kOkCancelWithWarningIcon = 49;  // MB_OKCANCEL | MB_ICONEXCLAMATION
inline constexpr int kOkWithInformationIcon = 64;    // MB_OK | MB_ICONINFORMATION

// The answer of the OK button (IDOK).
inline constexpr int kAnswerOk = 1;

}  // namespace base
