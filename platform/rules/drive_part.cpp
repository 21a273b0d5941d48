#include "platform/rules/drive_part.h"

namespace platform {

std::wstring DrivePartOf(const std::wstring& path) {
    if (path.compare(0, 2, L"\\\\") != 0) return path.substr(0, 2);
    const size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring::npos) return path;
    const size_t shareEnd = path.find(L'\\', serverEnd + 1);
    return shareEnd == std::wstring::npos ? path : path.substr(0, shareEnd);
}

}  // namespace platform
