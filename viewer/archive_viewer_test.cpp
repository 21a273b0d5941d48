// The archive viewer on real controls of a real window under Wine, unpacking through a
// stand-in archiver (viewer/testlibs/unlha_stub.cpp) into the work root on the
// desktop's drive: the
// opening, NEXT, the desktop copy and the clearing of the work folder, checked on the
// controls and on disk.
#include "viewer/archive_viewer.h"

#include "platform/files.h"
#include "platform/process.h"
#include "viewer/rules/archive_names.h"

#include <windows.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace viewer {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// ButtonStates. Without it, a failed comparison of button states would print raw bytes instead of
// named flags.
void PrintTo(const ButtonStates& s, std::ostream* out) {
    *out << "{cmdHlp " << s.cmdHlp << ", cmdNext " << s.cmdNext << ", cmdCopy " << s.cmdCopy << ", cmdOpen "
         << s.cmdOpen << "}";
}

}  // namespace viewer

namespace {

namespace fs = std::filesystem;

// The menu item is appended and attached under this same id. The fixture's ten controls take 101
// to 110, so 500 collides with none of them.
constexpr int kOpt1Id = 500;

// The archive viewer with every control it is handed, on a window of its own.
class ArchiveViewerTest : public ::testing::Test {
protected:
    // The viewer member already holds references to these controls, but its constructor only
    // stores them, so creating them here is early enough. The window comes first because each
    // control is created on it.
    ArchiveViewerTest() {
        platform::WindowDesign design;
        design.caption = L"ArchiveViewerTest";
        design.clientWidth = 7875;
        design.clientHeight = 4530;
        window.Create(design);
        int id = 100;
        for (platform::Control* control : std::vector<platform::Control*>{&Text1, &Text2, &Text3, &cmdHlp, &cmdNext,
                                                                          &cmdCopy, &cmdOpen, &Drive1, &Dir1, &File1}) {
            platform::ControlDesign place;
            place.id = ++id;
            place.width = 2000;
            place.height = 300;
            control->Create(window, place);
        }
        // Once SetMenu gives the menu to the window, Windows destroys it together with the window,
        // so nothing here frees it.
        HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_STRING, kOpt1Id, L"Opt1");
        SetMenu(window.handle(), bar);
        mnuOpt1.Attach(window, kOpt1Id);

        // OpenArchiveSteps dereferences SystemFolders for the desktop path at its very start, so
        // it must be set before any test opens an archive.
        viewer.SystemFolders = std::make_unique<clsSystemFolder>();
        desktop = viewer.SystemFolders->Desktop();
        // The work root is the tests' own under their prefix: none is left over.
        fs::remove_all(WorkRootPath());
    }

    // The viewer and its window still exist while this body runs. remove_all accepts a path that
    // is already gone, so tests may clear their own files or list a path twice.
    ~ArchiveViewerTest() override {
        for (const fs::path& path : made) fs::remove_all(path);
        fs::remove_all(WorkRootPath());
    }

    // Computed from the desktop path rather than read from viewer.WorkRoot, which stays empty
    // until the first opening. It is usable only after the constructor has set desktop.
    fs::path WorkRootPath() const { return fs::path(viewer::WorkRootOf(desktop)); }

    // An archive for the stand-in archiver, beside the test program; its lines are
    // NAME=CONTENT for each entry, or !REPORT for a failing archiver.
    std::wstring Archive(const std::wstring& name, const std::vector<std::wstring>& lines) {
        const std::wstring path = platform::ProgramFolder() + L"\\" + name;
        platform::WriteTextFile(path, lines);
        made.push_back(path);
        return path;
    }

    // Unlike File1_Click, this neither clears the previous work folder nor starts the idle
    // deletion. Each test therefore decides itself when clearing happens and can look at the state
    // in between.
    void Open(const std::wstring& archivePath) {
        viewer.ArchivePath = archivePath;
        viewer.OpenArchive();
    }

    // Reads the controls themselves, not viewer.Buttons(), which answers with the held states
    // while an opening runs. The order must follow the fields of ButtonStates: help, NEXT, copy,
    // open.
    viewer::ButtonStates Buttons() const {
        return {cmdHlp.enabled(), cmdNext.enabled(), cmdCopy.enabled(), cmdOpen.enabled()};
    }

