#include "viewer/rules/document_paths.h"

#include "platform/rules/list_rules.h"

namespace viewer {

std::wstring HelpFilePath(const std::wstring& workFolder, const std::wstring& helpFileName) {
    return workFolder + L"\\" + helpFileName;
}

std::wstring ProgramReadmePath(const std::wstring& programFolder) {
    return platform::JoinPath(programFolder, L"readme.txt");
}

}  // namespace viewer
