#include "app/rules/leftover_work_root.h"

#include "platform/rules/drive_part.h"

namespace app {

const wchar_t kLeftoverTitle[] = L"エラーです！！";

std::wstring LeftoverTestPath(const std::wstring& programFolder) {
    return platform::DrivePartOf(programFolder) + L"\\tempa\\";
}

std::wstring LeftoverPrompt(const std::wstring& programFolder) {
    return platform::DrivePartOf(programFolder) + L"\\tempaフォルダを\r削除してもう一度起動してください";
}

}  // namespace app
