// Choosing an archive, seen from outside: the drive, folder and file lists kept in
// step, the click on a file at a drive's root and in a subfolder, the media prompt of
// a drive that fails, and files dropped on the window and its five drop targets by
// OLE drag and drop and by WM_DROPFILES.
//
// Two drive letters of the Wine prefix are mapped to folders of the build tree
// before these tests run (choose_drives.sh): Q: holds archives, R: loses its folder
// whenever a test wants a drive that is not ready.
#include "app/resource_ids.h"
#include "tests/e2e/choose_drop_source.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <memory>
#include <utility>

namespace e2e {
namespace {

std::wstring WindowsPathOf(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += static_cast<wchar_t>(*p == '/' ? '\\' : *p);
    return path;
}

// The Unix folder behind a mapped drive, reached through Z:.
std::wstring FolderBehind(wchar_t drive) {
    return WindowsPathOf(KAPELU_CHOOSE_DRIVES) + L"\\" + static_cast<wchar_t>(drive - L'A' + L'a');
}

const wchar_t kDropFolder[] = L"C:\\choose-drops";
const wchar_t kMediaTitle[] = L"メディアの挿入";
const wchar_t kMediaPrompt[] = L"フロッピーまたは ＣＤ－ＲＯＭをセットして\rOKをクリックしてください";

// The prompt as the box shows it: Wine's message box turns the lone CR into CR LF
// in its text control, Windows keeps it.
std::wstring AsPassed(std::wstring shown) {
    for (size_t at; (at = shown.find(L"\r\n")) != std::wstring::npos;) shown.erase(at + 1, 1);
    return shown;
}

void Copy(const std::wstring& from, const std::wstring& to) {
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << "copy failed: " << GetLastError();
}

// The window has handled everything before this: a message sent to it is handled
// only once its thread is free again.
void Settle(const App& app) { SendMessageW(app.window(), WM_NULL, 0, 0); }

int DriveIndex(const App& app, wchar_t drive) {
    const auto items = app.ComboItems(IDC_DRIVE1);
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].empty() && towupper(items[i][0]) == drive) return static_cast<int>(i);
    return -1;
}

std::wstring SelectedDrive(const App& app) {
    HWND combo = app.Control(IDC_DRIVE1);
    const auto index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    const auto items = app.ComboItems(IDC_DRIVE1);
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : L"";
}

// Chooses a drive as the user would, without waiting: its handler may be showing the
// media prompt.
void ChooseDriveLater(App& app, wchar_t drive) {
    const int index = DriveIndex(app, drive);
    ASSERT_GE(index, 0) << "drive " << static_cast<char>(drive) << ": is not in the drive list";
    HWND combo = app.Control(IDC_DRIVE1);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessageW(app.window(), WM_COMMAND, MAKEWPARAM(IDC_DRIVE1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ChooseDrive(App& app, wchar_t drive) {
    const int index = DriveIndex(app, drive);
    ASSERT_GE(index, 0) << "drive " << static_cast<char>(drive) << ": is not in the drive list";
    app.SelectComboItem(IDC_DRIVE1, index);
}

// The folder list's path: its lines from the drive's root down to the selected one.
std::wstring FolderListPath(const App& app) {
    const auto lines = app.ListItems(IDC_DIR1);
    const auto selected = static_cast<size_t>(SendMessageW(app.Control(IDC_DIR1), LB_GETCURSEL, 0, 0));
    if (lines.empty() || selected >= lines.size()) return L"";
    std::wstring path = lines[0];
    for (size_t i = 1; i <= selected; ++i) {
        const std::wstring name = lines[i].substr(lines[i].find_first_not_of(L' '));
        path += (path.back() == L'\\' ? L"" : L"\\") + name;
    }
    return path;
}

int LineOf(const std::vector<std::wstring>& lines, const std::wstring& trimmed) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].substr(lines[i].find_first_not_of(L' ')) == trimmed) return static_cast<int>(i);
    return -1;
}

class ChooseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    static void TearDownTestSuite() { OleUninitialize(); }

    void SetUp() override {
        RemoveTree(WorkRoot());
        RemoveTree(kDropFolder);
        InstallProgram();
        const std::wstring q = FolderBehind(L'Q');
        ASSERT_TRUE(IsFolder(q)) << "the drive mapping is missing: run the tests through ctest";
        Copy(Fixture(L"sample.lzh"), q + L"\\sample.lzh");
        WriteFile(q + L"\\notes.txt", "not an archive\r\n");
        CreateDirectoryW((q + L"\\sub").c_str(), nullptr);
        Copy(Fixture(L"abc.lzh"), q + L"\\sub\\abc.lzh");
        CreateDirectoryW(FolderBehind(L'R').c_str(), nullptr);
    }
    void TearDown() override {
        RemoveTree(WorkRoot());
        RemoveTree(kDropFolder);
        CreateDirectoryW(FolderBehind(L'R').c_str(), nullptr);
    }

    std::unique_ptr<App> Start() {
        auto app = std::make_unique<App>();
        EXPECT_NE(app->WaitForWindow(), nullptr);
        return app;
    }
    static std::wstring Work(const std::wstring& base) { return WorkRoot() + L"\\" + base; }
};

TEST_F(ChooseTest, AFileAtADrivesRootIsJoinedWithASingleBackslash) {
    auto app = Start();
    ChooseDrive(*app, L'Q');
    EXPECT_EQ(FolderListPath(*app), L"Q:\\");
    EXPECT_EQ(app->ListItems(IDC_FILE1), std::vector<std::wstring>{L"sample.lzh"}) << "only archives are listed";

    app->SelectListItem(IDC_FILE1, 0);
    EXPECT_EQ(app->Text(IDC_TEXT3), L"Q:\\sample.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
    EXPECT_NE(app->Text(IDC_TEXT1).find(L"サンプル ソフトウェア"), std::wstring::npos);
    EXPECT_TRUE(IsFolder(Work(L"sample")));
    EXPECT_TRUE(app->Enabled(IDC_CMDCOPY));
}

TEST_F(ChooseTest, AFolderChangeMovesTheFileListAndAClickThereOpensAfterClearing) {
    auto app = Start();
    ChooseDrive(*app, L'Q');
    app->SelectListItem(IDC_FILE1, 0);
    ASSERT_TRUE(IsFolder(Work(L"sample")));

    const int sub = LineOf(app->ListItems(IDC_DIR1), L"sub");
    ASSERT_GE(sub, 0);
    app->DoubleClickListItem(IDC_DIR1, sub);
    EXPECT_EQ(FolderListPath(*app), L"Q:\\sub");
    EXPECT_EQ(app->ListItems(IDC_FILE1), std::vector<std::wstring>{L"abc.lzh"});

    app->SelectListItem(IDC_FILE1, 0);
    EXPECT_EQ(app->Text(IDC_TEXT3), L"Q:\\sub\\abc.lzh");
    EXPECT_EQ(app->Text(IDC_TEXT2), L"a.txt") << "no readme: the first text";
    EXPECT_EQ(app->Text(IDC_TEXT1), L"テキストA\r\n");
    EXPECT_TRUE(IsFolder(Work(L"abc")));
    EXPECT_FALSE(PathExists(Work(L"sample"))) << "the click clears the previous work root first";
}

TEST_F(ChooseTest, ADriveThatFailsIsAskedForAgainOnOkUntilItIsReady) {
    auto app = Start();
    RemoveTree(FolderBehind(L'R'));
    ChooseDriveLater(*app, L'R');

    auto box = app->WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, kMediaTitle);
    EXPECT_EQ(AsPassed(box->text), kMediaPrompt);
    EXPECT_TRUE(box->hasOk && box->hasCancel);

    // OK while the drive is still not ready: the prompt comes back.
    App::Press(*box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }));
    auto again = app->WaitForMessageBox();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->title, kMediaTitle);

    // The disk is put in: OK shows its folder.
    ASSERT_TRUE(CreateDirectoryW(FolderBehind(L'R').c_str(), nullptr));
    Copy(Fixture(L"upper.lzh"), FolderBehind(L'R') + L"\\disk.lzh");
    App::Press(*again, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return FolderListPath(*app) == L"R:\\"; }))
        << "folder list stayed at " << FolderListPath(*app).size();
    Settle(*app);
    EXPECT_EQ(towupper(SelectedDrive(*app)[0]), L'R');
    EXPECT_EQ(app->ListItems(IDC_FILE1), std::vector<std::wstring>{L"disk.lzh"});
    EXPECT_FALSE(app->WaitForMessageBox(500)) << "no further prompt";
}

