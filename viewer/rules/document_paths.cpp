#include "viewer/rules/document_paths.h"

namespace viewer {

std::wstring HelpFilePath(const std::wstring& workFolder, const std::wstring& helpFileName) {
    return workFolder + L"\\" + helpFileName;
}

std::wstring ProgramReadmePath(const std::wstring& programFolder) {
    const bool endsInBackslash = !programFolder.empty() && programFolder.back() == L'\\';
    return programFolder + (endsInBackslash ? L"" : L"\\") + L"readme.txt";
}

}  // namespace viewer
