// ShowOpen and ShowSave against the OPENFILENAME really handed over, with a dialog
// function table that records it and answers as the test chooses.
#include <gtest/gtest.h>

#include <cstring>

#include "fontdlg/common_dlg.h"
#include "fontdlg/testing/fake_dialog_api.h"
#include "fontdlg/testing/test_window.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace fontdlg {
namespace {

using namespace std::string_literals;
using testing::FakeDialogApi;
using testing::FakeDialogs;
using testing::TestWindow;
using testing::WriteBuffer;

class ShowFileDialogTest : public ::testing::Test {
protected:
    ShowFileDialogTest() : dlg(FakeDialogApi(fake)) { dlg.Form(window.owner()); }

    // The dialog returns a name and its title.
    void ReturnName(const std::wstring& name, const std::wstring& title) {
        fake.onFileDialog = [name, title](OPENFILENAMEA& ofn) {
            WriteBuffer(ofn.lpstrFile, platform::ToCodePage(name));
            WriteBuffer(ofn.lpstrFileTitle, platform::ToCodePage(title));
        };
    }

    FakeDialogs fake;
    TestWindow window;
    cCommonDlg dlg;
};

TEST_F(ShowFileDialogTest, NewObjectHandsOverItsCreationValues) {
    dlg.ShowOpen();
    ASSERT_EQ(fake.openCalls, 1);
    EXPECT_EQ(fake.saveCalls, 0);
    const OPENFILENAMEA& ofn = fake.fileDialog;
    EXPECT_EQ(ofn.lStructSize, static_cast<DWORD>(OPENFILENAME_SIZE_VERSION_400A));
    EXPECT_EQ(ofn.hwndOwner, window.handle());
    EXPECT_EQ(ofn.hInstance, nullptr);
    EXPECT_EQ(fake.filter, "All Files (*.*)\0*.*\0\0"s);
    EXPECT_EQ(ofn.lpstrCustomFilter, nullptr);
    EXPECT_EQ(ofn.nMaxCustFilter, 0u);
    EXPECT_EQ(ofn.nFilterIndex, 0u);
    EXPECT_EQ(ofn.nMaxFile, 255u);
    EXPECT_EQ(fake.file, std::string(255, '\0'));
    EXPECT_EQ(ofn.nMaxFileTitle, 255u);
    EXPECT_EQ(fake.fileTitle, std::string(254, ' ') + '\0');
    EXPECT_EQ(fake.initialDir, platform::ToCodePage(platform::CurrentFolder()));
    EXPECT_EQ(fake.title, "Open File");
    EXPECT_EQ(ofn.Flags, 0u);
    ASSERT_NE(ofn.lpstrDefExt, nullptr);  // an empty extension, not none
    EXPECT_EQ(fake.defaultExt, "");
    EXPECT_EQ(ofn.nFileOffset, 0);
    EXPECT_EQ(ofn.nFileExtension, 0);
    EXPECT_EQ(ofn.lCustData, 0);
    EXPECT_EQ(ofn.lpfnHook, nullptr);
    EXPECT_EQ(ofn.lpTemplateName, nullptr);
    EXPECT_EQ(dlg.Action(), 1);
}

TEST_F(ShowFileDialogTest, HandsOverWhatTheCallerSet) {
    dlg.Filter(L"テキスト|*.txt|All|*.*");
    dlg.FilterIndex(2);
    dlg.FileName(L"C:\\表\\long-name.txt");
    dlg.MaxFileSize(12);
    dlg.DialogTitle(L"保存");
    dlg.InitDir(L"C:\\ソフト");
    dlg.Flags(0x80806);
    dlg.DefaultExt(L"txt");
    dlg.FileTitle(L"x");
    dlg.ShowSave();
    ASSERT_EQ(fake.saveCalls, 1);
    EXPECT_EQ(fake.openCalls, 0);
    const OPENFILENAMEA& ofn = fake.fileDialog;
    EXPECT_EQ(fake.filter, platform::ToCodePage(L"テキスト\0*.txt\0All\0*.*\0\0"s));
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_EQ(ofn.nMaxFile, 12u);
    EXPECT_EQ(fake.file, platform::ToCodePage(L"C:\\表\\long-n"s).substr(0, 12));  // 11 characters, then a NUL
    EXPECT_EQ(ofn.nMaxFileTitle, 255u);
    EXPECT_EQ(fake.fileTitle, "x" + std::string(254, '\0'));
    EXPECT_EQ(fake.title, platform::ToCodePage(L"保存"));
    EXPECT_EQ(fake.initialDir, platform::ToCodePage(L"C:\\ソフト"));
    EXPECT_EQ(ofn.Flags, 0x80806u);
    EXPECT_EQ(fake.defaultExt, "txt");
    EXPECT_EQ(dlg.Action(), 2);
}

TEST_F(ShowFileDialogTest, SuccessGivesTheBareNameAndTitle) {
    dlg.FileName(L"C:\\dl\\a-much-longer-earlier-name.lzh");
    ReturnName(L"C:\\dl\\表.lzh", L"表.lzh");
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), L"C:\\dl\\表.lzh");
    EXPECT_EQ(dlg.FileTitle(), L"表.lzh");
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_FALSE(dlg.CancelButton());

    // The next title buffer is at least as large as a new object's.
    dlg.ShowOpen();
    EXPECT_GE(fake.fileDialog.nMaxFileTitle, 255u);
    EXPECT_EQ(fake.fileTitle.substr(0, 7), platform::ToCodePage(L"表.lzh") + '\0');
}

