#include "viewer/rules/document_paths.h"

#include "base/rules/join_path.h"

namespace viewer {

std::wstring HelpFilePath(const std::wstring& workFolder, const std::wstring& helpFileName) {
    return workFolder + L"\\" + helpFileName;
}

std::wstring ProgramReadmePath(const std::wstring& programFolder) {
    return base::join_path(programFolder, L"readme.txt");
}

}  // namespace viewer
