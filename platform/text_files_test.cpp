/*
 * Checks both directions on real files: the bytes that WriteTextFile leaves on disk, and the text
 * that ReadWholeFile and ReadTextLines make of known bytes. BytesOf reads the written files with
 * plain Win32 calls, so a fault in the reading code cannot hide one in the writing code. The
 * expected bytes are those of code page 932, so the tests need it as the system's; the first test
 * tells when it is not.
 */
#include "base/rules/unicode.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/rules/encoding_test_texts.h"
#include "platform/rules/text_decoding.h"
#include "platform/test_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using namespace std::string_literals;
using testing_support::BytesOf;
using testing_support::TestFolder;

// 表示 and ソフト in code page 932: the second byte of 表 and of ソ is 0x5C.
const std::string kHyoujiCp932 = "\x95\x5C\x8E\xA6";
const std::string kSofutoCp932 = "\x83\x5C\x83\x74\x83\x67";
const wchar_t kHyouji[] = L"\u8868\u793A";
const wchar_t kSofuto[] = L"\u30BD\u30D5\u30C8";

TEST(CodePageTest, TheTestsRunOnCodePage932) {
    ASSERT_EQ(GetACP(), 932u) << "run under LANG=ja_JP.UTF-8";
    EXPECT_EQ(ToCodePage(kHyouji), kHyoujiCp932);
    EXPECT_EQ(FromCodePage(kSofutoCp932), kSofuto);
    EXPECT_EQ(ToCodePage(L""), "");
    EXPECT_EQ(FromCodePage(""), L"");
    // The s suffix and the explicit 3 keep the NUL in the middle, where a plain literal would end:
    // the conversion must go by length.
    EXPECT_EQ(FromCodePage("a\0b"s), std::wstring(L"a\0b", 3));
}

TEST(WriteTextFileTest, WritesCodePageBytesWithCrLfAfterEachLine) {
    TestFolder t;
    const std::wstring file = t / L"kapelu.ini";
    // The empty last line still gets its own CR LF, so the file ends with two of them.
    WriteTextFile(file, {L"[kapelu]", std::wstring(kHyouji) + L"=" + kSofuto, L""});
    EXPECT_EQ(BytesOf(file), "[kapelu]\r\n" + kHyoujiCp932 + "=" + kSofutoCp932 + "\r\n\r\n");

    WriteTextFile(file, {L"short"});  // an existing file is emptied first
    EXPECT_EQ(BytesOf(file), "short\r\n");
    // No lines give no bytes, yet the file is still opened with CREATE_ALWAYS and so emptied.
    WriteTextFile(file, {});
    EXPECT_EQ(BytesOf(file), "");
}

TEST(WriteTextFileTest, FailsWhereNoFileCanBeMade) {
    TestFolder t;
    t.Folder(L"folder");
    // CreateFileW makes no missing parent folder, and in the next line it cannot open a folder as
    // a file to write.
    EXPECT_THROW(WriteTextFile(t / L"missing\\kapelu.ini", {L"x"}), Error);
    EXPECT_THROW(WriteTextFile(t / L"folder", {L"x"}), Error);
}

TEST(ReadWholeFileTest, DecodesByByteOrderMarkOrItsBytesAndBreaksEveryLineEnd) {
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring text;
    };
    const std::wstring hyouji = kHyouji;
    // The UTF-16 rows need the s suffix, since their zero bytes would end a plain literal. After
    // the mark FF FE, 68 88 is U+8868 with the low byte first; after FE FF the same character is
    // 88 68. The mixed row has a CR LF, an LF and a CR, and each becomes exactly one CR LF.
    const Case cases[] = {
        {"code page, CR LF", kHyoujiCp932 + "\r\n" + kSofutoCp932 + "\r\n", hyouji + L"\r\n" + kSofuto + L"\r\n"},
        {"code page, LF", "a\nb\n", L"a\r\nb\r\n"},
        {"code page, CR", "a\rb", L"a\r\nb"},
        {"code page, mixed", "a\r\nb\nc\rd", L"a\r\nb\r\nc\r\nd"},
        {"UTF-8 mark", "\xEF\xBB\xBF\xE8\xA1\xA8\xE7\xA4\xBA\n", hyouji + L"\r\n"},
        {"UTF-16 LE mark", "\xFF\xFE\x68\x88\x3A\x79\n\0"s, hyouji + L"\r\n"},
        {"UTF-16 BE mark", "\xFE\xFF\x88\x68\x79\x3A\0\r\0\n"s, hyouji + L"\r\n"},
        {"UTF-8 without mark", "\xE8\xA1\xA8\xE7\xA4\xBA\n", hyouji + L"\r\n"},
        {"EUC-JP", "\xA5\xBD\xA5\xD5\xA5\xC8\n", std::wstring(kSofuto) + L"\r\n"},
        {"ISO-2022-JP", "\x1B$BI=<(\x1B(B\n", hyouji + L"\r\n"},
        {"mark only", "\xEF\xBB\xBF", L""},
        {"empty", "", L""},
    };
    TestFolder t;
    for (const Case& c : cases) {
        // Every case reuses the one name, because File empties an existing file before it writes.
        const std::wstring file = t.File(L"readme.txt", c.bytes);
        EXPECT_EQ(ReadWholeFile(file), c.text) << c.what;
    }
}