TEST_F(ShowFileDialogTest, MultipleSelectionKeepsEveryName) {
    dlg.Flags(0x80200);  // OFN_EXPLORER | OFN_ALLOWMULTISELECT
    fake.onFileDialog = [](OPENFILENAMEA& ofn) { std::memcpy(ofn.lpstrFile, "C:\\dl\0a.lzh\0b.lzh\0\0", 20); };
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), L"C:\\dl\0a.lzh\0b.lzh"s);
}

TEST_F(ShowFileDialogTest, CancelWithoutCancelErrorChangesNothing) {
    dlg.FileName(L"C:\\keep.txt");
    dlg.FileTitle(L"keep.txt");
    fake.result = FALSE;
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), L"C:\\keep.txt");
    EXPECT_EQ(dlg.FileTitle(), L"keep.txt");
    EXPECT_FALSE(dlg.CancelButton());
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_EQ(dlg.Action(), 1);
}

TEST_F(ShowFileDialogTest, CancelWithCancelErrorStaysReportedAfterALaterSuccess) {
    dlg.CancelError(true);
    dlg.FileName(L"C:\\old.txt");
    fake.result = FALSE;
    dlg.ShowSave();
    EXPECT_TRUE(dlg.CancelButton());
    EXPECT_EQ(dlg.FileName(), L"");
    EXPECT_EQ(dlg.Action(), 2);

    fake.result = TRUE;
    ReturnName(L"C:\\new.txt", L"new.txt");
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName(), L"C:\\new.txt");
    EXPECT_TRUE(dlg.CancelButton());
}

TEST_F(ShowFileDialogTest, FailedDialogKeepsItsExtendedCode) {
    dlg.CancelError(true);
    fake.result = FALSE;
    fake.extendedError = 0x3003;  // FNERR_BUFFERTOOSMALL
    dlg.ShowOpen();
    EXPECT_EQ(dlg.ErrNumber(), 0x3003);
    EXPECT_EQ(dlg.ErrDescription(), L"メンバ lpstrFile が指すバッファが小さすぎます。");
    EXPECT_TRUE(dlg.CancelButton());

    // The next dialog starts from ErrNumber 0.
    fake.result = TRUE;
    fake.extendedError = 0;
    dlg.ShowOpen();
    EXPECT_EQ(dlg.ErrNumber(), 0);
}

TEST_F(ShowFileDialogTest, NoBufferOrNoOwnerEndsQuietlyWithoutADialog) {
    fake.result = FALSE;
    fake.extendedError = 0x3003;
    dlg.ShowOpen();
    ASSERT_EQ(dlg.ErrNumber(), 0x3003);
    fake.openCalls = 0;

    dlg.MaxFileSize(0);
    EXPECT_NO_THROW(dlg.ShowSave());
    EXPECT_EQ(dlg.Action(), 2);
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_EQ(fake.saveCalls, 0);

    cCommonDlg orphan(FakeDialogApi(fake));
    orphan.FileName(L"C:\\keep.txt");
    EXPECT_NO_THROW(orphan.ShowOpen());
    EXPECT_EQ(orphan.Action(), 1);
    EXPECT_EQ(orphan.FileName(), L"C:\\keep.txt");
    EXPECT_EQ(fake.openCalls, 0);
}

TEST_F(ShowFileDialogTest, WritingActionRunsTheDialogOfItsNumber) {
    dlg.Action(1);
    EXPECT_EQ(fake.openCalls, 1);
    dlg.Action(2);
    EXPECT_EQ(fake.saveCalls, 1);
    dlg.Action(7);
    EXPECT_EQ(dlg.Action(), 7);
    EXPECT_EQ(fake.openCalls + fake.saveCalls + fake.colorCalls + fake.printCalls + fake.chooseFontCalls, 2);
}

}  // namespace
}  // namespace fontdlg