    // The window and controls are declared before the viewer, so they are destroyed after it. The
    // viewer keeps references to them and must not outlive them.
    platform::Window window;
    platform::TextBox Text1, Text2, Text3;
    platform::Button cmdHlp, cmdNext, cmdCopy, cmdOpen;
    platform::DriveList Drive1;
    platform::FolderList Dir1;
    platform::FileList File1;
    platform::MenuItem mnuOpt1;
    // The inner braces fill ViewerControls by position, so this order must match the order of its
    // fields.
    viewer::ArchiveViewer viewer{
        {window, Text1, Text2, Text3, cmdHlp, cmdNext, cmdCopy, cmdOpen, Drive1, Dir1, File1, mnuOpt1}};
    std::wstring desktop;
    std::vector<fs::path> made;  // removed after the test
};

// One archive and everything the window should show after opening it. Names in text2 and
// helpFileName are relative to the work folder, so a text in a top folder carries that folder's
// name.
struct OpeningCase {
    const char* what;
    std::vector<std::wstring> entries;
    std::wstring text2;  // what Text2 names
    std::wstring text1;  // what Text1 shows
    viewer::ButtonStates buttons;
    std::wstring helpFileName;
};

// All cases run on one viewer, so they also check that an opening resets what the last one left:
// the first case enables cmdHlp, and the second, which has no help file, expects it disabled.
TEST_F(ArchiveViewerTest, OpeningShowsTheReadmeTheFirstTextOrWhatWentWrong) {
    const OpeningCase cases[] = {
        {"the readme, among other texts and a help file",
         {L"a.txt=alpha", L"readme.txt=読んでね", L"setup.hlp=help"},
         L"readme.txt",
         L"読んでね",
         {true, true, true, false},
         L"setup.hlp"},
        {"the readme of the one top folder",
         {L"soft\\readme.txt=soft's readme", L"soft\\b.txt=b"},
         L"soft\\readme.txt",
         L"soft's readme",
         {false, true, true, false},
         L""},
        {"the first text, without a readme", {L"only.txt=only"}, L"only.txt", L"only", {false, true, true, false}, L""},
        {"an archive without texts",
         {L"prog.exe=MZ"},
         L"Readme.txtは存在しません",
         L"",
         {false, false, true, false},
         L""},
        {"an archive that cannot be unpacked",
         {L"!bad header at 0x2A"},
         L"書庫を展開できませんでした",
         L"bad header at 0x2A",
         {false, false, false, false},
         L""},
    };
    int n = 0;
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own archive name, from which the work folder is derived: the third
        // case writes opening3.lzh and must be unpacked into opening3 under the work root.
        Open(Archive(L"opening" + std::to_wstring(++n) + L".lzh", c.entries));
        EXPECT_EQ(Text2.text(), c.text2);
        EXPECT_EQ(Text1.text(), c.text1);
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(viewer.HelpFileName, c.helpFileName);
        EXPECT_EQ(viewer.WorkFolder, WorkRootPath().wstring() + L"\\opening" + std::to_wstring(n));
        // The work folder is made before the archiver is called, so it exists even for the archive
        // that cannot be unpacked.
        EXPECT_TRUE(fs::is_directory(viewer.WorkFolder));
        viewer.ClearWorkFolder();
    }
}

