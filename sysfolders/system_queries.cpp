#include "sysfolders/system_queries.h"

#include "platform/codepage.h"
#include "platform/win32_owners.h"
#include "sysfolders/rules/buffer_text.h"

#include <shlobj.h>

#include <string_view>

namespace sysfolders {
namespace {

// The registry is read into the locator's buffer of 256 bytes.
constexpr DWORD kBufferBytes = 256;

}  // namespace

std::wstring SpecialFolderPath(int folderId) {
    ITEMIDLIST* rawList = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(GetDesktopWindow(), folderId, &rawList)) || !rawList) return std::wstring();
    const platform::CoTaskMemBlock<ITEMIDLIST> list(rawList);  // the shell's memory, freed here
    // SHGetPathFromIDListA writes up to MAX_PATH bytes whatever buffer it is given.
    std::string buffer(MAX_PATH, '\0');
    SHGetPathFromIDListA(list.get(), buffer.data());
    return platform::FromCodePage(std::string(TextBeforeNul(buffer)));
}

std::wstring RegistryString(HKEY hive, const std::wstring& key, const std::wstring& valueName) {
    HKEY opened = nullptr;
    if (RegOpenKeyA(hive, platform::ToCodePage(key).c_str(), &opened) != ERROR_SUCCESS) return std::wstring();
    const platform::RegistryKey open(opened);
    const std::string name = platform::ToCodePage(valueName);
    std::string buffer(kBufferBytes, '\0');
    DWORD type = REG_SZ;
    DWORD size = kBufferBytes;
    // A value that does not fit (ERROR_MORE_DATA, the buffer's content then undefined)
    // gives the empty text, like a missing one; nothing cut short is ever returned.
    if (RegQueryValueExA(open.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return std::wstring();
    // The type is not looked at: the value's bytes are taken as text as they are.
    return platform::FromCodePage(std::string(RegistryValueText(buffer)));
}

}  // namespace sysfolders
