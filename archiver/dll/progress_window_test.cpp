// The progress window of the real unlha32.dll, under Wine: a long run shows it,
// owned by the caller's window, with the archive and the entry, and its Cancel
// button (pressed from another thread) stops the run, which fails and leaves no
// partial file and the file it would have replaced as it was, while the caller's
// own messages stay queued; over an active caller it takes the keyboard and Escape
// stops the run as Cancel does, the caller active again afterwards; a short run and
// a run with -n never create it.
#include "archiver/decoders/crc16.h"
#include "archiver/dll/progress_window.h"
#include "archiver/dll/unlha32.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using lzh::ProgressWindow;

// An archive of one -pm2- entry of `size` blanks that costs almost no input:
// its code has the single symbol "repeat the last byte 256 times" (the window
// starts with blanks), so only the scheduled one-bit tree flags follow. The
// CRC is left 0 for runs that are cancelled anyway.
std::vector<uint8_t> blank_archive(const std::string& name, uint32_t size, bool with_crc = true) {
    std::vector<uint8_t> packed((9 + size / 4096 + 8) / 8 + 1, 0);
    packed[0] = 0x74;  // 0 (unused bit), 11101 (29 symbols), 00 and then
    packed[1] = 0x00;  // 0 of the shortest length 0: the single symbol 28
    std::vector<uint8_t> blanks(65536, ' ');
    uint16_t crc = 0;
    for (uint32_t left = with_crc ? size : 0; left;) {
        const uint32_t n = left < blanks.size() ? left : static_cast<uint32_t>(blanks.size());
        crc = lzh::crc16(crc, blanks.data(), n);
        left -= n;
    }
    std::vector<uint8_t> h = {0, 0, '-', 'p', 'm', '2', '-'};
    auto put32 = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<uint32_t>(packed.size()));
    put32(size);
    put32(0x512D4C21);
    h.push_back(0);  // attribute
    h.push_back(0);  // level 0
    h.push_back(static_cast<uint8_t>(name.size()));
    h.insert(h.end(), name.begin(), name.end());
    h.push_back(static_cast<uint8_t>(crc));
    h.push_back(static_cast<uint8_t>(crc >> 8));
    h[0] = static_cast<uint8_t>(h.size() - 2);
    unsigned sum = 0;
    for (size_t i = 2; i < h.size(); ++i) sum += h[i];
    h[1] = static_cast<uint8_t>(sum);
    h.insert(h.end(), packed.begin(), packed.end());
    h.push_back(0);
    return h;
}

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dll_ = LoadLibraryW(L"unlha32.dll");
        ASSERT_NE(nullptr, dll_);
        unlha_ = reinterpret_cast<UnlhaFunction>(reinterpret_cast<void*>(GetProcAddress(dll_, "Unlha")));
        ASSERT_NE(nullptr, unlha_);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"kapelu_progress_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KapeluProgressTestOwner";
        RegisterClassW(&wc);
        owner_ = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        ASSERT_NE(nullptr, owner_);
        hook_ = SetWindowsHookExW(WH_CBT, count_progress_windows, nullptr, GetCurrentThreadId());
        created_ = 0;
    }
    void TearDown() override {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (owner_) DestroyWindow(owner_);
        if (dll_) FreeLibrary(dll_);
        for (const wchar_t* f : {L"\\out\\big.bin", L"\\out\\small.txt", L"\\big.lzh", L"\\small.lzh", L"\\many.lzh"})
            DeleteFileW((folder_ + f).c_str());
        RemoveDirectoryW((folder_ + L"\\out").c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    std::string write_archive(const wchar_t* file, const std::vector<uint8_t>& bytes) {
        const std::wstring path = folder_ + file;
        std::ofstream(path.c_str(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return narrow(path);
    }
    static std::string narrow(const std::wstring& w) {
        char buf[MAX_PATH * 2];
        WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
        return buf;
    }
    int run(const std::string& command) {
        output_.assign(4096, '\0');
        return unlha_(owner_, command.c_str(), output_.data(), static_cast<DWORD>(output_.size()));
    }
    std::string destination() const { return narrow(folder_ + L"\\out\\"); }

    static LRESULT CALLBACK count_progress_windows(int code, WPARAM wparam, LPARAM lparam) {
        wchar_t name[64] = {};
        if (code == HCBT_CREATEWND && GetClassNameW(reinterpret_cast<HWND>(wparam), name, 64) &&
            std::wstring(name) == ProgressWindow::kClassName)
            ++created_;
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }

    static void press_cancel_button(HWND w) { PostMessageW(GetDlgItem(w, IDCANCEL), BM_CLICK, 0, 0); }
    // Escape as the user types it: to whatever window has the keyboard.
    static void press_escape(HWND) {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }

    // Waits on another thread for the progress window, notes what it shows and
    // which window has the keyboard, and cancels once it names the entry.
    struct Canceller {
        void (*cancel)(HWND) = press_cancel_button;
        std::atomic<bool> stop{false};
        HWND seen_owner = nullptr, seen_window = nullptr, seen_cancel_button = nullptr;
        HWND seen_active = nullptr, seen_focus = nullptr;  // of the thread that runs the call
        std::wstring title, archive_text, entry_text, share_text;
        std::thread thread;
        void start() {
            thread = std::thread([this] {
                for (int i = 0; i < 6000 && !stop; ++i, Sleep(10)) {
                    HWND w = FindWindowW(ProgressWindow::kClassName, nullptr);
                    if (!w || !IsWindowVisible(w)) continue;
                    // Once the call's thread has turned to its messages, the window
                    // stands as made, its keyboard focus given.
                    DWORD_PTR ignored = 0;
                    SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
                    wchar_t text[256] = {};
                    GetDlgItemTextW(w, ProgressWindow::kEntryText, text, 256);
                    entry_text = text;
                    GetDlgItemTextW(w, ProgressWindow::kArchiveText, text, 256);
                    archive_text = text;
                    GetWindowTextW(w, text, 256);
                    title = text;
                    GetDlgItemTextW(w, ProgressWindow::kShareText, text, 256);
                    share_text = text;
                    seen_owner = GetWindow(w, GW_OWNER);
                    seen_window = w;
                    seen_cancel_button = GetDlgItem(w, IDCANCEL);
                    GUITHREADINFO keyboard = {};
                    keyboard.cbSize = sizeof keyboard;
                    if (GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &keyboard)) {
                        seen_active = keyboard.hwndActive;
                        seen_focus = keyboard.hwndFocus;
                    }
                    cancel(w);
                    return;
                }
            });
        }
        void finish() {
            stop = true;
            thread.join();
        }
    };

    HMODULE dll_ = nullptr;
    UnlhaFunction unlha_ = nullptr;
    std::wstring folder_;
    HWND owner_ = nullptr;
    HHOOK hook_ = nullptr;
    std::string output_;
    static inline int created_ = 0;
};

TEST_F(ProgressWindowTest, LongExtractionShowsItAndCancelStopsTheRun) {
    const std::string archive = write_archive(L"\\big.lzh", blank_archive("big.bin", 0xF0000000u, false));
    // Messages for the caller's own windows wait for the caller's loop.
    PostMessageW(owner_, WM_APP + 7, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 8, 0, 0);
    Canceller canceller;
    canceller.start();
    const int result = run("x \"" + archive + "\" \"" + destination() + "\"");
    canceller.finish();
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, owner_, WM_APP + 7, WM_APP + 7, PM_REMOVE));
    EXPECT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), WM_APP + 8, WM_APP + 8, PM_REMOVE));

    EXPECT_NE(0, result);
    EXPECT_NE(std::string::npos, output_.find("cancelled")) << output_;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder_ + L"\\out\\big.bin").c_str()));
    EXPECT_EQ(owner_, canceller.seen_owner);
    EXPECT_NE(std::wstring::npos, canceller.archive_text.find(L"big.lzh"));
    EXPECT_NE(std::wstring::npos, canceller.title.find(L"big.lzh"));
    EXPECT_NE(std::wstring::npos, canceller.entry_text.find(L"big.bin"));
    ASSERT_FALSE(canceller.share_text.empty());
    EXPECT_EQ(L'%', canceller.share_text.back());
    EXPECT_EQ(1, created_);
    EXPECT_EQ(nullptr, FindWindowW(ProgressWindow::kClassName, nullptr));  // gone with the call
    EXPECT_NE(canceller.seen_window, canceller.seen_active) << "a caller in the background keeps the keyboard";
}

