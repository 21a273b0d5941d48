#include "platform/folder_list.h"

#include "base/rules/case_fold.h"
#include "base/rules/join_path.h"
#include "platform/error.h"
#include "platform/list_folders.h"
#include "platform/rules/list_rules.h"
#include "platform/window.h"

#include <algorithm>

namespace platform {
namespace {

// Full path of a folder text; a drive text stands for that drive's current folder.
std::wstring ResolveFolder(const std::wstring& text) {
    std::wstring target = text;
    const std::wstring root = DriveRootOf(text);
    if (!root.empty() && (text.size() == 2 || text[2] == L' '))
        target = root.substr(0, 2);  // "c:" = current folder there
    return FullFolderPath(target);
}

// The folders directly inside, hidden and system ones left out; fails when the
// folder cannot be read (a drive without media, a missing folder).
std::vector<std::wstring> Subfolders(const std::wstring& folder) {
    WIN32_FIND_DATAW data{};
    DWORD error = 0;
    const FindHandle find = FindFirstQuietly(base::join_path(folder, L"*"), data, error);
    if (!find.valid()) throw Error(error, "the drive or folder is not ready");
    std::vector<std::wstring> names;
    do {
        const std::wstring name = data.cFileName;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        if (name == L"." || name == L"..") continue;
        names.push_back(name);
    } while (FindNextFileW(find.get(), &data));
    std::vector<std::vector<std::wstring>> one{names};
    return MergeFileNames(one);
}

}  // namespace

Control::NativeStyle FolderList::StyleFor(const ControlDesign&) const {
    return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE};
}

void FolderList::AfterCreate(const ControlDesign&) {
    // Starts at the current folder without raising Change: nothing is listening yet.
    try {
        const std::wstring folder = ResolveFolder(L".");
        Fill(folder, Subfolders(folder));
        path_ = folder;
    } catch (const Error&) {
    }
}

void FolderList::Fill(const std::wstring& folder, const std::vector<std::wstring>& subfolders) {
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    entries_.clear();
    const std::vector<std::wstring> chain = FolderChain(folder);
    size_t depth = 0;
    for (const auto& step : chain) {
        const std::wstring name = depth == 0 ? step : step.substr(step.rfind(L'\\') + 1);
        const std::wstring line = std::wstring(depth * 2, L' ') + name;
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        entries_.push_back(step);
        ++depth;
    }
    for (const auto& name : subfolders) {
        const std::wstring line = std::wstring(depth * 2, L' ') + name;
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        entries_.push_back(base::join_path(folder, name));
    }
    SendMessageW(hwnd_, LB_SETCURSEL, chain.empty() ? 0 : chain.size() - 1, 0);
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void FolderList::setPath(const std::wstring& text) {
    const std::wstring folder = ResolveFolder(text);
    Fill(folder, Subfolders(folder));
    if (base::same_ignoring_case(folder, path_)) return;
    path_ = folder;
    parent().Raise(id_, Event::Change);
}

void FolderList::OnNotify(int notification) {
    if (notification != LBN_DBLCLK) return;
    const auto index = static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0));
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
    const std::wstring target = entries_[static_cast<size_t>(index)];
    DispatchEvent([&] { setPath(target); });
}

}  // namespace platform
