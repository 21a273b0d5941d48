// What the user's regional settings say about numbers.
#pragma once

#include <string>

namespace platform {

// The decimal separator of the user's number format; "." when the system names none.
std::wstring UserDecimalSeparator();

}  // namespace platform
