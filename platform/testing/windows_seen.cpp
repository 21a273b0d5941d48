/*
 * Finds windows by enumeration: the callback gets a search struct through its LPARAM, stores the
 * match in it and returns FALSE to stop, so the result stays null when nothing matches. Texts are
 * read and buttons pressed through window messages.
 */
#include "platform/testing/windows_seen.h"

#include <algorithm>

namespace platform::testing {
namespace {

struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK CheckTopLevel(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || !IsWindowVisible(window)) return TRUE;
    wchar_t className[64] = L"";
    GetClassNameW(window, className, 64);
    if (lstrcmpW(className, search.className) != 0) return TRUE;
    // A null owner skips this test; it does not ask for a window without an owner.
    if (search.owner && GetWindow(window, GW_OWNER) != search.owner) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

std::wstring WindowText(HWND window) {
    // The length first, for large texts.
    const auto length = static_cast<size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    // One place more for the NUL that WM_GETTEXT writes but does not count: for "OK" the length is
    // 2, the buffer 3 and the result 2.
    std::wstring text(length + 1, L'\0');
    const auto got =
        static_cast<size_t>(SendMessageW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    // The text can change between the two messages; a shorter one is cut to what was really
    // copied.
    text.resize(std::min(got, length));
    return text;
}

HWND FindTopLevel(DWORD processId, const wchar_t* className, HWND owner) {
    Search search{processId, className, owner};
    EnumWindows(CheckTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

struct OwnedSearch {
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK CheckOwned(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<OwnedSearch*>(context);
    if (GetWindow(window, GW_OWNER) == search.owner && IsWindowVisible(window)) search.found = window;
    // TRUE, to go on, as long as nothing is found.
    return !search.found;
}

}  // namespace

HWND FindOwnedWindow(HWND owner) {
    OwnedSearch search{owner};
    EnumWindows(CheckOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindDialogBox(DWORD processId, HWND owner) { return FindTopLevel(processId, L"#32770", owner); }

HWND FindThreadDialogBox(DWORD threadId) {
    // CheckTopLevel compares the process too, so this process's id must be given even though the
    // thread already narrows the search.
    Search search{GetCurrentProcessId(), L"#32770", nullptr};
    EnumThreadWindows(threadId, CheckTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PressDialogButton(HWND dialog, int buttonId) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

}  // namespace platform::testing
