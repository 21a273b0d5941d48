#include "viewer/rules/choose_rules.h"

namespace viewer {

namespace {

bool BeginsWithDrive(const std::wstring& path) {
    if (path.size() < 2 || path[1] != L':') return false;
    const wchar_t letter = path[0];
    return (letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z');
}

}  // namespace

std::wstring SelectedFilePath(const std::wstring& fileListFolder, const std::wstring& fileName) {
    if (fileListFolder.size() == 3) return fileListFolder + fileName;
    return fileListFolder + L"\\" + fileName;
}

std::wstring FallbackDrive(const std::wstring& programFolder, const std::wstring& windowsFolder) {
    for (const std::wstring* folder : {&programFolder, &windowsFolder})
        if (BeginsWithDrive(*folder)) return folder->substr(0, 2);
    return L"C:";
}

}  // namespace viewer
