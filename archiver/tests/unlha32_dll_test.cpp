// The real unlha32.dll, loaded by full path as the viewer loads it, called
// through its Unlha entry under Wine (code page 932) with real archives and
// real files: the viewer's exact command text, blanks and Japanese names in
// paths, the report's bounds, and every kind of failure.
#include "archiver/decoders/crc16.h"
#include "archiver/dll/unlha32.h"
#include "archiver/tests/large_entry_archive.h"
#include "unlha32_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lzh::test::program_folder;
using lzh::test::read_file;
using lzh::test::to_acp;

// CTest hands over the source folder as a Linux path; Wine sees it on Z:.
std::wstring test_folder(const std::wstring& folder) {
    const wchar_t* env = _wgetenv(L"KAPELU_SOURCE_DIR");
    std::wstring root = env ? env : L"";
    if (!root.empty() && root[0] == L'/') root = L"Z:" + root;
    for (wchar_t& c : root)
        if (c == L'/') c = L'\\';
    return root + L"\\archiver\\tests\\" + folder + L"\\";
}
std::wstring fixture(const std::wstring& name) { return test_folder(L"fixtures") + name; }
std::wstring quirk(const std::wstring& name) { return test_folder(L"quirks") + name; }

class UnlhaDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryW((program_folder() + L"\\unlha32.dll").c_str());
        ASSERT_NE(module_, nullptr);
        unlha_ = reinterpret_cast<UnlhaFunction>(reinterpret_cast<void*>(GetProcAddress(module_, "Unlha")));
        ASSERT_NE(unlha_, nullptr);
        work_ = lzh::test::new_temp_folder(L"unlha32 test ");
        ASSERT_FALSE(work_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(fs::path(work_), ignored);
        if (module_) FreeLibrary(module_);
    }

    // Calls Unlha with a command text given in Unicode and handed over in the
    // system's code page, as the viewer does; the report lands in `report_`.
    int call(const std::wstring& command) {
        std::string output(1024, ' ');
        const int result = unlha_(nullptr, to_acp(command).c_str(), output.data(), 1024);
        report_ = output.c_str();
        return result;
    }

    HMODULE module_ = nullptr;
    UnlhaFunction unlha_ = nullptr;
    std::wstring work_;
    std::string report_;
};

struct Expected {
    const wchar_t* path;
    size_t size;
    uint16_t crc;
};

// What jlha packed into h1_lh5.lzh (the CRCs are those its headers carry).
const Expected kMixed[] = {
    {L"readme.txt", 8000, 0x846F},
    {L"data.bin", 9000, 0x03F3},
    {L"empty.txt", 0, 0x0000},
    {L"docs\\guide.txt", 9000, 0x4FC5},
    {L"docs\\deep\\er\\note.txt", 3000, 0x4BF4},
};

void expect_mixed_files(const std::wstring& folder) {
    for (const Expected& e : kMixed) {
        std::string content;
        ASSERT_TRUE(read_file(folder + L"\\" + e.path, content)) << to_acp(e.path);
        EXPECT_EQ(content.size(), e.size);
        EXPECT_EQ(lzh::crc16(0, reinterpret_cast<const uint8_t*>(content.data()), content.size()), e.crc);
    }
}

void write_large_archive(const std::wstring& path, uint16_t crc) {
    std::ofstream(fs::path(path), std::ios::binary) << lzh::testing::large_archive(crc);
}

TEST_F(UnlhaDllTest, RunsUnderCodePage932) { EXPECT_EQ(GetACP(), 932u); }

