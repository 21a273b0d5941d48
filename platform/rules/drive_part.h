// The part of a path that names the drive it lies on, for the folders that the
// program makes or looks for at a drive's root (the work root "\tempa").
#pragma once

#include <string>

namespace platform {

// "C:" for "C:\dl\a.lzh"; for a network path, the share that stands for its drive:
// "\\server\share" for "\\server\share\desk" (its first two characters, "\\", would
// give the path "\\\tempa", which names nothing). Any other text: its first two
// characters.
std::wstring DrivePartOf(const std::wstring& path);

}  // namespace platform
