// The window's click-to-readme time beside the archiver's bare extraction, under the
// same Wine and on the same drive. For each archive named on the command line:
//
//   bare    Unlha of the installed unlha32.dll, called as the window calls it (the
//           window's own command line, into a fresh folder beside the work root),
//           timed around the call alone (the library is loaded once before);
//   first   a click on the archive in File1 of a kapelu.exe just started and idle,
//           nothing to clear yet: from the posted mouse click to Text1 holding the
//           archive's readme, painted;
//   again   a second click on the same archive in that window, which first clears
//           the work folder of the first;
//   floor   the same two clicks in a window of Wine's own controls that does the
//           least such a click needs (bench/window/window_floor.cpp): what any
//           window pays under Wine, archive or none.
//
// Every figure is the best and the median of RUNS (each run's own figures go to the
// standard error); the runs of the measurements alternate so that a change in the
// machine's load reaches them alike. Program start-up is never
// inside a figure. Clocks: QueryPerformanceCounter in this process, which polls the
// window's controls from outside through the end-to-end driver.
//   window_bench.exe RUNS ARCHIVE...   (Unix or Windows paths; each archive holds a readme.txt)
// KAPELU_BENCH_OTHER_PROGRAM_DIR names the folder of another build's kapelu.exe to time
// beside this build's, in the same runs.
#include "app/resource_ids.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/unlha_library.h"
#include "tests/e2e/driver.h"
#include "viewer/rules/archive_names.h"
#include "viewer/rules/unlha_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using e2e::App;

double Seconds() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency);
}

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// The readme the window must show for an archive unpacked into `folder`.
std::wstring ReadmeIn(const std::wstring& folder) {
    const std::wstring text = e2e::FromCodePage932(e2e::ReadFileBytes(folder + L"\\readme.txt"));
    Require(!text.empty(), "the archive's readme.txt is empty");
    return text;
}

struct Archive {
    std::wstring installed;  // beside kapelu.exe, where File1 lists it at start
    std::wstring workFolder;
    std::wstring bareFolder;  // the bare extraction's, as deep as the work folder on the same drive
    std::wstring readme;
    std::wstring readmeCopy;  // the readme's file, kept for the floor's window
    unsigned long long bytes = 0;
    std::vector<double> bare;                       // every run's
    std::vector<std::vector<double>> first, again;  // every run's, for each window timed
};

// A kapelu.exe to time: this build's, or another build's to compare with.
struct WindowUnderTest {
    std::string label;
    std::wstring program;  // a copy, put in place of the installed kapelu.exe before each start
    bool floor = false;    // the floor's window (window_floor.exe) rather than a kapelu.exe
};

class BareExtraction {
public:
    BareExtraction() : library_(e2e::InstalledProgramFolder() + L"\\unlha32.dll") {
        Require(library_.available(), "the installed unlha32.dll cannot be loaded");
    }
    double Run(const Archive& archive) {
        e2e::RemoveTree(archive.bareFolder);
        CreateDirectoryW(archive.bareFolder.c_str(), nullptr);
        const std::string command =
            platform::ToCodePage(viewer::UnlhaCommandText(archive.installed, archive.bareFolder));
        std::string output(viewer::kUnlhaOutputSize, ' ');
        const double start = Seconds();
        const int result = library_.Call(nullptr, command, output, viewer::kUnlhaOutputSize);
        const double took = Seconds() - start;
        Require(viewer::UnlhaSucceeded(result), "Unlha fails on " + Narrow(archive.installed) + ": " + output);
        return took;
    }

private:
    platform::UnlhaLibrary library_;
};

// Whether a control of the window holds exactly `want`; waits while the window is busy.
bool Holds(HWND control, const std::wstring& want) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 120000, &length)) return false;
    if (length != want.size()) return false;
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL,
                             120000, &got))
        return false;
    text.resize(got);
    return text == want;
}

BOOL CALLBACK NotePaintDue(HWND child, LPARAM painted) {
    if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(painted) = false;
    return TRUE;
}

// Whether the window and every control in it have painted all they have to.
bool EverythingPainted(HWND window) {
    bool painted = GetUpdateRect(window, nullptr, FALSE) == FALSE;
    EnumChildWindows(window, NotePaintDue, reinterpret_cast<LPARAM>(&painted));
    return painted;
}

