#include "platform/error.h"
#include "platform/files.h"
#include "platform/test_folder.h"
#include "platform/unlha_library.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing_support::TestFolder;

std::wstring Beside(const wchar_t* name) { return ProgramFolder() + L"\\" + name; }

// Puts a copy of a stand-in library at `path` for one test and takes it away after.
class LibraryCopy {
public:
    LibraryCopy(const wchar_t* stand_in, std::wstring path) : path_(std::move(path)) {
        ok_ = CopyFileW(Beside(stand_in).c_str(), path_.c_str(), TRUE) != 0;
    }
    ~LibraryCopy() {
        if (ok_) DeleteFileW(path_.c_str());
    }
    LibraryCopy(const LibraryCopy&) = delete;
    LibraryCopy& operator=(const LibraryCopy&) = delete;
    bool ok() const { return ok_; }

private:
    std::wstring path_;
    bool ok_ = false;
};

TEST(UnlhaLibraryTest, CallsTheEntryOfALibraryThatHasIt) {
    TestFolder t;
    LibraryCopy copy(L"unlha_with_entry.dll", t / L"unlha32.dll");
    ASSERT_TRUE(copy.ok());
    UnlhaLibrary library(t / L"unlha32.dll");
    ASSERT_TRUE(library.available());
    EXPECT_EQ(library.missingWhat(), L"");

    const std::string command = "x \"C:\\dl\\\x95\x5C\x8E\xA6.lzh\" C:\\tempa\\\x95\x5C\x8E\xA6\\ *.*\"";
    std::string output(1024, ' ');
    EXPECT_EQ(library.Call(nullptr, command, output, 1024), static_cast<int>(command.size()));
    EXPECT_EQ(output, command);  // the stand-in echoes the command text byte for byte

    std::string small(8, ' ');
    EXPECT_EQ(library.Call(nullptr, command, small, 8), static_cast<int>(command.size()));
    EXPECT_EQ(small, command.substr(0, 7));  // the archiver keeps within the size it is given
}

TEST(UnlhaLibraryTest, NamesTheMissingLibrary) {
    TestFolder t;
    UnlhaLibrary library(t / L"unlha32.dll");
    EXPECT_FALSE(library.available());
    EXPECT_NE(library.missingWhat().find(L"unlha32.dll"), std::wstring::npos);
    EXPECT_NE(library.missingWhat().find(L"\u898B\u3064\u304B\u308A\u307E\u305B\u3093"),
              std::wstring::npos);  // 見つかりません
    std::string output(1024, ' ');
    try {
        library.Call(nullptr, "x", output, 1024);
        ADD_FAILURE() << "called a library that is not there";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), unsigned(ERROR_MOD_NOT_FOUND));
    }
}

TEST(UnlhaLibraryTest, NamesTheMissingEntry) {
    TestFolder t;
    LibraryCopy copy(L"unlha_without_entry.dll", t / L"unlha32.dll");
    ASSERT_TRUE(copy.ok());
    UnlhaLibrary library(t / L"unlha32.dll");
    EXPECT_FALSE(library.available());
    EXPECT_NE(library.missingWhat().find(L"Unlha "), std::wstring::npos);
    EXPECT_EQ(library.missingWhat().find(L"\u898B\u3064\u304B\u308A\u307E\u305B\u3093"), std::wstring::npos);
    std::string output(1024, ' ');
    try {
        library.Call(nullptr, "x", output, 1024);
        ADD_FAILURE() << "called an entry that is not there";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), unsigned(ERROR_PROC_NOT_FOUND));
    }
}

TEST(UnlhaLibraryTest, LoadsFromTheProgramsFolderAndNeverFromTheSearchPath) {
    // A library in the current folder, which the search path would find first.
    TestFolder t;
    LibraryCopy planted(L"unlha_with_entry.dll", t / L"unlha32.dll");
    ASSERT_TRUE(planted.ok());
    wchar_t saved[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, saved);
    ASSERT_TRUE(SetCurrentDirectoryW(t.path().c_str()));
    const bool foundPlanted = UnlhaLibrary().available();
    {
        LibraryCopy beside(L"unlha_with_entry.dll", Beside(L"unlha32.dll"));
        ASSERT_TRUE(beside.ok()) << "an unlha32.dll lies beside the test program already";
        EXPECT_TRUE(UnlhaLibrary().available());
    }
    SetCurrentDirectoryW(saved);
    EXPECT_FALSE(foundPlanted);
}

}  // namespace
}  // namespace platform