TEST_F(ChooseTest, CancelFallsBackToTheProgramsDrive) {
    auto app = Start();
    ChooseDrive(*app, L'Q');
    ASSERT_EQ(FolderListPath(*app), L"Q:\\");
    RemoveTree(FolderBehind(L'R'));
    ChooseDriveLater(*app, L'R');

    auto box = app->WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, kMediaTitle);
    App::Press(*box, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return FolderListPath(*app).rfind(L"C:\\", 0) == 0; }));
    Settle(*app);

    // The program lives in C:\kapelu-e2e: back on C:, the lists show that drive's
    // current folder.
    EXPECT_EQ(towupper(SelectedDrive(*app)[0]), L'C');
    const std::wstring folder = FolderListPath(*app);
    std::vector<std::wstring> archives;
    for (const auto& name : NamesIn(folder)) {
        const std::wstring lower = [&] {
            std::wstring l = name;
            for (auto& c : l) c = towlower(c);
            return l;
        }();
        if (!IsFolder(folder + L"\\" + name) && lower.size() > 4 &&
            (lower.substr(lower.size() - 4) == L".lzh" || lower.substr(lower.size() - 4) == L".exe"))
            archives.push_back(name);
    }
    auto listed = app->ListItems(IDC_FILE1);
    std::sort(archives.begin(), archives.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, archives);
    EXPECT_FALSE(app->WaitForMessageBox(500)) << "the program's drive is ready: no prompt";
}

// The drops. Each target is the window itself or one of its five drop controls.
struct DropTargetCase {
    const char* name;
    int id;  // 0: the window itself
};
const DropTargetCase kTargets[] = {
    {"window", 0},          {"Text1", IDC_TEXT1}, {"Text3", IDC_TEXT3},
    {"Drive1", IDC_DRIVE1}, {"Dir1", IDC_DIR1},   {"File1", IDC_FILE1},
};

// A point on the screen where the window's client area shows and no control lies.
POINT BareWindowPoint(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    for (LONG y = client.bottom - 3; y > 0; y -= 4)
        for (LONG x = 3; x < client.right; x += 4) {
            POINT point{x, y};
            if (ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE) != window) continue;
            ClientToScreen(window, &point);
            if (point.x >= 0 && point.y >= 0 && WindowFromPoint(point) == window) return point;
        }
    return POINT{-1, -1};
}

class DropTest : public ChooseTest {
protected:
    void SetUp() override {
        ChooseTest::SetUp();
        ASSERT_TRUE(CreateDirectoryW(kDropFolder, nullptr));
    }

    // A copy of an archive in the drop folder, under its own name.
    std::wstring Archive(const std::wstring& name, const wchar_t* fixture = L"sample.lzh") {
        const std::wstring path = std::wstring(kDropFolder) + L"\\" + name;
        Copy(Fixture(fixture), path);
        return path;
    }

    struct Lists {
        std::wstring drive;
        std::vector<std::wstring> folders, files;
        bool operator==(const Lists& o) const { return drive == o.drive && folders == o.folders && files == o.files; }
    };
    static Lists ListsOf(const App& app) {
        return Lists{SelectedDrive(app), app.ListItems(IDC_DIR1), app.ListItems(IDC_FILE1)};
    }

    enum class Way { Ole, DropFiles };
    static void Drop(App& app, const DropTargetCase& target, Way way, const std::vector<std::wstring>& files) {
        HWND hwnd = target.id ? app.Control(target.id) : app.window();
        if (way == Way::DropFiles) {
            droptest::PostDropFilesInto(hwnd, files);
            return;
        }
        auto data = droptest::DraggedData::Files(files);
        const POINT at = target.id ? droptest::CentreOf(hwnd) : BareWindowPoint(hwnd);
        ASSERT_GE(at.x, 0) << "no bare point on the window";
        EXPECT_EQ(droptest::DragOnto(at, data), static_cast<DWORD>(DROPEFFECT_COPY)) << target.name;
    }
    // Waits until the drop has been handled: Text3 shows the path first, then the
    // archive is opened.
    static bool WaitForText3(App& app, const std::wstring& path) {
        const bool shown = WaitUntil([&] { return app.Text(IDC_TEXT3) == path; });
        Settle(app);
        return shown;
    }
};

