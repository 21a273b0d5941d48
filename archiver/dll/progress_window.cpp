#include "archiver/dll/progress_window.h"

#include <commctrl.h>

#include <utility>

namespace lzh {
namespace {

constexpr ULONGLONG kShowAfterMs = 500;
constexpr ULONGLONG kUpdateEveryMs = 50;

// The texts of the window, in Japanese: "解凍中" (unpacking), "書庫" (archive),
// "ファイル" (file), "キャンセル" (cancel).
constexpr const wchar_t* kTitle = L"\u89e3\u51cd\u4e2d";
constexpr const wchar_t* kArchiveLabel = L"\u66f8\u5eab: ";
constexpr const wchar_t* kEntryLabel = L"\u30d5\u30a1\u30a4\u30eb: ";
constexpr const wchar_t* kCancel = L"\u30ad\u30e3\u30f3\u30bb\u30eb";

HINSTANCE this_module() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&this_module), &module);
    return module;
}

std::wstring file_name_of(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

uint64_t file_size_of(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// Layout at 96 dots per inch, scaled to the screen's.
struct Box {
    int x, y, w, h;
};
constexpr SIZE kClient = {400, 132};
constexpr Box kArchiveBox = {12, 12, 376, 18}, kEntryBox = {12, 34, 376, 18}, kBarBox = {12, 60, 316, 18},
              kShareBox = {336, 60, 52, 18}, kCancelBox = {150, 92, 100, 28};

}  // namespace

ProgressWindow::ProgressWindow(HWND owner, std::wstring archive_path)
        : owner_(owner && IsWindow(owner) ? owner : nullptr),
          archive_path_(std::move(archive_path)),
          archive_size_(file_size_of(archive_path_)),
          started_at_(GetTickCount64()) {}

ProgressWindow::~ProgressWindow() {
    if (window_) {
        DestroyWindow(window_);
        UnregisterClassW(kClassName, this_module());
    }
    if (font_) DeleteObject(font_);
}

void ProgressWindow::entry_started(const std::wstring& name, uint64_t data_offset, uint64_t packed_size) {
    entry_ = name;
    data_offset_ = data_offset;
    packed_size_ = packed_size;
    done_ = total_ = 0;
    if (window_) last_update_ = 0;  // show the new name at the next call
}

bool ProgressWindow::advanced(uint64_t done, uint64_t total) {
    done_ = done;
    total_ = total;
    const ULONGLONG now = GetTickCount64();
    if (!window_) {
        if (unavailable_ || now - started_at_ < kShowAfterMs) return true;
        create();
    }
    if (window_ && now - last_update_ >= kUpdateEveryMs) {
        last_update_ = now;
        show_state();
        pump();
    }
    return !cancelled_;
}

void ProgressWindow::create() {
    // Registered for this window and unregistered with it, so that no class
    // outlives the DLL that holds its window procedure.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = this_module();
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        unavailable_ = true;  // no window then, and no second try
        return;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    auto px = [dpi](int v) { return MulDiv(v, dpi, 96); };

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU, ex_style = WS_EX_DLGMODALFRAME;
    RECT frame = {0, 0, px(kClient.cx), px(kClient.cy)};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    RECT around;
    if (!owner_ || !GetWindowRect(owner_, &around)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    const int x = around.left + (around.right - around.left - w) / 2,
              y = around.top + (around.bottom - around.top - h) / 2;

    const std::wstring title = std::wstring(kTitle) + L" - " + file_name_of(archive_path_);
    window_ =
        CreateWindowExW(ex_style, kClassName, title.c_str(), style, x, y, w, h, owner_, nullptr, this_module(), this);
    if (!window_) {
        unavailable_ = true;
        UnregisterClassW(kClassName, this_module());
        return;
    }
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD child_style, Box b, int id) {
        HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | child_style, px(b.x), px(b.y), px(b.w), px(b.h),
                                 window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), this_module(), nullptr);
        if (c && font_) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    };
    child(L"STATIC", (kArchiveLabel + file_name_of(archive_path_)).c_str(), SS_LEFTNOWORDWRAP | SS_NOPREFIX,
          kArchiveBox, kArchiveText);
    child(L"STATIC", kEntryLabel, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_PATHELLIPSIS, kEntryBox, kEntryText);
    child(PROGRESS_CLASSW, L"", 0, kBarBox, kBar);
    child(L"STATIC", L"0%", SS_RIGHT, kShareBox, kShareText);
    child(L"BUTTON", kCancel, WS_TABSTOP | BS_PUSHBUTTON, kCancelBox, IDCANCEL);
    SendDlgItemMessageW(window_, kBar, PBM_SETRANGE32, 0, 1000);
    show_state();  // never shown without the entry's name and share
    // While the caller's window is the active one, the user is waiting on the call:
    // the window takes the keyboard, Cancel first, as a dialog box over that window
    // would. A caller in the background keeps the keyboard where it is.
    if (owner_ && GetActiveWindow() == owner_) {
        ShowWindow(window_, SW_SHOW);
        SetFocus(GetDlgItem(window_, IDCANCEL));
    } else {
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }
    UpdateWindow(window_);
}

void ProgressWindow::show_state() {
    const unsigned permille = permille_done(archive_size_, data_offset_, packed_size_, done_, total_);
    SetDlgItemTextW(window_, kEntryText, (kEntryLabel + entry_).c_str());
    SendDlgItemMessageW(window_, kBar, PBM_SETPOS, permille, 0);
    SetDlgItemTextW(window_, kShareText, (std::to_wstring(permille / 10) + L"%").c_str());
}

// Only this window's messages and its controls': the caller's other windows wait
// for their own message loop, as they would without the window.
void ProgressWindow::pump() {
    const HWND handles[] = {window_,
                            GetDlgItem(window_, kArchiveText),
                            GetDlgItem(window_, kEntryText),
                            GetDlgItem(window_, kBar),
                            GetDlgItem(window_, kShareText),
                            GetDlgItem(window_, IDCANCEL)};
    for (HWND h : handles) {
        MSG msg;
        while (h && PeekMessageW(&msg, h, 0, 0, PM_REMOVE)) {
            // The dialog keys: Escape sends IDCANCEL, as the Cancel button does.
            if (IsDialogMessageW(window_, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

LRESULT CALLBACK ProgressWindow::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const bool cancel = (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE;
    if (self && cancel) {
        self->cancelled_ = true;
        EnableWindow(GetDlgItem(hwnd, IDCANCEL), FALSE);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace lzh
