#include "tests/e2e/driver.h"

#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

// Build paths arrive as Unix paths; under Wine the Z: drive is the Unix root.
std::wstring FromBuildPath(const char* path) {
    std::wstring out;
    for (const char* p = path; *p; ++p) out += static_cast<wchar_t>(*p == '/' ? '\\' : static_cast<unsigned char>(*p));
    if (!out.empty() && out[0] == L'\\') out = L"Z:" + out;
    return out;
}

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

template <typename Predicate>
bool WaitUntil(DWORD timeoutMs, Predicate done) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() > end) return false;
        Pause();
    }
    return true;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    // WM_GETTEXT is marshalled between processes; its length first, for large texts.
    const auto length = static_cast<size_t>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto got = static_cast<size_t>(SendMessageW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(got, length));
    return text;
}

struct FindTopLevel {
    DWORD processId;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK FindTopLevelProc(HWND hwnd, LPARAM param) {
    auto* find = reinterpret_cast<FindTopLevel*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != find->processId || !IsWindowVisible(hwnd) || ClassOf(hwnd) != find->className) return TRUE;
    find->found = hwnd;
    return FALSE;
}

HWND TopLevelOf(DWORD processId, const wchar_t* className) {
    FindTopLevel find{processId, className, nullptr};
    EnumWindows(FindTopLevelProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

}  // namespace

std::wstring InstalledProgramFolder() { return L"C:\\kapelu-e2e"; }
std::wstring FixtureFolder() { return FromBuildPath(KAPELU_E2E_FIXTURES); }
std::wstring Fixture(const std::wstring& name) { return FixtureFolder() + L"\\" + name; }

std::wstring DesktopFolder() {
    wchar_t path[MAX_PATH] = L"";
    Check(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOP, nullptr, 0, path)), "no desktop folder");
    return path;
}

std::wstring WorkRoot() { return DesktopFolder().substr(0, 2) + L"\\tempa"; }

void InstallProgram(bool withArchiver) {
    const std::wstring folder = InstalledProgramFolder();
    RemoveTree(folder);
    Check(CreateDirectoryW(folder.c_str(), nullptr) != FALSE, "cannot make the program folder");
    const std::wstring built = FromBuildPath(KAPELU_E2E_PROGRAM_DIR);
    Check(CopyFileW((built + L"\\kapelu.exe").c_str(), (folder + L"\\kapelu.exe").c_str(), FALSE) != FALSE,
          "cannot copy kapelu.exe");
    if (withArchiver)
        Check(CopyFileW((built + L"\\unlha32.dll").c_str(), (folder + L"\\unlha32.dll").c_str(), FALSE) != FALSE,
              "cannot copy unlha32.dll");
    // The program's own readme ships beside it.
    Check(CopyFileW((built + L"\\readme.txt").c_str(), (folder + L"\\readme.txt").c_str(), FALSE) != FALSE,
          "cannot copy readme.txt");
}

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::wstring& path) {
    if (!PathExists(path)) return;
    if (IsFolder(path)) {
        for (const auto& name : NamesIn(path)) RemoveTree(path + L"\\" + name);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        Check(RemoveDirectoryW(path.c_str()) != FALSE, "cannot remove a folder");
    } else {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        Check(DeleteFileW(path.c_str()) != FALSE, "cannot delete a file");
    }
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "cannot create a file");
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    Check(ok && written == bytes.size(), "cannot write a file");
}

std::string ReadFileBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "cannot open a file");
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    const BOOL ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    Check(ok != FALSE, "cannot read a file");
    bytes.resize(got);
    return bytes;
}

std::vector<std::wstring> NamesIn(const std::wstring& folder, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW((folder + L"\\" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

App::App(const std::wstring& arguments) {
    const std::wstring exe = InstalledProgramFolder() + L"\\kapelu.exe";
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    Check(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         InstalledProgramFolder().c_str(), &startup, &process_) != FALSE,
          "cannot start kapelu.exe");
}

App::~App() {
    if (Running()) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND App::WaitForWindow(DWORD timeoutMs) {
    WaitUntil(timeoutMs, [&] {
        window_ = TopLevelOf(process_.dwProcessId, L"KapeluWindow");
        return window_ != nullptr || !Running();
    });
    return window_;
}

HWND App::Control(int id) const {
    HWND control = GetDlgItem(window_, id);
    if (!control) throw std::runtime_error("no control with ID " + std::to_string(id));
    return control;
}

std::wstring App::Text(int id) const { return TextOf(Control(id)); }
bool App::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
bool App::Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
std::wstring App::WindowTitle() const { return TextOf(window_); }

void App::Click(int id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }
void App::ClickLater(int id) { PostMessageW(Control(id), BM_CLICK, 0, 0); }
void App::Menu(int id) { SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void App::SelectListItem(int id, int index) {
    HWND list = Control(id);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void App::DoubleClickListItem(int id, int index) {
    HWND list = Control(id);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

std::vector<std::wstring> App::ListItems(int id) const {
    HWND list = Control(id);
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0));
        std::wstring item(length + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(length);
        items.push_back(item);
    }
    return items;
}

void App::SelectComboItem(int id, int index) {
    HWND combo = Control(id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::vector<std::wstring> App::ComboItems(int id) const {
    HWND combo = Control(id);
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0));
        std::wstring item(length + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(length);
        items.push_back(item);
    }
    return items;
}

std::optional<MessageBoxSeen> App::WaitForMessageBox(DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil(timeoutMs, [&] {
        box = TopLevelOf(process_.dwProcessId, L"#32770");
        return box != nullptr || !Running();
    });
    if (!box) return std::nullopt;
    MessageBoxSeen seen;
    seen.window = box;
    seen.title = TextOf(box);
    constexpr int kMessageBoxTextId = 0xFFFF;  // the static control that holds a message box's prompt
    if (HWND text = GetDlgItem(box, kMessageBoxTextId)) seen.text = TextOf(text);
    seen.hasOk = GetDlgItem(box, IDOK) != nullptr;
    seen.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
    return seen;
}

void App::Press(const MessageBoxSeen& box, int buttonId) {
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, buttonId)));
}

bool App::Close(DWORD timeoutMs) {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs);
}

bool App::WaitForExit(DWORD timeoutMs) { return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0; }

bool App::Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

DWORD App::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace e2e