TEST_F(UnlhaDllTest, AcceptsTheViewersExactCommandText) {
    const std::wstring folder = work_ + L"\\sample";
    ASSERT_EQ(call(L"x \"" + fixture(L"h1_lh5.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    expect_mixed_files(folder);
    EXPECT_NE(report_.find("extracted readme.txt\r\n"), std::string::npos) << report_;
}

TEST_F(UnlhaDllTest, TakesADestinationWithBlanksUnquoted) {
    const std::wstring folder = work_ + L"\\my work  folder";
    for (const wchar_t* archive : {L"h0_lh5.lzh", L"h2_lh6.lzh", L"h2_lh7.lzh"}) {
        ASSERT_EQ(call(L"x \"" + fixture(archive) + L"\" " + folder + L"\\ *.*\""), 0) << report_;
        expect_mixed_files(folder);
    }
}

TEST_F(UnlhaDllTest, KeepsJapaneseNamesWhoseShiftJisBytesHold5C) {
    // 表 and ソ end in byte 0x5C in code page 932, in the archive and in the command.
    const std::wstring archive = work_ + L"\\ソフト表示.lzh";
    ASSERT_TRUE(CopyFileW(fixture(L"jp_h0_lh5.lzh").c_str(), archive.c_str(), FALSE));
    const std::wstring folder = work_ + L"\\表示 ソフト";
    ASSERT_EQ(call(L"x \"" + archive + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    const std::pair<const wchar_t*, size_t> files[] = {
        {L"\\jp\\表示.txt", 3200}, {L"\\jp\\ソフト.txt", 4000}, {L"\\jp\\能力.txt", 1800}};
    for (const auto& [name, size] : files) {
        std::string content;
        ASSERT_TRUE(read_file(folder + name, content)) << to_acp(name);
        EXPECT_EQ(content.size(), size);
    }
    std::string content;
    ASSERT_TRUE(read_file(folder + L"\\jp\\表示.txt", content));
    EXPECT_EQ(content.substr(0, 16), "\x95\x5c\x8e\xa6\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\r\n");
}

TEST_F(UnlhaDllTest, ExtractsWithoutFoldersAndByPattern) {
    ASSERT_EQ(call(L"e \"" + fixture(L"h2_lh5.lzh") + L"\" \"" + work_ + L"\\\" *.txt"), 0) << report_;
    std::string content;
    EXPECT_TRUE(read_file(work_ + L"\\note.txt", content));
    EXPECT_TRUE(read_file(work_ + L"\\guide.txt", content));
    EXPECT_FALSE(read_file(work_ + L"\\data.bin", content));
    EXPECT_EQ(GetFileAttributesW((work_ + L"\\docs").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UnlhaDllTest, OverwritesFilesAlreadyThere) {
    const std::wstring folder = work_ + L"\\again";
    ASSERT_EQ(call(L"x \"" + fixture(L"h1_lh5.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    SetFileAttributesW((folder + L"\\readme.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(call(L"x \"" + fixture(L"h1_lh5.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    expect_mixed_files(folder);
    SetFileAttributesW((folder + L"\\readme.txt").c_str(), FILE_ATTRIBUTE_NORMAL);  // for the clean-up
}

TEST_F(UnlhaDllTest, TestsAndListsWithoutWriting) {
    EXPECT_EQ(call(L"t \"" + fixture(L"h2_lh7.lzh") + L"\""), 0) << report_;
    EXPECT_EQ(call(L"l \"" + fixture(L"h2_lh7.lzh") + L"\""), 0) << report_;
    EXPECT_NE(report_.find("-lh7-"), std::string::npos);
    EXPECT_NE(report_.find("docs/guide.txt"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(fs::path(work_)));
}

// -lh2- as LHA 2.x wrote it, and as jlha writes it, which is retried in
// jlha's form (our encoder made both, archiver/tools/lh2_encoder).
TEST_F(UnlhaDllTest, ExtractsLh2InLha2xAndJlhaForms) {
    const Expected kLh2[] = {{L"readme.txt", 2853, 0xDAEA}, {L"text.txt", 5000, 0x5AE9}, {L"mixed.bin", 60000, 0x1FDB}};
    for (const wchar_t* archive : {L"ours_lh2.lzh", L"ours_lh2_jlha.lzh"}) {
        const std::wstring folder = work_ + L"\\" + archive;
        ASSERT_EQ(call(L"x \"" + fixture(std::wstring(L"..\\rare\\") + archive) + L"\" " + folder + L"\\ *.*\""), 0)
            << report_;
        EXPECT_EQ(archive == std::wstring(L"ours_lh2_jlha.lzh"), report_.find("trying -lh2-jlha") != std::string::npos)
            << report_;
        for (const Expected& e : kLh2) {
            std::string content;
            ASSERT_TRUE(read_file(folder + L"\\" + e.path, content)) << to_acp(e.path);
            EXPECT_EQ(content.size(), e.size);
            EXPECT_EQ(lzh::crc16(0, reinterpret_cast<const uint8_t*>(content.data()), content.size()), e.crc);
        }
    }
}

TEST_F(UnlhaDllTest, FailsWithANonZeroResult) {
    const std::wstring out = L" " + work_ + L"\\out\\ *.*\"";
    const std::wstring a_file = fixture(L"handmade\\not_archive.txt");
    const std::wstring cases[] = {
        L"x \"" + work_ + L"\\missing.lzh\"" + out,
        L"x \"" + a_file + L"\"" + out,
        L"x \"" + fixture(L"handmade\\bad_crc.lzh") + L"\"" + out,
        L"x \"" + fixture(L"handmade\\unknown_method.lzh") + L"\"" + out,
        L"x \"" + fixture(L"handmade\\refused.lzh") + L"\"" + out,
        L"x \"" + fixture(L"handmade\\truncated.lzh") + L"\"" + out,
        L"x \"" + fixture(L"handmade\\wrapping_packed_size.lzh") + L"\"" + out,
        L"x \"" + fixture(L"h1_lh5.lzh") + L"\" " + a_file + L"\\inside\\ *.*\"",  // cannot make the folder
        L"q \"" + fixture(L"h1_lh5.lzh") + L"\"",
        L"",
    };
    for (const std::wstring& command : cases) {
        EXPECT_NE(call(command) & 0xFFFF, 0) << to_acp(command);
        EXPECT_NE(report_.find("error"), std::string::npos) << to_acp(command);
    }
    EXPECT_NE(unlha_(nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(UnlhaDllTest, RemovesTheFileThatFailedItsCrc) {
    const std::wstring folder = work_ + L"\\crc";
    EXPECT_NE(call(L"x \"" + fixture(L"handmade\\bad_crc.lzh") + L"\" " + folder + L"\\ *.*\""), 0);
    std::string content;
    EXPECT_TRUE(read_file(folder + L"\\good1.txt", content));
    EXPECT_TRUE(read_file(folder + L"\\good2.txt", content));
    EXPECT_FALSE(read_file(folder + L"\\bad.txt", content));
}

// Writes `content` to `path` with the W functions; the attribute after.
void write_file(const std::wstring& path, const std::string& content, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &done, nullptr);
    CloseHandle(h);
    SetFileAttributesW(path.c_str(), attributes);
}

// The regular files below `folder`, by their path relative to it.
std::vector<std::wstring> files_below(const std::wstring& folder) {
    std::vector<std::wstring> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder)))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(fs::path(folder)).wstring());
    std::sort(files.begin(), files.end());
    return files;
}

// Names Windows takes for one file, on a disk that ignores case: every entry
// is kept, the later ones numbered, and the viewer finds the first readme.
TEST_F(UnlhaDllTest, KeepsEntriesOfOneNameApart) {
    const std::wstring folder = work_ + L"\\same";
    ASSERT_EQ(call(L"x \"" + fixture(L"handmade\\same_names.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    EXPECT_NE(report_.find("warning: name already taken, kept apart: README.TXT -> README (2).TXT\r\n"
                           "extracted README (2).TXT\r\n"),
              std::string::npos)
        << report_;
    const std::pair<const wchar_t*, const char*> expected[] = {
        {L"same.txt", "1\n"},          {L"same (2).txt", "2\n"},          {L"same (3).txt", "3\n"},
        {L"same (2) (2).txt", "4\n"},  {L"Readme.txt", "first readme\n"}, {L"README (2).TXT", "second readme\n"},
        {L"ｆｕｌｌ.txt", "narrow\n"}, {L"ＦＵＬＬ (2).TXT", "wide\n"},   {L"docs\\a.txt", "A\n"},
        {L"DOCS (2)", "file\n"},       {L"docs\\b.txt", "B\n"},           {L"notes", "file\n"},
        {L"notes (2)\\c.txt", "C\n"},
    };
    for (const auto& [name, content] : expected) {
        std::string got;
        EXPECT_TRUE(read_file(folder + L"\\" + name, got) && got == content) << to_acp(name) << ": " << got;
    }
    EXPECT_EQ(files_below(folder).size(), std::size(expected));
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\readme.txt").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    EXPECT_EQ(std::wstring(found.cFileName), L"Readme.txt");
}

// A level-0 archive of stored entries, for names known only at run time.
std::string stored_archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string archive;
    for (const auto& [name, data] : entries) {
        std::string h = "-lh0-";
        const auto put32 = [&h](uint32_t v) {
            for (int i = 0; i < 4; ++i) h += static_cast<char>(v >> (8 * i));
        };
        put32(static_cast<uint32_t>(data.size()));
        put32(static_cast<uint32_t>(data.size()));
        put32(0x512D4C21);  // 2020-09-13 09:33:02
        h += std::string{'\x20', '\0', static_cast<char>(name.size())} + name;
        const uint16_t crc = lzh::crc16(0, reinterpret_cast<const uint8_t*>(data.data()), data.size());
        h += std::string{static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
        unsigned sum = 0;
        for (char c : h) sum += static_cast<unsigned char>(c);
        archive += std::string{static_cast<char>(h.size()), static_cast<char>(sum)} + h + data;
    }
    return archive + '\0';
}

// A short (8.3) name opens the file or folder of the long name: an entry that
// reaches an earlier entry's file through one, as its own name or a folder on
// its way, is kept apart, never written over it.
TEST_F(UnlhaDllTest, AShortNameOfAnEarlierEntrysFileIsKeptApart) {
    const std::wstring probe = work_ + L"\\probe";
    ASSERT_TRUE(CreateDirectoryW(probe.c_str(), nullptr));
    // The short name that the first entry's file or folder gets in an empty folder.
    const auto short_name = [&](const std::wstring& name, bool folder) {
        const std::wstring path = probe + L"\\" + name;
        if (folder)
            CreateDirectoryW(path.c_str(), nullptr);
        else
            write_file(path, "probe");
        wchar_t short_path[MAX_PATH] = {};
        GetShortPathNameW(path.c_str(), short_path, MAX_PATH);
        const std::wstring s = short_path;
        return s.substr(s.rfind(L'\\') + 1);
    };
    const std::wstring file_alias = short_name(L"longfilename.txt", false);
    const std::wstring folder_alias = short_name(L"longfoldername", true);
    if (_wcsicmp(file_alias.c_str(), L"longfilename.txt") == 0) GTEST_SKIP() << "this volume makes no short names";
    const size_t dot = file_alias.rfind(L'.');
    struct Case {
        std::string first, second;
        std::wstring first_file, second_file;
    };
    const Case cases[] = {
        {"longfilename.txt", to_acp(file_alias), L"longfilename.txt",
         file_alias.substr(0, dot) + L" (2)" + file_alias.substr(dot)},
        {"longfoldername\\a.txt", to_acp(folder_alias) + "\\a.txt", L"longfoldername\\a.txt",
         L"longfoldername\\a (2).txt"},
    };
    for (const Case& c : cases) {
        const std::wstring archive = work_ + L"\\alias.lzh", folder = work_ + L"\\alias " + std::to_wstring(&c - cases);
        write_file(archive, stored_archive({{c.first, "first\n"}, {c.second, "second\n"}}));
        ASSERT_EQ(call(L"x \"" + archive + L"\" " + folder + L"\\ *.*\""), 0) << report_;
        std::string first, second;
        EXPECT_TRUE(read_file(folder + L"\\" + c.first_file, first) && first == "first\n") << c.first << ": " << first;
        EXPECT_TRUE(read_file(folder + L"\\" + c.second_file, second) && second == "second\n") << c.second << "\n"
                                                                                               << report_;
        EXPECT_EQ(files_below(folder).size(), 2u);
    }
}

// An archive of entries big enough to be decoded side by side gives, on one
// thread and on several, the same report and the same files: names kept apart,
// a short name of an earlier entry's file, a CRC error in the middle whose name
// a later entry takes, in x, e and t.
TEST_F(UnlhaDllTest, SeveralThreadsGiveWhatOneGives) {
    const std::wstring probe = work_ + L"\\probe";
    ASSERT_TRUE(CreateDirectoryW(probe.c_str(), nullptr));
    write_file(probe + L"\\longfilename.txt", "probe");
    wchar_t short_path[MAX_PATH] = {};
    GetShortPathNameW((probe + L"\\longfilename.txt").c_str(), short_path, MAX_PATH);
    const std::wstring alias = std::wstring(short_path).substr(std::wstring(short_path).rfind(L'\\') + 1);
    std::vector<std::pair<std::string, std::string>> entries;
    const auto data = [](int seed) {
        std::string d(64 * 1024, ' ');
        for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<char>('a' + (i * 7 + i / 1000 + seed) % 26);
        return d;
    };
    const char* const names[] = {"docs\\a.txt",  "same.txt",   "SAME.TXT",     "bad.txt",
                                 "docs\\b.txt",  "docs",       "con.txt",      "longfilename.txt",
                                 "bad.txt",      "notes",      "notes\\c.txt", "q?<>.txt",
                                 "same (2).txt", "Readme.txt", "README.TXT",   "last.txt"};
    for (const char* name : names) entries.emplace_back(name, data(static_cast<int>(entries.size())));
    entries.emplace_back(to_acp(alias), data(99));
    std::string archive_bytes = stored_archive(entries);
    // The first bad.txt's data, changed after its CRC was taken.
    archive_bytes[archive_bytes.find(data(3)) + 100] ^= 1;
    const std::wstring archive = work_ + L"\\many.lzh";
    write_file(archive, archive_bytes);

    struct Outcome {
        int result;
        std::string report;
        std::vector<std::pair<std::wstring, std::string>> files;
    };
    const auto run = [&](const std::wstring& command, const std::wstring& folder) {
        std::string output(64 * 1024, ' ');
        const std::wstring text = command + L" \"" + archive + L"\" " + (folder.empty() ? L"" : folder + L"\\");
        Outcome o{unlha_(nullptr, to_acp(text).c_str(), output.data(), static_cast<DWORD>(output.size())),
                  output.c_str(),
                  {}};
        if (!folder.empty()) {
            for (const std::wstring& name : files_below(folder)) {
                std::string content;
                read_file(folder + L"\\" + name, content);
                o.files.emplace_back(name, content);
            }
        }
        return o;
    };
    int folders = 0;
    for (const wchar_t* mode : {L"x", L"e", L"t"}) {
        const auto folder = [&] {
            return mode[0] == L't' ? std::wstring() : work_ + L"\\run" + std::to_wstring(++folders);
        };
        const Outcome one = run(std::wstring(mode) + L" -threads=1", folder());
        EXPECT_EQ(one.result, 1) << one.report;
        EXPECT_NE(one.report.find("error: CRC error: bad.txt\r\n"), std::string::npos) << one.report;
        if (mode[0] != L't') {
            EXPECT_EQ(one.files.size(), entries.size() - 1) << one.report;
        }
        for (const wchar_t* threads : {L"", L" -threads=3", L" -threads=8"}) {
            SCOPED_TRACE(to_acp(std::wstring(mode) + threads));
            const Outcome many = run(std::wstring(mode) + threads, folder());
            EXPECT_EQ(many.result, one.result);
            EXPECT_EQ(many.report, one.report);
            EXPECT_TRUE(many.files == one.files) << many.files.size() << " files, not " << one.files.size();
        }
    }
}

// The threads of a parallel run are kept for the next call, and each holds the
// library: freed by its caller, it stays loaded under them, and goes once they
// have ended on their own, without a crash.
TEST_F(UnlhaDllTest, AFreedLibraryGoesOnceTheThreadsItKeptHaveEnded) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 8; ++i)
        entries.emplace_back("part" + std::to_string(i) + ".bin", std::string(64 * 1024, static_cast<char>('a' + i)));
    const std::wstring archive = work_ + L"\\parts.lzh";
    write_file(archive, stored_archive(entries));
    ASSERT_EQ(call(L"x -threads=4 \"" + archive + L"\" \"" + work_ + L"\\out\\\""), 0) << report_;
    std::string content;
    ASSERT_TRUE(read_file(work_ + L"\\out\\part7.bin", content));
    EXPECT_EQ(content, entries[7].second);

    const std::wstring library = program_folder() + L"\\unlha32.dll";
    FreeLibrary(module_);
    module_ = nullptr;
    EXPECT_NE(GetModuleHandleW(library.c_str()), nullptr) << "the kept threads hold it";
    const ULONGLONG until = GetTickCount64() + 20000;
    while (GetModuleHandleW(library.c_str()) && GetTickCount64() < until) Sleep(50);
    EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr) << "still loaded 20 s after the last call";
}

// Each kind of failure of an entry whose file is already there, read-only:
// the old file keeps its bytes and its attribute, and nothing else is left.
TEST_F(UnlhaDllTest, AFailedEntryLeavesTheReadOnlyFileItWouldReplace) {
    struct Failing {
        const wchar_t* archive;
        const wchar_t* entry;
        const char* reason;
        size_t files;  // below the folder afterwards, the old file included
    };
    const Failing cases[] = {
        {L"bad_crc.lzh", L"bad.txt", "CRC error: bad.txt", 3},
        {L"pt_oversubscribed.lzh", L"huff.bin", "corrupt data: huff.bin", 2},
        {L"lying_original_size.lzh", L"liar.txt", "data cut short: liar.txt", 2},
    };
    const std::string old_content = "the user's own file, older and much longer than the entry\r\n";
    for (const Failing& f : cases) {
        const std::wstring folder = work_ + L"\\" + f.archive + L" out";
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        const std::wstring old_file = folder + L"\\" + f.entry;
        write_file(old_file, old_content, FILE_ATTRIBUTE_READONLY);
        EXPECT_NE(call(L"x \"" + fixture(std::wstring(L"handmade\\") + f.archive) + L"\" " + folder + L"\\ *.*\""), 0);
        EXPECT_NE(report_.find(f.reason), std::string::npos) << report_;
        std::string content;
        EXPECT_TRUE(read_file(old_file, content));
        EXPECT_EQ(content, old_content) << to_acp(f.archive);
        EXPECT_EQ(GetFileAttributesW(old_file.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
        EXPECT_EQ(files_below(folder).size(), f.files) << to_acp(f.archive);
        SetFileAttributesW(old_file.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the clean-up
    }
}

// The move replaces the name: a hard link in the destination to a file
// elsewhere leaves that file's bytes alone.
TEST_F(UnlhaDllTest, ReplacesAHardLinkInsteadOfWritingThroughIt) {
    const std::wstring folder = work_ + L"\\linked", outside = work_ + L"\\outside.txt";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    write_file(outside, "outside\r\n");
    ASSERT_TRUE(CreateHardLinkW((folder + L"\\readme.txt").c_str(), outside.c_str(), nullptr));
    ASSERT_EQ(call(L"x \"" + fixture(L"h1_lh5.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    expect_mixed_files(folder);
    std::string content;
    ASSERT_TRUE(read_file(outside, content));
    EXPECT_EQ(content, "outside\r\n");
}

// Run by itself under a file-size limit of 1 MiB that stands in for a full disk
// (the test unlha32_dll_full_disk): the 3 MB entry fails, and the file of its
// name that was there keeps its bytes, with no partial file beside it.
TEST_F(UnlhaDllTest, DISABLED_AFullDiskLeavesTheFileTheEntryWouldReplace) {
    const std::wstring folder = work_ + L"\\full";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    write_file(folder + L"\\big.bin", "the old big.bin\r\n");
    EXPECT_EQ(call(L"x \"" + fixture(L"big_h2_lh5.lzh") + L"\" " + folder + L"\\ *.*\""), 1);
    EXPECT_NE(report_.find("write failed (disk full?): big.bin"), std::string::npos) << report_;
    std::string content;
    EXPECT_TRUE(read_file(folder + L"\\big.bin", content));
    EXPECT_EQ(content, "the old big.bin\r\n");
    EXPECT_EQ(files_below(folder), std::vector<std::wstring>{L"big.bin"});
}

// Hostile names on the Win32 file system: everything lands below the
// destination, under the safe names of the hand-made archives' table.
TEST_F(UnlhaDllTest, KeepsHostileNamesBelowTheDestination) {
    const std::wstring folder = work_ + L"\\out";
    EXPECT_EQ(call(L"x \"" + fixture(L"handmade\\traversal.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    EXPECT_EQ(call(L"x \"" + fixture(L"handmade\\devices.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    EXPECT_NE(call(L"x \"" + fixture(L"handmade\\links.lzh") + L"\" " + folder + L"\\ *.*\""), 0) << report_;
    const wchar_t* expected[] = {
        L"evil0.txt",    L"evil1.txt", L"abs\\evil2.txt", L"evil3.txt",     L"server\\share\\evil4.txt",
        L"b\\evil5.txt", L"evil6.txt", L"_CON",           L"_aux.txt",      L"_NUL.tar.gz",
        L"_com1",        L"_LPT9.log", L"_con .txt",      L"ab_stream.txt", L"q______.txt",
        L"trail"};
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(work_)))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, std::size(expected));
    for (const wchar_t* name : expected) {
        std::string content;
        EXPECT_TRUE(read_file(folder + L"\\" + name, content)) << to_acp(name);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(work_))) EXPECT_EQ(entry.path().filename(), L"out");
}

// Other producers' archives and self-extracting programs (quirk_fixtures.h):
// the files and folders each gives on the Win32 file system, and nothing else.
struct QuirkCase {
    const wchar_t* archive;
    bool succeeds;
    std::vector<std::pair<const wchar_t*, size_t>> files;  // path and size
    std::vector<const wchar_t*> folders;
};

TEST_F(UnlhaDllTest, ReadsOtherProducersArchivesAndSelfExtractors) {
    const QuirkCase cases[] = {
        {L"os9_level2.lzh", true, {{L"first.txt", 31}, {L"second.txt", 2}}, {}},
        {L"os9_chain_past_size.lzh", false, {{L"first.txt", 31}}, {}},
        {L"os9_bad_crc.lzh", false, {{L"first.txt", 31}}, {}},
        {L"amiga_comment.lzh", true, {{L"metadata.txt", 2}, {L"notes.txt", 2}, {L"plain.txt", 2}}, {}},
        {L"amiga_sfx.run", true, {{L"data.bin", 3000}, {L"readme.txt", 31}}, {}},
        {L"amiga_no_archive.run", false, {}, {}},
        {L"pmarc_sfx.com", true, {{L"text.txt", 5000}, {L"readme.txt", 31}}, {}},
        {L"pmarc_sfx_checked.com", true, {{L"text.txt", 5000}, {L"readme.txt", 31}}, {}},
        {L"decoy_sfx.exe", true, {{L"inside.txt", 31}, {L"second.txt", 2}}, {}},
        {L"os2_folders.lzh", true, {{L"DOCS\\README.TXT", 31}, {L"DOCS\\SUB\\NOTE.TXT", 3}}, {L"DOCS", L"DOCS\\SUB"}},
        {L"amiga_empty_folders.lzh", true, {{L"file.txt", 2}}, {L"empty", L"outer", L"outer\\inner"}},
        {L"link_without_target.lzh", true, {{L"second", 11}, {L"third.txt", 2}}, {}},
    };
    int n = 0;
    for (const QuirkCase& c : cases) {
        const std::wstring folder = work_ + L"\\" + std::to_wstring(++n);
        const int result = call(L"x \"" + quirk(c.archive) + L"\" " + folder + L"\\ *.*\"");
        EXPECT_EQ(result == 0, c.succeeds) << to_acp(c.archive) << "\n" << report_;
        for (const auto& [name, size] : c.files) {
            std::string content;
            EXPECT_TRUE(read_file(folder + L"\\" + name, content)) << to_acp(c.archive) << ": " << to_acp(name);
            EXPECT_EQ(content.size(), size) << to_acp(name);
        }
        size_t files = 0, folders = 0;
        if (fs::exists(fs::path(folder)))
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder))) {
                files += entry.is_regular_file();
                folders += entry.is_directory();
            }
        EXPECT_EQ(files, c.files.size()) << to_acp(c.archive);
        EXPECT_EQ(folders, c.folders.size()) << to_acp(c.archive);
        for (const wchar_t* name : c.folders)
            EXPECT_TRUE(fs::is_directory(fs::path(folder + L"\\" + name))) << to_acp(c.archive) << ": " << to_acp(name);
    }
}

TEST_F(UnlhaDllTest, AProgramWithoutAnArchiveFailsInEveryMode) {
    for (const wchar_t* mode : {L"x", L"e", L"t", L"l"}) {
        EXPECT_NE(
            call(std::wstring(mode) + L" \"" + quirk(L"amiga_no_archive.run") + L"\" " + work_ + L"\\out\\ *.*\""), 0)
            << to_acp(mode);
        EXPECT_NE(report_.find("not an LZH archive"), std::string::npos) << to_acp(mode) << ": " << report_;
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(work_))) files += entry.is_regular_file();
    EXPECT_EQ(files, 0u);
}

TEST_F(UnlhaDllTest, ListsFileCommentsUnderTheirNames) {
    EXPECT_EQ(call(L"l \"" + quirk(L"amiga_comment.lzh") + L"\""), 0) << report_;
    EXPECT_NE(report_.find(" metadata.txt\r\n" + std::string(57, ' ') + ": This is a comment on the file.\r\n"),
              std::string::npos)
        << report_;
}

TEST_F(UnlhaDllTest, NeverWritesPastTheOutputBuffer) {
    const std::string command = to_acp(L"l \"" + fixture(L"jp_h1_lh5.lzh") + L"\"");
    for (DWORD size : {1u, 2u, 7u, 64u, 65u, 200u}) {
        std::vector<char> buffer(size + 16, '#');
        EXPECT_EQ(unlha_(nullptr, command.c_str(), buffer.data(), size), 0);
        const size_t length = strlen(buffer.data());
        EXPECT_LT(length, size);
        for (size_t i = size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << "size " << size;
        // Never half of a double-byte character at the end.
        size_t i = 0;
        while (i < length) i += IsDBCSLeadByte(static_cast<BYTE>(buffer[i])) ? 2 : 1;
        EXPECT_EQ(i, length) << "size " << size;
    }
    EXPECT_EQ(unlha_(nullptr, command.c_str(), nullptr, 0), 0);
    char untouched = '#';
    EXPECT_EQ(unlha_(nullptr, command.c_str(), &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
}

TEST_F(UnlhaDllTest, ListsTheSizeOfAnEntryOfMoreThan4GiB) {
    const std::wstring archive = work_ + L"\\large.lzh";
    write_large_archive(archive, 0);
    ASSERT_EQ(call(L"l \"" + archive + L"\""), 0) << report_;
    EXPECT_NE(report_.find(" 4294971393 "), std::string::npos) << report_;
}

TEST_F(UnlhaDllTest, TestsEveryByteOfAnEntryOfMoreThan4GiB) {
    const std::wstring archive = work_ + L"\\large.lzh";
    write_large_archive(archive, lzh::testing::crc_of_ones(lzh::testing::kEntrySize));
    ASSERT_EQ(call(L"t -n \"" + archive + L"\""), 0) << report_;
    EXPECT_NE(report_.find("ok        ones.bin"), std::string::npos) << report_;
    // The CRC of what 32 bits keep of the size must not pass for it.
    write_large_archive(archive, lzh::testing::crc_of_ones(lzh::testing::kCutSize));
    EXPECT_NE(call(L"t -n \"" + archive + L"\""), 0) << report_;
    EXPECT_NE(report_.find("CRC"), std::string::npos) << report_;
}

}  // namespace