TEST_F(DropTest, EachTargetOpensTheFirstDroppedFileByEitherWayAndLeavesTheListsAlone) {
    auto app = Start();
    ChooseDrive(*app, L'Q');
    const Lists before = ListsOf(*app);
    const std::wstring second = Archive(L"second.lzh", L"abc.lzh");
    for (const auto& target : kTargets) {
        for (Way way : {Way::Ole, Way::DropFiles}) {
            for (bool several : {false, true}) {
                const std::wstring base = std::wstring(target.name, target.name + strlen(target.name)) +
                                          (way == Way::Ole ? L"-ole" : L"-dropfiles") + (several ? L"-several" : L"");
                SCOPED_TRACE(std::string(base.begin(), base.end()));
                const std::wstring first = Archive(base + L".lzh");
                std::vector<std::wstring> files{first};
                if (several) files.push_back(second);

                Drop(*app, target, way, files);
                ASSERT_TRUE(WaitForText3(*app, first)) << "Text3 shows " << app->Text(IDC_TEXT3).size() << " chars";
                std::wstring lowerBase = base;
                for (auto& c : lowerBase) c = towlower(c);
                EXPECT_TRUE(IsFolder(Work(lowerBase)));
                EXPECT_EQ(app->Text(IDC_TEXT2), L"readme.txt");
                EXPECT_TRUE(app->Enabled(IDC_CMDCOPY));
                EXPECT_FALSE(PathExists(Work(L"second"))) << "only the first file of a drop is opened";
                EXPECT_TRUE(ListsOf(*app) == before) << "a drop leaves the drive, folder and file lists";
            }
        }
    }
    // Beside the program's hidden mark of its own work root, one work folder is left.
    const auto names = NamesIn(WorkRoot());
    const auto isFolder = [](const std::wstring& name) { return IsFolder(WorkRoot() + L"\\" + name); };
    EXPECT_EQ(std::count_if(names.begin(), names.end(), isFolder), 1)
        << "each drop cleared the work root of the one before";
}

TEST_F(DropTest, ATextFileAndAFolderAreOpenedAsTheyAre) {
    auto app = Start();
    const std::wstring text = std::wstring(kDropFolder) + L"\\notes.txt";
    WriteFile(text, "just a text\r\n");
    const std::wstring folder = std::wstring(kDropFolder) + L"\\a folder";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));

    // Work folders: the name less its last four characters.
    const std::pair<std::wstring, std::wstring> cases[] = {{text, L"notes"}, {folder, L"a fo"}};
    for (const auto& [path, base] : cases) {
        Drop(*app, kTargets[1], Way::Ole, {path});
        ASSERT_TRUE(WaitForText3(*app, path));
        EXPECT_TRUE(IsFolder(Work(base))) << "opened all the same";
        EXPECT_FALSE(app->Enabled(IDC_CMDCOPY)) << "the archiver rejects it";
        EXPECT_EQ(app->Text(IDC_TEXT2), L"書庫を展開できませんでした");
        EXPECT_FALSE(app->WaitForMessageBox(300)) << "no error is shown";
    }
}

TEST_F(DropTest, DraggedTextIsRefusedAndChangesNothing) {
    auto app = Start();
    for (const auto& target : kTargets) {
        auto data = droptest::DraggedData::Text(L"C:\\choose-drops\\looks-like-a-path.lzh");
        HWND hwnd = target.id ? app->Control(target.id) : app->window();
        const POINT at = target.id ? droptest::CentreOf(hwnd) : BareWindowPoint(hwnd);
        EXPECT_EQ(droptest::DragOnto(at, data), static_cast<DWORD>(DROPEFFECT_NONE)) << target.name;
    }
    Settle(*app);
    EXPECT_EQ(app->Text(IDC_TEXT3), L"");
    EXPECT_FALSE(PathExists(WorkRoot()));
    EXPECT_FALSE(app->WaitForMessageBox(300)) << "no error is shown";
    EXPECT_TRUE(app->Close());
}

}  // namespace
}  // namespace e2e
