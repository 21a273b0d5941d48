// A stand-in for unlha32.dll in the end-to-end tests that notes what the main window
// shows at the moment the archiver is called, then hands the call on, unchanged, to
// the real library renamed unlha32-real.dll beside it. One line per call goes to
// unlha-calls.txt beside it, in UTF-8:
//
//   text1=<length of Text1>\ttext2=<Text2>\ttext3=<Text3>\tpainted=<0|1>\tbusy=<0|1>
//
// painted is 1 when no text box waits to be painted (what they show on the screen is
// what they hold); busy is 1 when the pointer is the hourglass.
#include "app/resource_ids.h"

#include <windows.h>

#include <string>

namespace {

std::wstring FolderOfThisLibrary() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&FolderOfThisLibrary), &self);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return "";
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

void NoteWhatTheWindowShows(HWND window, const std::wstring& folder) {
    bool painted = true;
    for (int id : {IDC_TEXT1, IDC_TEXT2, IDC_TEXT3})
        if (GetUpdateRect(GetDlgItem(window, id), nullptr, FALSE)) painted = false;
    const bool busy = GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
    const std::wstring line = L"text1=" + std::to_wstring(TextOf(GetDlgItem(window, IDC_TEXT1)).size()) + L"\ttext2=" +
                              TextOf(GetDlgItem(window, IDC_TEXT2)) + L"\ttext3=" +
                              TextOf(GetDlgItem(window, IDC_TEXT3)) + L"\tpainted=" + (painted ? L"1" : L"0") +
                              L"\tbusy=" + (busy ? L"1" : L"0") + L"\n";
    HANDLE file = CreateFileW((folder + L"\\unlha-calls.txt").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string bytes = Utf8(line);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" int WINAPI Unlha(HWND window, LPCSTR command, LPSTR output, DWORD size) {
    const std::wstring folder = FolderOfThisLibrary();
    NoteWhatTheWindowShows(window, folder);
    HMODULE real = LoadLibraryW((folder + L"\\unlha32-real.dll").c_str());
    if (!real) return -1;
    using Entry = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
    const auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(real, "Unlha")));
    const int result = entry ? entry(window, command, output, size) : -1;
    FreeLibrary(real);
    return result;
}