// The window a click is timed in: kapelu.exe's, or the floor's (bench/window/window_floor.cpp).
struct Target {
    HWND window, list, text1, text2;
    std::function<bool()> running;
};

std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        item.resize(static_cast<size_t>(
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()))));
        items.push_back(item);
    }
    return items;
}

void WaitUntilIdle(HWND window) {
    DWORD_PTR ignored = 0;
    Require(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored) != 0,
            "the window does not answer");
}

// A click of the mouse on the archive's line in the list, posted as the system posts
// a user's; returns the seconds until the text pane shows the archive's readme, painted.
double ClickToReadme(const Target& target, const Archive& archive) {
    const std::wstring name = NameOf(archive.installed);
    const std::vector<std::wstring> items = ListItems(target.list);
    const auto found = std::find_if(items.begin(), items.end(), [&](const std::wstring& item) {
        return CompareStringOrdinal(item.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL;
    });
    Require(found != items.end(), "the list does not hold " + Narrow(name));
    const auto index = static_cast<WPARAM>(found - items.begin());
    SendMessageW(target.list, LB_SETTOPINDEX, index, 0);
    RECT line{};
    Require(SendMessageW(target.list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&line)) != LB_ERR,
            "no place for the archive's line in the list");
    const LPARAM at = MAKELPARAM((line.left + line.right) / 2, (line.top + line.bottom) / 2);
    const auto painted = [](HWND control) { return GetUpdateRect(control, nullptr, FALSE) == FALSE; };
    // A window that shows this readme already shows another text of its length
    // instead, as after another archive; the clock starts once that is painted.
    if (Holds(target.text1, archive.readme)) {
        const std::wstring other = L"(before the click)\r\n" + archive.readme;
        SendMessageW(target.text1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
    }
    WaitUntilIdle(target.window);
    const ULONGLONG settle = GetTickCount64() + 30000;
    while (!EverythingPainted(target.window)) {
        Require(GetTickCount64() < settle, "the window does not paint");
        Sleep(1);
    }

    const double start = Seconds();
    PostMessageW(target.list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(target.list, WM_LBUTTONUP, 0, at);
    // Shown: the text pane holds the readme, and neither it nor the box with the
    // readme's name waits for its paint any longer.
    const ULONGLONG giveUp = GetTickCount64() + 300000;
    for (;;) {
        const bool held = Holds(target.text1, archive.readme);
        const bool p1 = painted(target.text1), p2 = painted(target.text2);
        if (held && p1 && p2) break;
        Require(GetTickCount64() < giveUp && target.running(), "the readme of " + Narrow(name) + " is not shown");
        Sleep(1);
    }
    const double took = Seconds() - start;
    WaitUntilIdle(target.window);
    return took;
}

double ClickToReadme(App& app, const Archive& archive) {
    const Target target{app.window(), app.Control(IDC_FILE1), app.Control(IDC_TEXT1), app.Control(IDC_TEXT2),
                        [&app] { return app.Running(); }};
    const double took = ClickToReadme(target, archive);
    Require(app.Text(IDC_TEXT2) == L"readme.txt", "Text2 does not name the readme");
    Require(CompareStringOrdinal(app.Text(IDC_TEXT3).c_str(), -1, archive.installed.c_str(), -1, TRUE) == CSTR_EQUAL,
            "Text3 does not name the archive clicked");
    return took;
}

void CopyBesideProgram(Archive& archive, const std::wstring& source) {
    archive.installed = e2e::InstalledProgramFolder() + L"\\" + NameOf(source);
    Require(CopyFileW(source.c_str(), archive.installed.c_str(), FALSE) != FALSE, "cannot copy " + Narrow(source));
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(archive.installed.c_str(), GetFileExInfoStandard, &data);
    archive.bytes = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The work folder the window unpacks an archive into, by the window's own naming.
std::wstring WindowWorkFolder(const std::wstring& installed) {
    const std::wstring base = viewer::BaseNameOf(viewer::PaddedFileName(platform::LowerCase(NameOf(installed))));
    return viewer::WorkFolderOf(e2e::WorkRoot(), base);
}

// The floor's window, started for one archive with the readme to show and the size of
// kapelu.exe's text pane; closed and waited for at the end.
class FloorWindow {
public:
    FloorWindow(const std::wstring& program, const Archive& archive, SIZE pane) {
        std::wstring command = L"\"" + program + L"\" \"" + NameOf(archive.installed) + L"\" \"" + archive.readmeCopy +
                               L"\" " + std::to_wstring(pane.cx) + L" " + std::to_wstring(pane.cy);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        Require(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process_) != FALSE,
                "cannot start the floor's window");
        const ULONGLONG giveUp = GetTickCount64() + 60000;
        while (!(window_ = FindWindowW(L"KapeluWindowFloor", nullptr))) {
            Require(GetTickCount64() < giveUp && running(), "the floor's window does not show");
            Sleep(10);
        }
    }
    ~FloorWindow() {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        WaitForSingleObject(process_.hProcess, 60000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    Target target() const {
        return {window_, GetDlgItem(window_, 1), GetDlgItem(window_, 2), GetDlgItem(window_, 3),
                [this] { return running(); }};
    }

private:
    bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

SIZE SizeOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    return {r.right - r.left, r.bottom - r.top};
}

struct Clicks {
    double first, again;
};

// The two clicks in a kapelu.exe just started; notes the size of its text pane.
Clicks TimeKapelu(const WindowUnderTest& window, const Archive& archive, SIZE& pane) {
    e2e::RemoveTree(e2e::WorkRoot());
    const std::wstring installed = e2e::InstalledProgramFolder() + L"\\kapelu.exe";
    Require(CopyFileW(window.program.c_str(), installed.c_str(), FALSE) != FALSE,
            "cannot put the " + window.label + " window in place");
    App app;
    Require(app.WaitForWindow() != nullptr, "kapelu.exe shows no window");
    WaitUntilIdle(app.window());
    pane = SizeOf(app.Control(IDC_TEXT1));
    Clicks clicks{};
    clicks.first = ClickToReadme(app, archive);
    clicks.again = ClickToReadme(app, archive);
    Require(app.Close(120000), "kapelu.exe does not close");
    return clicks;
}

// The two clicks in the floor's window, with kapelu.exe's text pane's size.
Clicks TimeFloor(const WindowUnderTest& window, const Archive& archive, SIZE pane) {
    FloorWindow floor(window.program, archive, pane);
    WaitUntilIdle(floor.target().window);
    Clicks clicks{};
    clicks.first = ClickToReadme(floor.target(), archive);
    clicks.again = ClickToReadme(floor.target(), archive);
    return clicks;
}

void Measure(std::vector<Archive>& archives, const std::vector<WindowUnderTest>& windows, int runs) {
    BareExtraction bare;
    SIZE pane{};  // kapelu.exe's text pane, which the floor's window copies
    for (Archive& archive : archives) archive.first = archive.again = std::vector<std::vector<double>>(windows.size());
    for (int run = 0; run < runs; ++run) {
        for (Archive& archive : archives) {
            const double bareRun = bare.Run(archive);
            archive.bare.push_back(bareRun);
            Require(ReadmeIn(archive.bareFolder) == archive.readme, "the bare extraction's readme differs");
            e2e::RemoveTree(archive.bareFolder);
            for (size_t w = 0; w < windows.size(); ++w) {
                const Clicks clicks =
                    windows[w].floor ? TimeFloor(windows[w], archive, pane) : TimeKapelu(windows[w], archive, pane);
                archive.first[w].push_back(clicks.first);
                archive.again[w].push_back(clicks.again);
                // This run's own figures, to show the spread that the best hides.
                std::fprintf(stderr, "run %d %s, %s window: bare %.1f ms, first %.1f ms, again %.1f ms\n", run + 1,
                             Narrow(NameOf(archive.installed)).c_str(), windows[w].label.c_str(), bareRun * 1e3,
                             clicks.first * 1e3, clicks.again * 1e3);
            }
        }
    }
}

double Best(std::vector<double> runs) { return *std::min_element(runs.begin(), runs.end()); }

double Median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    const size_t n = runs.size();
    return n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2;
}

// One table of the best runs and one of the middle ones: on a loaded machine the best
// is the machine at its quietest, the median what a click usually costs.
void Print(const std::vector<Archive>& archives, const std::vector<WindowUnderTest>& windows, int runs) {
    for (const auto& [what, of] : {std::pair{"best", Best}, std::pair{"median", Median}}) {
        std::printf("%s of %d runs; ms from the posted click on File1 to the readme painted in Text1\n\n", what, runs);
        std::printf(
            "| archive | bytes | window | bare Unlha ms | first click ms | first / bare | again ms | again / bare |\n");
        std::printf("|---|---:|---|---:|---:|---:|---:|---:|\n");
        for (const Archive& a : archives) {
            const double bare = of(a.bare);
            for (size_t w = 0; w < windows.size(); ++w) {
                const double first = of(a.first[w]), again = of(a.again[w]);
                std::printf("| %s | %llu | %s | %.1f | %.1f | %.2f | %.1f | %.2f |\n",
                            Narrow(NameOf(a.installed)).c_str(), a.bytes, windows[w].label.c_str(), bare * 1e3,
                            first * 1e3, first / bare, again * 1e3, again / bare);
            }
        }
        std::printf("\n");
    }
}

// The folder of this program, where window_floor.exe lies beside it.
std::wstring BenchFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self = path;
    return self.substr(0, self.find_last_of(L'\\'));
}

std::wstring Widen(const char* text) {
    const std::wstring path = platform::FromCodePage(text);
    return path.rfind(L"/", 0) == 0 ? e2e::FromBuildPath(text) : path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: window_bench RUNS ARCHIVE...\n");
        return 2;
    }
    try {
        const int runs = std::atoi(argv[1]);
        e2e::InstallProgram();
        // The windows to time, kept aside: this build's and, when named, another build's
        // (over the same archiver), their runs alternating.
        const std::wstring aside = e2e::WorkRoot() + L"-windows";
        e2e::RemoveTree(aside);
        CreateDirectoryW(aside.c_str(), nullptr);
        std::vector<WindowUnderTest> windows = {{"this build's", aside + L"\\this.exe"}};
        Require(CopyFileW((e2e::InstalledProgramFolder() + L"\\kapelu.exe").c_str(), windows[0].program.c_str(),
                          FALSE) != FALSE,
                "cannot keep this build's kapelu.exe aside");
        if (const char* other = std::getenv("KAPELU_BENCH_OTHER_PROGRAM_DIR")) {
            windows.push_back({"other", aside + L"\\other.exe"});
            const std::wstring from = Widen(other) + L"\\kapelu.exe";
            Require(CopyFileW(from.c_str(), windows[1].program.c_str(), FALSE) != FALSE, "cannot copy " + Narrow(from));
            std::printf("other window: %s\n", other);
        }
        // Last, the floor: Wine's own controls doing the least that the click needs.
        windows.push_back({"floor: Wine's controls alone", BenchFolder() + L"\\window_floor.exe", true});
        std::vector<Archive> archives(static_cast<size_t>(argc - 2));
        for (int i = 2; i < argc; ++i) {
            Archive& archive = archives[static_cast<size_t>(i - 2)];
            CopyBesideProgram(archive, Widen(argv[i]));
            archive.workFolder = WindowWorkFolder(archive.installed);
            archive.bareFolder = e2e::WorkRoot() + L"-bare\\" + NameOf(archive.workFolder);
        }
        e2e::RemoveTree(e2e::WorkRoot() + L"-bare");
        CreateDirectoryW((e2e::WorkRoot() + L"-bare").c_str(), nullptr);
        // The readme each archive must show, from one extraction of it.
        BareExtraction once;
        for (Archive& archive : archives) {
            once.Run(archive);
            archive.readme = ReadmeIn(archive.bareFolder);
            archive.readmeCopy = aside + L"\\" + NameOf(archive.installed) + L"-readme.txt";
            Require(CopyFileW((archive.bareFolder + L"\\readme.txt").c_str(), archive.readmeCopy.c_str(), FALSE) != FALSE,
                    "cannot keep the readme for the floor's window");
        }
        Measure(archives, windows, runs);
        e2e::RemoveTree(e2e::WorkRoot() + L"-bare");
        e2e::RemoveTree(e2e::WorkRoot());
        e2e::RemoveTree(aside);
        Print(archives, windows, runs);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "window_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
