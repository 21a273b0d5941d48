#include "sysfolders/system_folders.h"
#include "sysfolders/system_queries.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/test_folder.h"

#include <gtest/gtest.h>

namespace {

// What the system's wide-character calls report, to hold the locator's answers against.
std::wstring WideSpecialFolder(int csidl) {
    ITEMIDLIST* list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list))) return L"";
    wchar_t path[MAX_PATH] = {};
    SHGetPathFromIDListW(list, path);
    CoTaskMemFree(list);
    return path;
}

std::wstring WideRegistryString(const wchar_t* key, const wchar_t* value) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    const LONG status = RegGetValueW(HKEY_LOCAL_MACHINE, key, value,
                                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, data, &size);
    return status == ERROR_SUCCESS ? data : L"";
}

using Property = std::wstring (clsSystemFolder::*)() const;

TEST(SystemFolderTest, SystemFoldersAreWhatTheSystemReports) {
    const clsSystemFolder folders;
    wchar_t windows[MAX_PATH] = {}, system[MAX_PATH] = {}, temp[MAX_PATH + 1] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    GetTempPathW(MAX_PATH + 1, temp);
    EXPECT_EQ(folders.Windows(), windows);
    EXPECT_EQ(folders.System(), system);
    EXPECT_EQ(folders.Temp(), temp);
    ASSERT_FALSE(folders.Temp().empty());
    EXPECT_EQ(folders.Temp().back(), L'\\');  // kept as the system gives it
    EXPECT_NE(folders.Windows().back(), L'\\');
}

TEST(SystemFolderTest, SpecialFoldersAreTheShellsOwn) {
    const struct {
        const char* name;
        Property property;
        int csidl;
    } cases[] = {
        {"Desktop", &clsSystemFolder::Desktop, CSIDL_DESKTOP},
        {"Programs", &clsSystemFolder::Programs, CSIDL_PROGRAMS},
        {"Personal", &clsSystemFolder::Personal, CSIDL_PERSONAL},
        {"Favorites", &clsSystemFolder::Favorites, CSIDL_FAVORITES},
        {"Startup", &clsSystemFolder::Startup, CSIDL_STARTUP},
        {"Recent", &clsSystemFolder::Recent, CSIDL_RECENT},
        {"SendTo", &clsSystemFolder::SendTo, CSIDL_SENDTO},
        {"StartMenu", &clsSystemFolder::StartMenu, CSIDL_STARTMENU},
        {"Fonts", &clsSystemFolder::Fonts, CSIDL_FONTS},
    };
    const clsSystemFolder folders;
    for (const auto& c : cases) EXPECT_EQ((folders.*c.property)(), WideSpecialFolder(c.csidl)) << c.name;
    const std::wstring desktop = folders.Desktop();
    ASSERT_GE(desktop.size(), 3u);
    EXPECT_EQ(desktop.substr(1, 2), L":\\");  // a drive path: the work root goes on its drive
}

