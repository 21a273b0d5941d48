// The least that any window pays under Wine for the click that the window benchmark
// times: a window of Wine's own controls, as small as can be, with a file list of
// one archive and the two text boxes of kapelu.exe's readme (the text pane in its
// font, of its size), and nothing else. A click on the list's line reads the readme
// whole from a file that lies there already, turns it from code page 932 and shows
// it with its name, each box changed off the screen and painted once, as kapelu.exe
// changes its boxes. No archive, no archiver, no work folder: what window_bench times
// for it is the message path of the click, the setting of the texts and their paint,
// and the benchmark's own polling.
//   window_floor.exe ARCHIVE-NAME README WIDTH HEIGHT   (the text pane's size in pixels)
#include "app/rules/form1_design.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kClassName[] = L"KapeluWindowFloor";
constexpr int kListId = 1, kText1Id = 2, kText2Id = 3;

std::wstring readmePath;

std::wstring ReadCodePage932(const std::wstring& path) {
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        std::fclose(file);
    }
    if (bytes.empty()) return L"";
    const int length = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

// Off the screen while it changes, painted once with the window's next paint.
void SetTextHeld(HWND box, const std::wstring& text) {
    const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
    SetWindowLongPtrW(box, GWL_STYLE, style & ~LONG_PTR{WS_VISIBLE});
    SetWindowTextW(box, text.c_str());
    SetWindowLongPtrW(box, GWL_STYLE, style);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SELCHANGE) {
        SetTextHeld(GetDlgItem(window, kText1Id), ReadCodePage932(readmePath));
        SetTextHeld(GetDlgItem(window, kText2Id), L"readme.txt");
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: window_floor ARCHIVE-NAME README WIDTH HEIGHT\n");
        return 2;
    }
    readmePath = argv[2];
    const int width = _wtoi(argv[3]), height = _wtoi(argv[4]);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kClassName, L"window floor", WS_OVERLAPPEDWINDOW, 0, 0, width + 240,
                                  height + 120, nullptr, nullptr, instance, nullptr);
    const auto child = [&](const wchar_t* className, DWORD style, int id, int x, int y, int w, int h) {
        return CreateWindowExW(WS_EX_CLIENTEDGE, className, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    HWND list = child(L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, kListId, width + 10, 10, 200, 66);
    HWND text1 = child(L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, kText1Id,
                       4, 4, width, height);
    HWND text2 = child(L"EDIT", ES_AUTOHSCROLL | ES_READONLY, kText2Id, 4, height + 10, 140, 24);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(argv[1]));
    SendMessageW(text1, EM_SETLIMITTEXT, 0, 0);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    HFONT font = CreateFontW(-MulDiv(static_cast<int>(app::kText1FontSize), dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, app::kText1FontName);
    SendMessageW(text1, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HFONT nameFont = CreateFontW(-MulDiv(12, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 L"ＭＳ Ｐゴシック");
    SendMessageW(text2, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont), FALSE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    DeleteObject(nameFont);
    return 0;
}
