#include "viewer/rules/archive_names.h"

#include "base/rules/work_root_name.h"
#include "platform/rules/drive_part.h"

namespace viewer {

std::wstring NamePartOf(const std::wstring& archivePath) {
    const size_t slash = archivePath.rfind(L'\\');
    return slash == std::wstring::npos ? archivePath : archivePath.substr(slash + 1);
}

std::wstring PaddedFileName(const std::wstring& lowerCaseName) {
    return lowerCaseName.size() < 5 ? lowerCaseName + L"_____" : lowerCaseName;
}

std::wstring BaseNameOf(const std::wstring& archiveFileName) {
    return archiveFileName.size() <= 4 ? std::wstring() : archiveFileName.substr(0, archiveFileName.size() - 4);
}

std::wstring DesktopTargetOf(const std::wstring& desktopPath, const std::wstring& baseName) {
    return desktopPath + L"\\" + baseName;
}

std::wstring WorkRootOf(const std::wstring& desktopPath) {
    return platform::DrivePartOf(desktopPath) + base::kWorkRootName;
}

std::wstring WorkFolderOf(const std::wstring& workRoot, const std::wstring& baseName) {
    return workRoot + L"\\" + baseName;
}

}  // namespace viewer