TEST_F(ArchiveViewerTest, NextShowsEveryTextInTurnAndStartsAgainAfterTheLast) {
    const std::pair<std::wstring, std::wstring> texts[] = {
        {L"soft\\readme.txt", L"R"}, {L"soft\\a.txt", L"A"}, {L"soft\\b.txt", L"B"}};
    // The program file is there to be passed over: NEXT searches for *.txt only.
    std::vector<std::wstring> entries = {L"soft\\setup.exe=MZ"};
    for (const auto& [name, content] : texts) entries.push_back(name + L"=" + content);
    Open(Archive(L"next.lzh", entries));
    ASSERT_EQ(Text2.text(), L"soft\\readme.txt");

    std::vector<std::wstring> shown;
    // Six clicks make two full rounds of the three texts.
    for (int click = 0; click < 6; ++click) {
        viewer.cmdNext_Click();
        shown.push_back(Text2.text());
        // Stays false when NEXT names something outside the list, such as the program file or an
        // empty name, which the content check alone would let pass.
        bool known = false;
        for (const auto& [name, content] : texts) {
            if (name != Text2.text()) continue;
            known = true;
            EXPECT_EQ(Text1.text(), content) << name;
        }
        EXPECT_TRUE(known) << "NEXT named " << testing::PrintToString(Text2.text());
    }
    // The order within a round is that of the file search, so no fixed order is expected, only
    // three different names and then the same sequence again.
    EXPECT_EQ(std::set<std::wstring>(shown.begin(), shown.begin() + 3).size(), 3u) << "each text once in a round";
    EXPECT_EQ(std::vector<std::wstring>(shown.begin(), shown.begin() + 3),
              std::vector<std::wstring>(shown.begin() + 3, shown.end()))
        << "the second round as the first";

    // Texts deleted since the opening leave nothing to read.
    for (const auto& text : texts) fs::remove(viewer.WorkFolder + L"\\" + text.first);
    // The folder still holds setup.exe, but the search for texts comes back empty, so NEXT gets an
    // empty name and must clear both boxes.
    viewer.cmdNext_Click();
    EXPECT_EQ(Text2.text(), L"");
    EXPECT_EQ(Text1.text(), L"");
}

TEST_F(ArchiveViewerTest, TheCopyMovesTheUnpackedFolderOntoTheDesktopWhereClearingLeavesIt) {
    const fs::path target = desktop + L"\\kvcopy";
    // A folder left on the desktop by an earlier run could make the plain rename fail and lead
    // into ReplaceDesktopTarget, which may stop at a message box.
    fs::remove_all(target);
    made.push_back(target);
    Open(Archive(L"kvcopy.lzh", {L"readme.txt=copied", L"doc\\more.txt=more"}));
    const std::wstring workFolder = viewer.WorkFolder;

    viewer.cmdCopy_Click();
    EXPECT_EQ(viewer.DesktopTarget, target.wstring());
    EXPECT_EQ(platform::ReadWholeFile((target / L"readme.txt").wstring()), L"copied");
    EXPECT_EQ(platform::ReadWholeFile((target / L"doc" / L"more.txt").wstring()), L"more");
    EXPECT_FALSE(fs::exists(workFolder)) << "moved, not copied";
    EXPECT_EQ(viewer.WorkPending, L"false");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(Buttons(), (viewer::ButtonStates{false, false, false, true}));

    // The copy is the user's now: neither clearing nor closing takes it.
    viewer.ClearWorkFolder();
    viewer.RemoveEmptyWorkRoot();
    EXPECT_TRUE(fs::exists(target / L"readme.txt"));
    EXPECT_FALSE(fs::exists(WorkRootPath())) << "the emptied work root goes at closing";
}

TEST_F(ArchiveViewerTest, ClearingDeletesTheProgramsWorkFolderAndNothingOfTheUsers) {
    // A work root of the user's (no mark of the program's) with a file of the user's.
    fs::create_directories(WorkRootPath());
    // The work root and this file must exist before the opening, so that the viewer finds a root
    // it did not make itself.
    const fs::path usersFile = WorkRootPath() / L"mine.txt";
    platform::WriteTextFile(usersFile.wstring(), {L"the user's"});

    Open(Archive(L"kvclear.lzh", {L"readme.txt=R"}));
    // Taken from the viewer, not built from the archive's name, because a work root that is not
    // the program's own gets its work folder by another route, MakeWorkFolderBesideTheUsers.
    const std::wstring workFolder = viewer.WorkFolder;
    ASSERT_TRUE(fs::exists(workFolder + L"\\readme.txt"));
    EXPECT_EQ(viewer.WorkPending, L"true");

    viewer.ClearWorkFolder();
    EXPECT_FALSE(fs::exists(workFolder));
    // WriteTextFile ends each line with CR LF, hence the line end in the expected content.
    EXPECT_EQ(platform::ReadWholeFile(usersFile.wstring()), L"the user's\r\n");
    viewer.RemoveEmptyWorkRoot();
    EXPECT_TRUE(fs::exists(usersFile)) << "a work root of the user's stays at closing";
}