TEST_F(ProgressWindowTest, OverAnActiveCallerItTakesTheKeyboardAndEscapeCancelsTheRun) {
    ShowWindow(owner_, SW_SHOW);
    SetForegroundWindow(owner_);
    ASSERT_EQ(owner_, GetActiveWindow());
    const std::string archive = write_archive(L"\\big.lzh", blank_archive("big.bin", 0xF0000000u, false));
    Canceller canceller;
    canceller.cancel = press_escape;
    canceller.start();
    const int result = run("x \"" + archive + "\" \"" + destination() + "\"");
    canceller.finish();

    ASSERT_NE(nullptr, canceller.seen_window) << "no progress window showed";
    EXPECT_EQ(canceller.seen_window, canceller.seen_active);
    EXPECT_EQ(canceller.seen_cancel_button, canceller.seen_focus) << "Cancel has the keyboard";
    EXPECT_NE(0, result);
    EXPECT_NE(std::string::npos, output_.find("cancelled")) << output_.c_str();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder_ + L"\\out\\big.bin").c_str()));
    EXPECT_EQ(owner_, GetActiveWindow()) << "the caller's window is active again";
}

// A cancel in the middle of an entry whose file is already there, read-only:
// the old file keeps its bytes and its attribute, and nothing is left beside it.
TEST_F(ProgressWindowTest, CancelLeavesTheFileTheEntryWouldReplace) {
    const std::string archive = write_archive(L"\\big.lzh", blank_archive("big.bin", 0xF0000000u, false));
    const std::wstring out = folder_ + L"\\out", old_file = out + L"\\big.bin";
    CreateDirectoryW(out.c_str(), nullptr);
    std::ofstream(old_file.c_str(), std::ios::binary) << "the old big.bin\r\n";
    SetFileAttributesW(old_file.c_str(), FILE_ATTRIBUTE_READONLY);
    Canceller canceller;
    canceller.start();
    const int result = run("x \"" + archive + "\" \"" + destination() + "\"");
    canceller.finish();
    EXPECT_NE(0, result);
    EXPECT_NE(std::string::npos, output_.find("cancelled: big.bin")) << output_;
    std::ifstream in(old_file.c_str(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    EXPECT_EQ("the old big.bin\r\n", content);
    EXPECT_EQ(DWORD{FILE_ATTRIBUTE_READONLY}, GetFileAttributesW(old_file.c_str()) & FILE_ATTRIBUTE_READONLY);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((out + L"\\*").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    EXPECT_EQ(std::vector<std::wstring>{L"big.bin"}, names);
    SetFileAttributesW(old_file.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the clean-up
}

// The threads of this process.
size_t threads_of_this_process() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    size_t n = 0;
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread))
        n += thread.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return n;
}

TEST_F(ProgressWindowTest, CancelStopsEveryWorkerOfARunOfSeveralEntries) {
    std::vector<uint8_t> bytes;
    for (const char* name : {"big1.bin", "big2.bin", "big3.bin"}) {
        std::vector<uint8_t> entry = blank_archive(name, 0xF0000000u, false);
        entry.pop_back();  // the end mark
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    bytes.push_back(0);
    const std::string archive = write_archive(L"\\many.lzh", bytes);
    const size_t threads_before = threads_of_this_process();
    ASSERT_GT(threads_before, 0u);

    // Watches the window and the process's threads; cancels once the workers
    // are there and the window has shown its share a few times.
    std::atomic<bool> stop{false};
    size_t most_threads = 0;
    std::vector<std::wstring> shares, entries;
    std::thread watcher([&] {
        for (int i = 0; i < 3000 && !stop; ++i, Sleep(10)) {
            most_threads = std::max(most_threads, threads_of_this_process());
            // What the user sees: the window once it is on screen.
            HWND w = FindWindowW(ProgressWindow::kClassName, nullptr);
            if (!w || !IsWindowVisible(w)) continue;
            wchar_t text[256] = {};
            GetDlgItemTextW(w, ProgressWindow::kShareText, text, 256);
            if (shares.empty() || shares.back() != text) shares.push_back(text);
            GetDlgItemTextW(w, ProgressWindow::kEntryText, text, 256);
            entries.push_back(text);
            if (shares.size() >= 3 && most_threads >= threads_before + 4) {
                press_cancel_button(w);
                return;
            }
        }
    });
    const int result = run("x -threads=3 \"" + archive + "\" \"" + destination() + "\"");
    stop = true;
    watcher.join();

    EXPECT_GE(most_threads, threads_before + 4) << "the watcher and three workers";
    EXPECT_NE(0, result);
    EXPECT_NE(std::string::npos, output_.find("cancelled: big1.bin")) << output_;
    EXPECT_EQ(std::string::npos, output_.find("big2.bin")) << output_;
    EXPECT_EQ(std::string::npos, output_.find("big3.bin")) << output_;
    // Nothing in the folder: no file, whole or partial, of any entry.
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder_ + L"\\out\\*").c_str(), &found);
    std::vector<std::wstring> left;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
                left.push_back(found.cFileName);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    EXPECT_TRUE(left.empty()) << left.size() << " files left";
    // The window showed the first entry all along, its share never going back.
    ASSERT_GE(shares.size(), 3u);
    for (const std::wstring& e : entries) EXPECT_NE(std::wstring::npos, e.find(L"big1.bin"));
    std::vector<int> percent;
    for (const std::wstring& share : shares) percent.push_back(_wtoi(share.c_str()));
    EXPECT_TRUE(std::is_sorted(percent.begin(), percent.end()));
    // Every worker has ended; Wine may list a thread that just ended a moment
    // longer, seconds on a loaded machine.
    size_t threads_after = threads_of_this_process();
    for (int i = 0; i < 1000 && threads_after > threads_before; ++i, Sleep(10))
        threads_after = threads_of_this_process();
    EXPECT_EQ(threads_before, threads_after);
}

TEST_F(ProgressWindowTest, ShortRunNeverCreatesIt) {
    const std::string archive = write_archive(L"\\small.lzh", blank_archive("small.txt", 5000));
    EXPECT_EQ(0, run("x \"" + archive + "\" \"" + destination() + "\"")) << output_;
    EXPECT_EQ(0, created_);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((folder_ + L"\\out\\small.txt").c_str()));
}

TEST_F(ProgressWindowTest, SwitchNKeepsALongRunWithoutIt) {
    // A run far longer than half a second: another thread looks for the window
    // well after it would have appeared, while the run is still going.
    const std::string archive = write_archive(L"\\big.lzh", blank_archive("big.bin", 0x80000000u, false));
    std::atomic<bool> running{true};
    bool looked_while_running = false, window_found = false;
    std::thread watcher([&] {
        Sleep(800);
        window_found = FindWindowW(ProgressWindow::kClassName, nullptr) != nullptr;
        looked_while_running = running;
    });
    run("t -n \"" + archive + "\"");
    running = false;
    watcher.join();
    ASSERT_TRUE(looked_while_running) << "the run ended before the window would have been due";
    EXPECT_FALSE(window_found);
    EXPECT_EQ(0, created_);
}

}  // namespace
