#include "viewer/rules/desktop_copy_rules.h"

#include <gtest/gtest.h>

namespace {

using platform::FolderEntry;
using platform::PathKind;
using viewer::ReplacementVerdict;

TEST(MarkerFile, FiveBytesInTheTargetFolder) {
    EXPECT_EQ(viewer::MarkerFilePath(L"C:\\Users\\me\\Desktop\\sample"), L"C:\\Users\\me\\Desktop\\sample\\sanmle.txt");
    // The line, then the CR LF that WriteTextFile adds: 5 bytes, all ASCII.
    const std::wstring written = std::wstring(viewer::kMarkerLine) + L"\r\n";
    EXPECT_EQ(written, L"\"a\"\r\n");
    EXPECT_EQ(written.size(), 5u);
    EXPECT_EQ(viewer::TargetFilesPattern(L"C:\\Desk\\sample"), L"C:\\Desk\\sample\\*.*");
}

TEST(FileManagerCommandLine, TheFolderIsQuotedSoThatBlanksStayInside) {
    EXPECT_EQ(viewer::FileManagerCommandLine(L"C:\\Documents and Settings\\me\\デスクトップ\\sample"),
              L"explorer.exe \"C:\\Documents and Settings\\me\\デスクトップ\\sample\"");
    EXPECT_EQ(viewer::FileManagerCommandLine(L"C:\\Desk\\a"), L"explorer.exe \"C:\\Desk\\a\"");
}

FolderEntry Plain(const wchar_t* name) { return FolderEntry{name}; }

TEST(CheckReplacement, DeletesOnlyWhatCanThenBeReplacedWhole) {
    FolderEntry sub{L"sub"};
    sub.folder = true;
    FolderEntry hidden{L"desktop.ini"};
    hidden.hidden = true;
    hidden.system = true;
    FolderEntry readOnly{L"keep.txt"};
    readOnly.readOnly = true;
    const struct {
        PathKind work, target;
        std::vector<FolderEntry> entries;
        bool listed;
        ReplacementVerdict expected;
    } cases[] = {
        {PathKind::Folder, PathKind::Folder, {Plain(L"a.txt"), Plain(L"b.doc")}, true, ReplacementVerdict::Replaceable},
        {PathKind::Folder, PathKind::Folder, {}, true, ReplacementVerdict::Replaceable},  // an empty folder
        {PathKind::Folder, PathKind::Folder, {Plain(L"a.txt"), sub}, true, ReplacementVerdict::TargetHoldsSubfolders},
        {PathKind::Folder, PathKind::Folder, {hidden}, true, ReplacementVerdict::TargetHoldsKeptFiles},
        {PathKind::Folder, PathKind::Folder, {Plain(L"a.txt"), readOnly}, true, ReplacementVerdict::TargetHoldsKeptFiles},
        {PathKind::Folder, PathKind::File, {}, true, ReplacementVerdict::TargetIsFile},
        {PathKind::Folder, PathKind::Missing, {}, true, ReplacementVerdict::TargetMissing},
        {PathKind::Folder, PathKind::Folder, {}, false, ReplacementVerdict::TargetUnreadable},
        {PathKind::Missing, PathKind::Folder, {Plain(L"a.txt")}, true, ReplacementVerdict::WorkFolderMissing},
        {PathKind::File, PathKind::Folder, {}, true, ReplacementVerdict::WorkFolderMissing},
    };
    int row = 0;
    for (const auto& c : cases)
        EXPECT_EQ(viewer::CheckReplacement(c.work, c.target, c.entries, c.listed), c.expected) << "row " << row++;
}

TEST(RefusedReplacementMessage, NamesTheObstacleAndSaysNothingWasDeleted) {
    const std::wstring target = L"C:\\Desk\\sample", work = L"C:\\tempa\\sample";
    EXPECT_EQ(viewer::RefusedReplacementMessage(ReplacementVerdict::Replaceable, target, work), L"");
    for (auto verdict : {ReplacementVerdict::TargetMissing, ReplacementVerdict::TargetIsFile,
                         ReplacementVerdict::TargetHoldsSubfolders, ReplacementVerdict::TargetHoldsKeptFiles,
                         ReplacementVerdict::TargetUnreadable}) {
        const std::wstring message = viewer::RefusedReplacementMessage(verdict, target, work);
        EXPECT_NE(message.find(L"\r何も削除していません。展開したファイルは " + work + L" に残っています。"),
                  std::wstring::npos)
            << static_cast<int>(verdict);
    }
    // The unpacked folder that is not there is never said to hold the files.
    EXPECT_EQ(viewer::RefusedReplacementMessage(ReplacementVerdict::WorkFolderMissing, target, work),
              L"展開したフォルダ " + work + L" が見つかりません。\r何も削除していません。書庫をもう一度開いてください。");
    EXPECT_NE(viewer::RefusedReplacementMessage(ReplacementVerdict::TargetIsFile, target, work).find(L"ファイル " + target),
              std::wstring::npos);
    EXPECT_NE(viewer::RefusedReplacementMessage(ReplacementVerdict::TargetHoldsSubfolders, target, work).find(L"サブフォルダ"),
              std::wstring::npos);
}

}  // namespace