// Points the user's Favorites folder elsewhere for one test and back after.
class MovedFavorites {
public:
    explicit MovedFavorites(const std::wstring& folder) {
        RegCreateKeyW(HKEY_CURRENT_USER, kKey, &key_);
        DWORD size = sizeof saved_;
        hadValue_ = RegQueryValueExW(key_, L"Favorites", nullptr, &savedType_, reinterpret_cast<BYTE*>(saved_),
                                     &size) == ERROR_SUCCESS;
        savedSize_ = size;
        RegSetValueExW(key_, L"Favorites", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    }
    ~MovedFavorites() {
        if (hadValue_)
            RegSetValueExW(key_, L"Favorites", 0, savedType_, reinterpret_cast<const BYTE*>(saved_), savedSize_);
        else
            RegDeleteValueW(key_, L"Favorites");
        RegCloseKey(key_);
    }
    MovedFavorites(const MovedFavorites&) = delete;
    MovedFavorites& operator=(const MovedFavorites&) = delete;

private:
    static constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    HKEY key_ = nullptr;
    bool hadValue_ = false;
    DWORD savedType_ = 0, savedSize_ = 0;
    wchar_t saved_[1024] = {};
};

TEST(SystemFolderTest, AJapanesePathComesBackAsText) {
    platform::testing_support::TestFolder t;
    const std::wstring folder =
        t.Folder(L"\u304A\u6C17\u306B\u5165\u308A\u8868\u793A\u30BD\u30D5\u30C8");  // お気に入り表示ソフト
    const MovedFavorites moved(folder);
    EXPECT_EQ(clsSystemFolder().Favorites(), folder);
}

TEST(SystemFolderTest, RegistryFoldersAreTheValuesUnderCurrentVersion) {
    const wchar_t key[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    const struct {
        Property property;
        const wchar_t* value;
    } cases[] = {
        {&clsSystemFolder::Device, L"DevicePath"},
        {&clsSystemFolder::CommonFiles, L"CommonFilesDir"},
        {&clsSystemFolder::Config, L"ConfigPath"},
        {&clsSystemFolder::Media, L"MediaPath"},
        {&clsSystemFolder::ProgramFiles, L"ProgramFilesDir"},
        {&clsSystemFolder::OldWindows, L"OldWinDir"},
    };
    const clsSystemFolder folders;
    for (const auto& c : cases) EXPECT_EQ((folders.*c.property)(), WideRegistryString(key, c.value)) << c.value;
    EXPECT_FALSE(folders.ProgramFiles().empty());
    EXPECT_EQ(folders.IdeInstall(), WideRegistryString(L"SOFTWARE\\Microsoft\\VisualStudio\\6.0", L"InstallDir"));
}

// A key of its own under HKEY_CURRENT_USER for the registry edge cases, deleted after.
class RegistryStringTest : public testing::Test {
protected:
    static constexpr wchar_t kKey[] = L"Software\\kapelu-tests\\RegistryString";
    void SetUp() override { ASSERT_EQ(RegCreateKeyW(HKEY_CURRENT_USER, kKey, &key_), ERROR_SUCCESS); }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\kapelu-tests");
    }
    void SetBytes(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    std::wstring Read(const wchar_t* name) { return sysfolders::RegistryString(HKEY_CURRENT_USER, kKey, name); }

    HKEY key_ = nullptr;
};

TEST_F(RegistryStringTest, ReadsTextValues) {
    using namespace std::string_literals;
    SetBytes("Plain", REG_SZ, "C:\\Program Files\0"s);
    SetBytes("Japanese", REG_SZ, "C:\\\x95\x5C\x8E\xA6\\\x83\x5C\x83\x74\x83\x67\0"s);  // C:\表示\ソフト
    SetBytes("Unexpanded", REG_EXPAND_SZ, "%SystemRoot%\\inf\0"s);
    SetBytes("NoNulAtTheEnd", REG_SZ, std::string(255, 'a'));  // the buffer's last byte stays NUL
    EXPECT_EQ(Read(L"Plain"), L"C:\\Program Files");
    EXPECT_EQ(Read(L"Japanese"), L"C:\\\u8868\u793A\\\u30BD\u30D5\u30C8");
    EXPECT_EQ(Read(L"Unexpanded"), L"%SystemRoot%\\inf");  // taken as it is, whatever its type
    EXPECT_EQ(Read(L"NoNulAtTheEnd"), std::wstring(255, L'a'));
}

TEST_F(RegistryStringTest, GivesTheEmptyTextWhenThereIsNoText) {
    SetBytes("Full", REG_SZ, std::string(256, 'x'));         // fills the whole buffer, no NUL
    SetBytes("Long", REG_SZ, std::string(400, 'x') + '\0');  // does not fit: nothing cut short comes back
    EXPECT_EQ(Read(L"Full"), L"");
    EXPECT_EQ(Read(L"Long"), L"");
    EXPECT_EQ(Read(L"Missing"), L"");
    EXPECT_EQ(sysfolders::RegistryString(HKEY_CURRENT_USER, L"Software\\kapelu-tests\\NoSuchKey", L"Plain"), L"");
}

TEST(SpecialFolderPathTest, AnUnknownFolderGivesTheEmptyText) { EXPECT_EQ(sysfolders::SpecialFolderPath(0x7F), L""); }

}  // namespace
