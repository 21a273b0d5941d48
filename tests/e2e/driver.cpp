/*
 * Drives kapelu.exe from outside as a separate process, using window messages, and gives the tests
 * the file and folder helpers they build their cases with. A test installs a new program folder,
 * starts an App on it, waits for its window and then clicks, selects and reads through that
 * window. The window handle found by the wait and the process handles from the start are the state
 * that the App methods share, so the wait must come before any use of a control. A step that
 * cannot be carried out mostly throws, while waits that run out of time are told through the
 * return value.
 */
#include "tests/e2e/driver.h"

#include "platform/test_folder.h"
#include "platform/testing/windows_seen.h"
#include "platform/testing/wine_trash.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace e2e {
namespace {

// Throws with the last Windows error added, so a missing file gives "cannot open a file (error
// 2)". A test thus stops at the failed step instead of going on with half a setup.
void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

// The messages that read the lines of a list box or of a drop-down list.
struct ItemMessages {
    // ListItems and ComboItems fill these by position, so the order count, length, text must stay.
    UINT count, length, text;
};

// Reads another process's list: the system carries the text across for these standard control
// messages, so a local buffer will do. A count of -1, the error value, runs no loop and gives an
// empty list.
std::vector<std::wstring> ItemsOf(HWND list, ItemMessages messages) {
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(list, messages.count, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The program may be filling the list anew while it is read: a line that has
        // gone (LB_ERR, CB_ERR) ends the reading, and the buffer has room for any line
        // of a drive or folder list, should another one have taken the place meanwhile.
        const auto length = static_cast<int>(SendMessageW(list, messages.length, i, 0));
        if (length < 0) break;
        // For a line of 3 characters this is max(3, 520) + 1 = 521 characters, the last for the
        // closing zero.
        std::wstring item(static_cast<size_t>(std::max(length, 2 * MAX_PATH)) + 1, L'\0');
        const auto got = static_cast<int>(SendMessageW(list, messages.text, i, reinterpret_cast<LPARAM>(item.data())));
        if (got < 0) break;
        // Cut to the length really copied, or the item would keep its padding zeros and equal no
        // expected name.
        item.resize(static_cast<size_t>(got));
        items.push_back(item);
    }
    return items;
}

// The machine a program or DLL is built for (IMAGE_FILE_MACHINE_...), 0 for a file
// that is no Windows binary.
WORD MachineOf(const std::wstring& path) {
    // The DOS header holds in e_lfanew the offset of the "PE" signature; the file header with the
    // machine follows 4 bytes later. With e_lfanew 128 the signature is at 128, the header at 132,
    // and the file must have at least 128 + 4 + 20 = 152 bytes.
    const std::string bytes = ReadFileBytes(path);
    IMAGE_DOS_HEADER dos{};
    if (bytes.size() < sizeof dos) return 0;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    const auto at = static_cast<size_t>(dos.e_lfanew);
    IMAGE_FILE_HEADER file{};
    // The size is tested before compare, which throws when its start lies past the end. The
    // signature is built with its length, 4, since a plain literal would end at its first zero.
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 || bytes.size() < at + 4 + sizeof file ||
        bytes.compare(at, 4, std::string("PE\0\0", 4)) != 0)
        return 0;
    std::memcpy(&file, bytes.data() + at + 4, sizeof file);
    return file.Machine;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = L"";
    Check(GetModuleFileNameW(nullptr, path, MAX_PATH) != 0, "cannot name the test program");
    return path;
}

}  // namespace

// Build paths arrive as Unix paths; under Wine the Z: drive is the Unix root.
std::wstring FromBuildPath(const char* path) {
    std::wstring out;
    // "/home/x" becomes "Z:\home\x", while "C:/b" becomes "C:\b" and gets no drive added. The cast
    // to unsigned char keeps a byte above 127 from turning into a negative value when widened.
    for (const char* p = path; *p; ++p) out += static_cast<wchar_t>(*p == '/' ? '\\' : static_cast<unsigned char>(*p));
    if (!out.empty() && out[0] == L'\\') out = L"Z:" + out;
    return out;
}

