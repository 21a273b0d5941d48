#include "app/rules/leftover_work_root.h"

#include "base/rules/work_root_name.h"
#include "platform/rules/drive_part.h"
#include "texts/rules/program_texts.h"

namespace app {

std::wstring LeftoverTestPath(const std::wstring& programFolder) {
    return platform::DrivePartOf(programFolder) + base::kWorkRootName + L"\\";
}

std::wstring LeftoverPrompt(const std::wstring& programFolder) {
    return texts::Fill(texts::kLeftoverPrompt, {platform::DrivePartOf(programFolder)});
}

}  // namespace app
