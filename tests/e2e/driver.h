// The end-to-end driver: starts the real kapelu.exe under Wine (or Windows), finds
// its window, reads and works its controls by ID from outside, answers its message
// boxes, closes it, and looks at what it left on disk.
//
// Every test runs the program from its own copy in C:\kapelu-e2e, so that the
// program's drive is C: like the desktop's, and the start-up test, the work root
// C:\tempa and the settings file all lie inside the test's Wine prefix.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// C:\kapelu-e2e, where the program under test is copied.
std::wstring InstalledProgramFolder();
// The folder of the fixture archives made for this build.
std::wstring FixtureFolder();
std::wstring Fixture(const std::wstring& name);
// The user's desktop folder, as the program finds it.
std::wstring DesktopFolder();
// C:\tempa: the work root on the desktop's drive (and the start-up test's folder).
std::wstring WorkRoot();

// Copies kapelu.exe, its readme.txt (and unlha32.dll when withArchiver) into InstalledProgramFolder,
// removing whatever an earlier test left there (the settings file included).
void InstallProgram(bool withArchiver = true);

// A path of the build machine (a Unix path under Wine, on its Z: drive) as Windows
// programs see it.
std::wstring FromBuildPath(const char* path);

// Text from code page 932 or UTF-8 bytes, for the checks.
std::wstring FromCodePage932(const std::string& bytes);
std::wstring FromUtf8(const std::string& bytes);

// File system helpers for the checks.
bool PathExists(const std::wstring& path);
bool IsFolder(const std::wstring& path);
void RemoveTree(const std::wstring& path);  // no error when missing
void WriteFile(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
// Names directly in a folder matching a pattern, in the order the file system gives them.
std::vector<std::wstring> NamesIn(const std::wstring& folder, const std::wstring& pattern = L"*");

// Polls until `done` holds; false when it still does not after the timeout.
template <typename Predicate>
bool WaitUntil(Predicate done, DWORD timeoutMs = 20000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        Sleep(25);
    }
    return true;
}

struct MessageBoxSeen {
    HWND window = nullptr;
    std::wstring title;
    std::wstring text;
    bool hasOk = false;
    bool hasCancel = false;
};

class App {
public:
    // Starts InstalledProgramFolder()\kapelu.exe with the given command-line text
    // after its name (nothing at all when empty).
    explicit App(const std::wstring& arguments = L"");
    ~App();  // ends the program if it is still running
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The main window once it is visible; nullptr after the timeout.
    HWND WaitForWindow(DWORD timeoutMs = 30000);
    HWND window() const { return window_; }
    HWND Control(int id) const;

    std::wstring Text(int id) const;
    bool Enabled(int id) const;
    bool Visible(int id) const;
    std::wstring WindowTitle() const;
    // The program's window that has the keyboard focus; null when none has it.
    HWND Focus() const;

    // Clicks a button and returns when its handler has finished.
    void Click(int id);
    // Clicks without waiting (for a handler that shows a message box).
    void ClickLater(int id);
    // A menu command (WM_COMMAND), returning when its handler has finished.
    void Menu(int id);
    // Selects a line of a list box as a user's click would (the list's Click or Change).
    void SelectListItem(int id, int index);
    void DoubleClickListItem(int id, int index);
    std::vector<std::wstring> ListItems(int id) const;
    // A choice in a drop-down list, as a user's would.
    void SelectComboItem(int id, int index);
    std::vector<std::wstring> ComboItems(int id) const;

    // A message box of the program, once one is visible.
    std::optional<MessageBoxSeen> WaitForMessageBox(DWORD timeoutMs = 30000);
    static void Press(const MessageBoxSeen& box, int buttonId);
    // Waits until the pressed box has gone and the handler that showed it has
    // returned; false after the timeout.
    bool WaitUntilAnswered(const MessageBoxSeen& box, DWORD timeoutMs = 30000);

    // Asks the window to close (its close box) and waits for the program to end.
    bool Close(DWORD timeoutMs = 30000);
    bool WaitForExit(DWORD timeoutMs = 30000);
    bool Running() const;
    DWORD ExitCode() const;
    DWORD ProcessId() const { return process_.dwProcessId; }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

}  // namespace e2e