namespace {

// Converts in two calls, the first only for the length. Empty input returns early because
// MultiByteToWideChar treats a length of 0 as an error.
std::wstring Decoded(UINT codePage, const std::string& bytes) {
    if (bytes.empty()) return L"";
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

}  // namespace

std::wstring FromCodePage932(const std::string& bytes) { return Decoded(932, bytes); }
std::wstring FromUtf8(const std::string& bytes) { return Decoded(CP_UTF8, bytes); }

std::wstring InstalledProgramFolder() { return L"C:\\kapelu-e2e"; }
std::wstring FixtureFolder() { return FromBuildPath(KAPELU_E2E_FIXTURES); }
std::wstring Fixture(const std::wstring& name) { return FixtureFolder() + L"\\" + name; }

std::wstring DesktopFolder() {
    wchar_t path[MAX_PATH] = L"";
    Check(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOP, nullptr, 0, path)), "no desktop folder");
    return path;
}

// The work folder is on the desktop's drive: "C:\Users\me\Desktop" gives "C:" and so "C:\tempa".
std::wstring WorkRoot() { return DesktopFolder().substr(0, 2) + L"\\tempa"; }

void InstallProgram(bool withArchiver) {
    // The old folder goes first, since CreateDirectoryW fails on an existing one. This also clears
    // what an earlier test planted there, such as a false explorer.exe.
    const std::wstring folder = InstalledProgramFolder();
    RemoveTree(folder);
    Check(CreateDirectoryW(folder.c_str(), nullptr) != FALSE, "cannot make the program folder");
    const std::wstring built = FromBuildPath(KAPELU_E2E_PROGRAM_DIR);
    // Each Windows tree drives its own build: the 32-bit tests the 32-bit program and library.
    const WORD machine = MachineOf(ThisProgram());
    Check(MachineOf(built + L"\\kapelu.exe") == machine, "kapelu.exe is built for another Windows than this test");
    // Without the archiver the DLL is neither checked nor copied, so the installed folder has
    // none.
    if (withArchiver)
        Check(MachineOf(built + L"\\unlha32.dll") == machine,
              "unlha32.dll is built for another Windows than this test");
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
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::wstring& path) {
    // A path that is not there is no error, so tests can clean up before and after without asking.
    if (!PathExists(path)) return;
    if (IsFolder(path)) {
        // Contents go first, as RemoveDirectoryW takes only an empty folder.
        for (const auto& name : NamesIn(path)) RemoveTree(path + L"\\" + name);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        Check(RemoveDirectoryW(path.c_str()) != FALSE, "cannot remove a folder");
    } else {
        // A read-only file cannot be deleted until that attribute is taken off.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        Check(DeleteFileW(path.c_str()) != FALSE, "cannot delete a file");
    }
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    // CREATE_ALWAYS empties a file that is already there, so the result holds just the given
    // bytes.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "cannot create a file");
    DWORD written = 0;
    // The leading :: picks the Windows function; inside this namespace the bare name would find
    // the helper itself.
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    Check(ok && written == bytes.size(), "cannot write a file");
}

std::string ReadFileBytes(const std::wstring& path) {
    // Shares reading only, so the open fails, and this throws, while another program has the file
    // open for writing.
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
    return platform::testing_support::NamesIn(folder, pattern);
}

App::App(const std::wstring& arguments) {
    // What the program sends to the Recycle Bin goes to the tests' own trash under Wine.
    platform::testing::KeepTrashAwayFromHome();
    const std::wstring exe = InstalledProgramFolder() + L"\\kapelu.exe";
    // Kept in a variable because CreateProcessW may write into the command line it is given. The
    // quotes keep the program path one argument.
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    Check(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         InstalledProgramFolder().c_str(), &startup, &process_) != FALSE,
          "cannot start kapelu.exe");
}

