#include "platform/deferred_deletion.h"

#include "base/rules/join_path.h"

#include <shellapi.h>
#include <windows.h>

#include <cwchar>

namespace platform {
namespace {

constexpr wchar_t kAsidePrefix[] = L"kapelu-deleting-";

std::wstring AsidePrefixOf(DWORD process) { return kAsidePrefix + std::to_wstring(process) + L"-"; }

// Whether the process of that id has ended (or never was).
bool Ended(DWORD process) {
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(handle, &code) && code != STILL_ACTIVE;
    CloseHandle(handle);
    return ended;
}

DWORD WINAPI DeleteEach(void* paths) {
    for (const std::wstring& path : *static_cast<const std::vector<std::wstring>*>(paths)) DeleteFolderSilently(path);
    return 0;
}

}  // namespace

std::vector<std::wstring> LeftBehindIn(const std::wstring& asideFolder) {
    std::vector<std::wstring> left;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileW(base::join_path(asideFolder, std::wstring(kAsidePrefix) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return left;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        // kapelu-deleting-PROCESS-COUNT, of a process other than this one that has ended.
        const std::wstring rest = found.cFileName + std::wstring(kAsidePrefix).size();
        const size_t dash = rest.find(L'-');
        if (dash == 0 || dash == std::wstring::npos ||
            rest.find_first_not_of(L"0123456789") != dash)
            continue;
        const auto process = static_cast<DWORD>(std::wcstoul(rest.substr(0, dash).c_str(), nullptr, 10));
        if (process != GetCurrentProcessId() && Ended(process))
            left.push_back(base::join_path(asideFolder, found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return left;
}

void DeleteFolderSilently(const std::wstring& path) {
    std::wstring list = path;
    list.push_back(L'\0');  // a list of one path: std::wstring adds the final NUL itself
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    SHFileOperationW(&operation);
}

DeferredDeletion::~DeferredDeletion() {
    StopTimer();
    Finish();
}

bool DeferredDeletion::PutAside(const std::wstring& path) {
    if (asideFolder_.empty()) return false;
    // A name of this run's own: the process and a count, tried on while taken.
    const std::wstring prefix = AsidePrefixOf(GetCurrentProcessId());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring target = base::join_path(asideFolder_, prefix + std::to_wstring(++serial_));
        if (MoveFileExW(path.c_str(), target.c_str(), 0)) {
            aside_.push_back(target);
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

void DeferredDeletion::StartDeleting() {
    if (aside_.empty()) return;
    Wait();
    deleting_ = std::move(aside_);
    aside_.clear();
    // The first deletion also takes what a run that ended before its deletion (one
    // that was killed, say) left in the aside folder.
    if (!sweptLeftovers_) {
        sweptLeftovers_ = true;
        for (std::wstring& left : LeftBehindIn(asideFolder_)) deleting_.push_back(std::move(left));
    }
    thread_ = ObjectHandle(CreateThread(nullptr, 0, DeleteEach, &deleting_, 0, nullptr));
    // Without a thread the window waits for the deletion, as it did before.
    if (!thread_.valid()) DeleteEach(&deleting_);
}

void DeferredDeletion::StartDeletingOnceIdle(HWND window) {
    if (aside_.empty()) return;
    StopTimer();
    // The timer's id is this object, which stops the timer before it goes.
    if (SetTimer(window, reinterpret_cast<UINT_PTR>(this), USER_TIMER_MINIMUM, OnIdle))
        timerWindow_ = window;
    else
        StartDeleting();
}

void CALLBACK DeferredDeletion::OnIdle(HWND, UINT, UINT_PTR self, DWORD) {
    auto* deletion = reinterpret_cast<DeferredDeletion*>(self);
    deletion->StopTimer();
    deletion->StartDeleting();
}

void DeferredDeletion::StopTimer() {
    if (timerWindow_) KillTimer(timerWindow_, reinterpret_cast<UINT_PTR>(this));
    timerWindow_ = nullptr;
}

void DeferredDeletion::Wait() {
    if (thread_.valid()) WaitForSingleObject(thread_.get(), INFINITE);
    thread_.reset();
    deleting_.clear();
}

void DeferredDeletion::Finish() {
    StopTimer();
    Wait();
    for (const std::wstring& path : aside_) DeleteFolderSilently(path);
    aside_.clear();
}

}  // namespace platform
