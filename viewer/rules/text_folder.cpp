#include "viewer/rules/text_folder.h"

namespace viewer {
namespace {

// The one folder that the search would go down into, or "" when there are none or several.
std::wstring OnlyFolderIn(const ArchiveLevel& level) {
    std::wstring only;
    int folders = 0;
    for (const platform::FolderEntry& entry : level.entries) {
        if (!entry.folder || entry.hidden || entry.system) continue;
        only = entry.name;
        ++folders;
    }
    return folders == 1 ? only : L"";
}

}  // namespace

std::vector<std::wstring> TextFolderLevels(const LookAtLevel& look) {
    std::vector<std::wstring> levels{L""};
    for (int depth = 0; depth < kTextFolderDepth; ++depth) {
        const ArchiveLevel level = look(levels.back());
        if (level.holdsText) break;
        const std::wstring folder = OnlyFolderIn(level);
        if (folder.empty()) break;
        levels.push_back(levels.back() + folder + L"\\");
    }
    return levels;
}

}  // namespace viewer
