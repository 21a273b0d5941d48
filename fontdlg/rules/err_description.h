// The messages that the common dialog object gives for its error numbers.
//
// The table is numbered as a common-dialog control numbers its errors: 32767 minus
// the platform's extended error code (20476 is 0x3003, a file-name buffer too small;
// -32768 is 0xFFFF, a dialog box that failed to load), plus 32751, 32752 and 32755
// for conditions that have no extended code. ErrNumber, though, keeps the extended
// code exactly as CommDlgExtendedError gives it, so ErrDescription turns it into the
// table's numbering before the look-up: a failed dialog gets its real message.
#pragma once

#include <cstdint>
#include <string>

namespace fontdlg {

// The message of a number of the table; any other number, 0 included, gives the
// message for an unknown error.
std::wstring ErrorMessageForNumber(std::int64_t tableNumber);

// The table's number for an extended error code: 32767 minus the code.
constexpr std::int64_t TableNumberFromExtendedError(std::int32_t extendedError) {
    return 32767 - static_cast<std::int64_t>(extendedError);
}

// What ErrDescription gives for the extended error code held in ErrNumber.
inline std::wstring ErrDescriptionForExtendedError(std::int32_t extendedError) {
    return ErrorMessageForNumber(TableNumberFromExtendedError(extendedError));
}

}  // namespace fontdlg
