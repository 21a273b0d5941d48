#include "platform/file_list.h"

#include "base/rules/join_path.h"
#include "platform/error.h"
#include "platform/file_search.h"
#include "platform/list_folders.h"
#include "platform/rules/list_rules.h"
#include "platform/window.h"

namespace platform {
namespace {

// The plain files of the folder, hidden and system ones left out; fails when the
// folder cannot be read.
std::vector<std::wstring> PlainFilesIn(const std::wstring& folder) {
    WIN32_FIND_DATAW data{};
    DWORD error = 0;
    const FindHandle find = FindFirstQuietly(base::join_path(folder, L"*"), data, error);
    std::vector<std::wstring> names;
    if (!find.valid()) {
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return names;
        throw Error(error, "the folder cannot be read");
    }
    do {
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(find.get(), &data));
    return names;
}

}  // namespace

Control::NativeStyle FileList::StyleFor(const ControlDesign&) const {
    return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE};
}

void FileList::setFolder(const std::wstring& folder) {
    const std::wstring previous = folder_;
    folder_ = FullFolderPath(folder);
    try {
        Refresh();
    } catch (...) {
        folder_ = previous;
        throw;
    }
}

void FileList::setPatterns(const std::wstring& patterns) {
    patterns_ = patterns;
    if (!folder_.empty()) Refresh();
}

void FileList::Refresh() {
    const std::vector<std::wstring> files = PlainFilesIn(folder_);
    std::vector<std::vector<std::wstring>> found;
    for (const auto& pattern : SplitPatterns(patterns_)) {
        std::vector<std::wstring>& matching = found.emplace_back();
        for (const auto& name : files)
            if (LongNameMatches(pattern, name)) matching.push_back(name);
    }
    names_ = MergeFileNames(found);
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const auto& name : names_) SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

std::wstring FileList::fileName() const {
    const auto index = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
    if (index < 0 || static_cast<size_t>(index) >= names_.size()) return L"";
    return names_[static_cast<size_t>(index)];
}

void FileList::OnNotify(int notification) {
    if (notification == LBN_SELCHANGE) parent().RaiseFromUser(id_, Event::Click);
}

}  // namespace platform