App::~App() {
    // A test that failed before closing still leaves no program behind. The wait matters because
    // TerminateProcess returns before the process is gone, and a running kapelu.exe cannot be
    // deleted by the next InstallProgram.
    if (Running()) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND App::WaitForWindow(DWORD timeoutMs) {
    WaitUntil(
        [&] {
            window_ = platform::testing::FindTopLevel(process_.dwProcessId, L"KapeluWindow");
            // An early exit of the program ends the wait at once instead of using up the whole
            // timeout; the result is then null.
            return window_ != nullptr || !Running();
        },
        timeoutMs);
    return window_;
}

HWND App::Control(int id) const {
    HWND control = GetDlgItem(window_, id);
    // Thrown rather than returned as null: IsWindowEnabled on a null handle gives FALSE, and a
    // test that expects a disabled button would pass without there being one.
    if (!control) throw std::runtime_error("no control with ID " + std::to_string(id));
    return control;
}

std::wstring App::Text(int id) const { return platform::testing::WindowText(Control(id)); }
bool App::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
// Also false for a control whose parent window is hidden.
bool App::Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
std::wstring App::WindowTitle() const { return platform::testing::WindowText(window_); }

HWND App::Focus() const {
    // GetFocus sees only the calling thread's own windows, so the focus is asked of the program's
    // window thread.
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// Returns only after the program has handled the click, so results can be checked on the next
// line. Where the handler opens a message box, this would block until the box is answered.
void App::Click(int id) { SendMessageW(Control(id), BM_CLICK, 0, 0); }
// Posted, so the test goes on at once and can find and answer the message box that the click
// brings up.
void App::ClickLater(int id) { PostMessageW(Control(id), BM_CLICK, 0, 0); }
// Sends what choosing the menu item would send, and like Click returns when the handler is done.
void App::Menu(int id) { SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void App::SelectListItem(int id, int index) {
    HWND list = Control(id);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // LB_SETCURSEL does not notify the parent, so the selection message a user's click would cause
    // is sent by hand. It comes second because the handler may read the new selection.
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void App::DoubleClickListItem(int id, int index) {
    HWND list = Control(id);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
}

std::vector<std::wstring> App::ListItems(int id) const {
    return ItemsOf(Control(id), {LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT});
}

void App::SelectComboItem(int id, int index) {
    HWND combo = Control(id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL is as silent as LB_SETCURSEL, so the change is announced here too.
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::vector<std::wstring> App::ComboItems(int id) const {
    return ItemsOf(Control(id), {CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT});
}

std::optional<MessageBoxSeen> App::WaitForMessageBox(DWORD timeoutMs) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            box = platform::testing::FindDialogBox(process_.dwProcessId);
            return box != nullptr || !Running();
        },
        timeoutMs);
    // Empty both when the time ran out and when the program ended without a box.
    if (!box) return std::nullopt;
    MessageBoxSeen seen;
    seen.window = box;
    seen.title = platform::testing::WindowText(box);
    constexpr int kMessageBoxTextId = 0xFFFF;  // the static control that holds a message box's prompt
    if (HWND text = GetDlgItem(box, kMessageBoxTextId)) seen.text = platform::testing::WindowText(text);
    seen.hasOk = GetDlgItem(box, IDOK) != nullptr;
    seen.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
    return seen;
}

void App::Press(const MessageBoxSeen& box, int buttonId) { platform::testing::PressDialogButton(box.window, buttonId); }

bool App::WaitUntilAnswered(const MessageBoxSeen& box, DWORD timeoutMs) {
    // The box vanishes before the handler that opened it has finished. Each of the two waits has
    // the full timeout, so the call can take up to twice timeoutMs.
    if (!WaitUntil([&] { return !IsWindow(box.window); }, timeoutMs)) return false;
    // A message sent to the window is taken only once the handler is back in the
    // message loop.
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

bool App::Close(DWORD timeoutMs) {
    // Posted, so a box shown while closing cannot hang the test. True comes back only if the
    // process has really ended in time.
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs);
}

bool App::WaitForExit(DWORD timeoutMs) { return WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0; }

// A wait of 0 ms only looks: the handle is signalled once the process has ended, so a timeout
// means it still runs.
bool App::Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

DWORD App::ExitCode() const {
    // Stays STILL_ACTIVE (259) while the program runs, so wait for the exit before reading it.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace e2e
