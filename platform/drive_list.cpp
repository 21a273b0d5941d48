#include "platform/drive_list.h"

#include "platform/error.h"
#include "platform/rules/list_rules.h"
#include "platform/window.h"

namespace platform {
namespace {

std::wstring VolumeLabel(wchar_t letter) {
    const wchar_t root[] = {letter, L':', L'\\', L'\0'};
    // Asking a removable drive for its label would wait for (or prompt for) a disk.
    const UINT type = GetDriveTypeW(root);
    if (type != DRIVE_FIXED && type != DRIVE_RAMDISK && type != DRIVE_REMOTE) return L"";
    wchar_t label[MAX_PATH + 1] = L"";
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL got = GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
    SetErrorMode(oldMode);
    return got ? label : L"";
}

}  // namespace

Control::NativeStyle DriveList::StyleFor(const ControlDesign&) const {
    return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
}

void DriveList::AfterCreate(const ControlDesign&) {
    Refresh();
    wchar_t current[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, current);
    const int index = IndexOf(current);
    const int selected = index >= 0 ? index : 0;
    if (!texts_.empty()) {
        SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
        drive_ = texts_[static_cast<size_t>(selected)];
    }
}

void DriveList::Refresh() {
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    texts_.clear();
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(drives & (1u << i))) continue;
        const auto letter = static_cast<wchar_t>(L'A' + i);
        texts_.push_back(DriveText(letter, VolumeLabel(letter)));
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts_.back().c_str()));
    }
}

int DriveList::IndexOf(const std::wstring& text) const {
    const std::wstring root = DriveRootOf(text);
    if (root.empty()) return -1;
    for (size_t i = 0; i < texts_.size(); ++i)
        if (DriveRootOf(texts_[i]) == root) return static_cast<int>(i);
    return -1;
}

void DriveList::setDrive(const std::wstring& text) {
    const int index = IndexOf(text);
    if (index < 0) throw Error(ERROR_INVALID_DRIVE, "no such drive");
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    const std::wstring chosen = texts_[static_cast<size_t>(index)];
    if (chosen == drive_) return;
    drive_ = chosen;
    parent().Raise(id_, Event::Change);
}

void DriveList::OnNotify(int notification) {
    if (notification != CBN_SELCHANGE) return;
    const auto index = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
    if (index < 0 || static_cast<size_t>(index) >= texts_.size()) return;
    if (texts_[static_cast<size_t>(index)] == drive_) return;
    drive_ = texts_[static_cast<size_t>(index)];
    parent().RaiseFromUser(id_, Event::Change);
}

}  // namespace platform
