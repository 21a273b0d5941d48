#include "platform/rules/search_pattern.h"

namespace platform {
namespace {

bool IsDriveLetterAndColon(std::wstring_view text) {
    return text.size() == 2 && text[1] == L':' &&
           ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
}

}  // namespace

SearchPattern SplitSearchPattern(std::wstring_view pattern) {
    size_t cut = pattern.rfind(L'\\');
    if (cut == std::wstring_view::npos) cut = IsDriveLetterAndColon(pattern.substr(0, 2)) ? 1 : std::wstring_view::npos;
    SearchPattern split;
    if (cut != std::wstring_view::npos) {
        split.folder = pattern.substr(0, cut + 1);
        pattern.remove_prefix(cut + 1);
    }
    split.name = pattern.empty() ? L"*" : std::wstring(pattern);
    return split;
}

std::wstring FolderOfFile(std::wstring_view filePath) {
    const size_t cut = filePath.rfind(L'\\');
    if (cut == std::wstring_view::npos) return std::wstring();
    std::wstring folder(filePath.substr(0, cut));
    if (IsDriveLetterAndColon(folder)) folder += L'\\';
    return folder;
}

}  // namespace platform
