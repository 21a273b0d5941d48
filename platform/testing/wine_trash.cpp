/*
 * Reads the trash that Wine recycles into and pairs each item with the origin noted in its
 * .trashinfo. All of it hangs on XDG_DATA_HOME, which holds a Unix path: exports of Wine's
 * kernel32 turn it into a Windows path, and back when the variable is set here. Outside Wine the
 * trash folder comes out empty, and so do the lists. A caller takes TrashedItems before recycling
 * and passes that list to TrashedSince afterwards.
 */
#include "platform/testing/wine_trash.h"

#include "platform/test_folder.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace platform::testing {
namespace {

// Wine's own path conversions, exported by its kernel32; each result is the caller's
// to free from the process heap.
using ToDosName = WCHAR*(CDECL*)(const char*);
using ToUnixName = char*(CDECL*)(const WCHAR*);

// Looked up at run time because Windows' own kernel32 lacks these exports; the result is null
// there, and the callers test it before the call.
template <typename Function>
Function WineExport(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

std::wstring DosPathOf(const std::string& unixPath) {
    const auto convert = WineExport<ToDosName>("wine_get_dos_file_name");
    WCHAR* dos = convert ? convert(unixPath.c_str()) : nullptr;
    if (!dos) return L"";
    std::wstring path = dos;
    HeapFree(GetProcessHeap(), 0, dos);
    return path;
}

std::string UnixPathOf(const std::wstring& dosPath) {
    const auto convert = WineExport<ToUnixName>("wine_get_unix_file_name");
    char* unixName = convert ? convert(dosPath.c_str()) : nullptr;
    if (!unixName) return "";
    std::string path = unixName;
    HeapFree(GetProcessHeap(), 0, unixName);
    return path;
}

std::wstring Variable(const wchar_t* name) {
    // Without a buffer the call gives the size with the NUL, and with one the length without it:
    // for the value "abc" 4 and then 3, so the resize drops the NUL.
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return L"";
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

// Unix paths are UTF-8 under Wine.
std::string Utf8(const std::wstring& text) {
    // The length -1 makes the count include the NUL: "ab" gives 3, and the last resize cuts it to
    // 2. When the conversion fails n is 0, the string gets one character and ends up empty.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

std::wstring FromUtf8(const std::string& text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(out.size() - 1);
    return out;
}

// The Path= line of a .trashinfo file: a Unix path with its unusual bytes %-escaped.
std::string OriginalUnixPath(const std::string& info) {
    // The newline in front ties the match to the start of a line, so "Path=" within another line
    // is not taken.
    const size_t start = info.find("\nPath=");
    if (start == std::string::npos) return "";
    const size_t from = start + 6;
    // When no newline follows, find gives npos and substr simply runs to the end of the text.
    const std::string escaped = info.substr(from, info.find('\n', from) - from);
    std::string path;
    for (size_t i = 0; i < escaped.size(); ++i) {
        // Both digits must be there, else the % is kept as it is. In "a%20b" the % at index 1
        // yields the byte 0x20, i moves to 3 and the loop goes on at "b". Bytes of a UTF-8
        // character are put together one by one this way.
        if (escaped[i] == '%' && i + 2 < escaped.size()) {
            path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += escaped[i];
        }
    }
    return path;
}

}  // namespace

bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

std::wstring TestTrashFolder() {
    if (!UnderWine()) return L"";
    const std::wstring dataHome = Variable(L"XDG_DATA_HOME");
    if (dataHome.empty()) return L"";
    const std::wstring folder = DosPathOf(Utf8(dataHome));
    if (folder.empty()) return L"";
    // The result is not needed: the call fails when the folder is already there.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\Trash";
}

std::wstring KeepTrashAwayFromHome() {
    // A folder that is already named is kept, so CTest's setting wins.
    if (UnderWine() && Variable(L"XDG_DATA_HOME").empty()) {
        wchar_t temp[MAX_PATH + 1] = L"";
        GetTempPathW(MAX_PATH + 1, temp);
        const std::wstring folder = std::wstring(temp) + L"kapelu-test-data-home";
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::string unixFolder = UnixPathOf(folder);
        // The variable takes a Unix path, so the Windows path is converted first.
        if (!unixFolder.empty()) SetEnvironmentVariableW(L"XDG_DATA_HOME", FromUtf8(unixFolder).c_str());
    }
    return TestTrashFolder();
}

std::vector<TrashedItem> TrashedItems() {
    std::vector<TrashedItem> items;
    const std::wstring trash = TestTrashFolder();
    if (trash.empty()) return items;
    for (const std::wstring& name : testing_support::NamesIn(trash + L"\\files")) {
        const std::wstring info = trash + L"\\info\\" + name + L".trashinfo";
        // An item without a .trashinfo is still listed, not left out.
        const std::string path = testing_support::Exists(info) ? OriginalUnixPath(testing_support::BytesOf(info)) : "";
        items.push_back({trash + L"\\files\\" + name, DosPathOf(path)});
    }
    return items;
}

std::vector<TrashedItem> TrashedSince(const std::vector<TrashedItem>& before) {
    std::vector<TrashedItem> fresh;
    for (const TrashedItem& item : TrashedItems()) {
        // Compared by place in the trash, not by origin: a file recycled twice from one path has
        // the same origin both times but a different name in the trash.
        const bool known =
            std::any_of(before.begin(), before.end(), [&](const TrashedItem& old) { return old.path == item.path; });
        if (!known) fresh.push_back(item);
    }
    // The file system's order is not fixed; sorting lets tests compare whole lists and use
    // indexes.
    std::sort(fresh.begin(), fresh.end(),
              [](const TrashedItem& a, const TrashedItem& b) { return a.originalPath < b.originalPath; });
    return fresh;
}

}  // namespace platform::testing
