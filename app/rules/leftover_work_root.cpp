#include "app/rules/leftover_work_root.h"

namespace app {

const wchar_t kLeftoverTitle[] = L"エラーです！！";

std::wstring LeftoverTestPath(const std::wstring& programFolder) {
    return programFolder.substr(0, 2) + L"\\tempa\\";
}

std::wstring LeftoverPrompt(const std::wstring& programFolder) {
    return programFolder.substr(0, 2) + L"\\tempaフォルダを\r削除してもう一度起動してください";
}

}  // namespace app