TEST_F(ArchiveViewerTest, TheArchiverLibraryStaysLoadedFromTheFirstOpeningUntilTheViewerGoes) {
    const std::wstring library = platform::ProgramFolder() + L"\\unlha32.dll";
    // GetModuleHandleW neither loads the library nor adds a reference to it, so asking does not
    // change the answer. The fixture's own viewer opens nothing in this test.
    ASSERT_EQ(GetModuleHandleW(library.c_str()), nullptr) << "nothing has opened an archive yet";
    {
        // A second viewer in an inner scope lets the test watch the library go with its owner
        // while the window and controls live on. It needs its own SystemFolders, as the fixture
        // sets only its own viewer's.
        viewer::ArchiveViewer another{
            {window, Text1, Text2, Text3, cmdHlp, cmdNext, cmdCopy, cmdOpen, Drive1, Dir1, File1, mnuOpt1}};
        another.SystemFolders = std::make_unique<clsSystemFolder>();
        for (const wchar_t* name : {L"kvlib1.lzh", L"kvlib2.lzh"}) {
            another.ClearWorkFolder();
            another.ArchivePath = Archive(name, {L"readme.txt=R"});
            another.OpenArchive();
            EXPECT_EQ(Text1.text(), L"R");
            EXPECT_NE(GetModuleHandleW(library.c_str()), nullptr) << "after opening " << fs::path(name).string();
        }
        another.ClearWorkFolder();
    }
    EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr);
}

// The folders that clearing has put aside in the temporary folder and not yet deleted.
std::vector<fs::path> PutAside(const std::wstring& temp) {
    // The process id keeps folders put aside by another running test program out of the count.
    const std::wstring prefix = L"kapelu-deleting-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    std::vector<fs::path> aside;
    // rfind with start position 0 can match only at the beginning of the name, which makes it a
    // prefix test.
    for (const auto& entry : fs::directory_iterator(temp))
        if (entry.path().filename().wstring().rfind(prefix, 0) == 0) aside.push_back(entry.path());
    return aside;
}

TEST_F(ArchiveViewerTest, ClearingMovesTheWorkFolderAsideAtOnceAndItIsDeletedLaterWhole) {
    Open(Archive(L"kvaside.lzh", {L"readme.txt=R", L"doc\\more.txt=M"}));
    const std::wstring workFolder = viewer.WorkFolder;
    const std::wstring temp = viewer.SystemFolders->Temp();
    // Folders left by an earlier test in this process would carry the same prefix and spoil the
    // count of one below.
    ASSERT_TRUE(PutAside(temp).empty());

    viewer.ClearWorkFolder();
    EXPECT_FALSE(fs::exists(WorkRootPath())) << "the program's work root left its place at once";
    const std::vector<fs::path> aside = PutAside(temp);
    // Nothing has started the deletion yet, because Open does not call StartDeletingOnceIdle as a
    // click on a file does. The folder can therefore still be inspected.
    ASSERT_EQ(aside.size(), 1u) << "put aside, not yet deleted";
    EXPECT_TRUE(fs::exists(aside[0] / L"kvaside" / L"doc" / L"more.txt"));

    // The next opening unpacks into a fresh work root; closing deletes what is aside.
    Open(Archive(L"kvaside.lzh", {L"readme.txt=R2"}));
    EXPECT_EQ(Text1.text(), L"R2");
    EXPECT_FALSE(fs::exists(workFolder + L"\\doc")) << "nothing of the first opening is in the second's folder";
    // Waits until the deletion is done, so the folder can be checked right afterwards without a
    // delay.
    viewer.FinishClearing();
    EXPECT_TRUE(PutAside(temp).empty());
    EXPECT_TRUE(fs::exists(workFolder + L"\\readme.txt")) << "only what was cleared went";
}

TEST_F(ArchiveViewerTest, ClearingWithNothingPendingDeletesNothing) {
    Open(Archive(L"kvkeep.lzh", {L"readme.txt=R"}));
    // cmdCopy_Click leaves this same value, under which the work folder is no longer clearing's to
    // delete.
    viewer.WorkPending = L"false";
    // The opening has enabled the copy button, so it is disabled here first; otherwise the last
    // check would pass even if clearing did nothing to it.
    cmdCopy.setEnabled(false);
    viewer.ClearWorkFolder();
    EXPECT_TRUE(fs::exists(viewer.WorkFolder + L"\\readme.txt"));
    EXPECT_TRUE(cmdCopy.enabled()) << "clearing gives the copy back in any case";
}

}  // namespace