TEST(ReadWholeFileTest, EveryReadmeReadsAsItsUtf8Form) {
    // The same Japanese readmes in each encoding that iconv wrote them in: whatever
    // the encoding, the text is the same.
    TestFolder t;
    for (const std::string name : testing_texts::kTexts) {
        const std::wstring expected = base::from_utf8(testing_texts::TextBytes(name, "utf8"));
        // Keeps a text that came out empty from matching an equally empty result.
        ASSERT_GT(expected.size(), 10u) << name;
        for (const char* extension : {"utf8", "sjis", "euc", "jis"}) {
            const std::string bytes = testing_texts::TextBytes(name, extension);
            // ISO-2022-JP has no half-width katakana, so such a text has no file to read. Any
            // other empty file goes on and fails the comparison, as the expected text is longer
            // than 10 characters.
            if (bytes.empty() && testing_texts::HasHalfWidthKatakana(name)) continue;  // no ISO-2022-JP form
            const std::wstring file = t.File(L"readme.txt", bytes);
            EXPECT_EQ(ReadWholeFile(file), expected) << name << "." << extension;
        }
    }
}

TEST(ReadWholeFileTest, ReadsLargeFilesWhole) {
    // 16 MiB and more of Japanese lines with lone LF ends, each of which grows by a CR.
    std::string line = kHyoujiCp932 + kSofutoCp932 + " 0123456789abcdefghijklmnopqrstuvwxyz\n";
    // A line is 48 bytes: 4 and 6 for the Japanese words, 37 for the rest and 1 for the LF. The
    // division rounds down to 349525, and one line more passes 16 MiB.
    const size_t count = (16u << 20) / line.size() + 1;
    std::string bytes;
    bytes.reserve(count * line.size());
    for (size_t i = 0; i < count; ++i) bytes += line;
    bytes += "end";
    ASSERT_GT(bytes.size(), 16u << 20);
    TestFolder t;
    const std::wstring text = ReadWholeFile(t.File(L"big.txt", bytes));

    const std::wstring wideLine = std::wstring(kHyouji) + kSofuto + L" 0123456789abcdefghijklmnopqrstuvwxyz\r\n";
    // A decoded line has 44 characters, 2 + 3 + 37 + 2 with the added CR; the 3 is for "end".
    // Fatal, because the last check counts back from the end.
    ASSERT_EQ(text.size(), count * wideLine.size() + 3);
    EXPECT_EQ(text.substr(0, wideLine.size()), wideLine);
    EXPECT_EQ(text.substr(text.size() - wideLine.size() - 3), wideLine + L"end");
}

TEST(ReadWholeFileTest, AFileThatExistsButCannotBeReadFails) {
    TestFolder t;
    const std::wstring file = t.File(L"locked.txt", "text");
    // Share mode 0 lets nobody else open the file, although the reader itself is willing to share.
    HANDLE held = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        // Caught by hand, not with EXPECT_THROW, so that the error code can be checked too.
        ReadWholeFile(file);
        ADD_FAILURE() << "read a file that another holds exclusively";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), unsigned(ERROR_SHARING_VIOLATION));
    }
    // Closed before the test ends, since TestFolder's destructor could not remove a file that is
    // still held.
    CloseHandle(held);
    EXPECT_THROW(ReadWholeFile(t / L"missing.txt"), Error);
    // CreateFileW refuses to open a folder without FILE_FLAG_BACKUP_SEMANTICS.
    EXPECT_THROW(ReadWholeFile(t.path()), Error);  // a folder
}

TEST(ReadTextLinesTest, GivesTheLinesWithoutTheirEnds) {
    TestFolder t;
    const std::wstring file = t / L"kapelu.ini";
    const std::vector<std::wstring> lines{L"[kapelu]", L"FontName=\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF", L"",
                                          L"Top=1200"};
    WriteTextFile(file, lines);
    // Four lines go in and four come out: the CR LF after the last line starts no fifth, and the
    // empty line in the middle is kept.
    EXPECT_EQ(ReadTextLines(file), lines);
    t.File(L"lf.ini", "a\nb\n\nc");
    // The last line counts even without a line end, and the doubled LF gives an empty line.
    EXPECT_EQ(ReadTextLines(t / L"lf.ini"), (std::vector<std::wstring>{L"a", L"b", L"", L"c"}));
    t.File(L"empty.ini", "");
    // An empty file has no lines at all, not one empty line.
    EXPECT_TRUE(ReadTextLines(t / L"empty.ini").empty());
    EXPECT_THROW(ReadTextLines(t / L"missing.ini"), Error);
}

}  // namespace
}  // namespace platform
