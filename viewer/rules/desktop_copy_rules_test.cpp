#include "viewer/rules/desktop_copy_rules.h"

#include <gtest/gtest.h>

namespace {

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

TEST(CheckReplacement, SendsToTheBinOnlyWhatCanThenBeReplacedAndRestored) {
    const struct {
        PathKind work, target;
        bool hasBin;
        ReplacementVerdict expected;
    } cases[] = {
        {PathKind::Folder, PathKind::Folder, true, ReplacementVerdict::Replaceable},
        {PathKind::Folder, PathKind::Folder, false, ReplacementVerdict::NoRecycleBin},
        {PathKind::Folder, PathKind::File, true, ReplacementVerdict::TargetIsFile},
        {PathKind::Folder, PathKind::File, false, ReplacementVerdict::TargetIsFile},
        {PathKind::Folder, PathKind::Missing, true, ReplacementVerdict::TargetMissing},
        {PathKind::Missing, PathKind::Folder, true, ReplacementVerdict::WorkFolderMissing},
        {PathKind::Missing, PathKind::Folder, false, ReplacementVerdict::WorkFolderMissing},
        {PathKind::File, PathKind::Folder, true, ReplacementVerdict::WorkFolderMissing},
    };
    int row = 0;
    for (const auto& c : cases)
        EXPECT_EQ(viewer::CheckReplacement(c.work, c.target, c.hasBin), c.expected) << "row " << row++;
}

TEST(RefusedReplacementMessage, NamesTheObstacleAndSaysNothingWasDeleted) {
    const std::wstring target = L"C:\\Desk\\sample", work = L"C:\\tempa\\sample";
    EXPECT_EQ(viewer::RefusedReplacementMessage(ReplacementVerdict::Replaceable, target, work), L"");
    for (auto verdict :
         {ReplacementVerdict::TargetMissing, ReplacementVerdict::TargetIsFile, ReplacementVerdict::NoRecycleBin}) {
        const std::wstring message = viewer::RefusedReplacementMessage(verdict, target, work);
        EXPECT_NE(message.find(L"\r何も削除していません。展開したファイルは " + work + L" に残っています。"),
                  std::wstring::npos)
            << static_cast<int>(verdict);
    }
    // The unpacked folder that is not there is never said to hold the files.
    EXPECT_EQ(
        viewer::RefusedReplacementMessage(ReplacementVerdict::WorkFolderMissing, target, work),
        L"展開したフォルダ " + work + L" が見つかりません。\r何も削除していません。書庫をもう一度開いてください。");
    EXPECT_NE(
        viewer::RefusedReplacementMessage(ReplacementVerdict::TargetIsFile, target, work).find(L"ファイル " + target),
        std::wstring::npos);
    EXPECT_NE(viewer::RefusedReplacementMessage(ReplacementVerdict::NoRecycleBin, target, work).find(L"ごみ箱"),
              std::wstring::npos);
}

}  // namespace
