// The one table through which cCommonDlg reaches the platform's dialog functions and
// the calls whose failure it must handle. The system's table calls the real
// functions; a test hands in its own to see every structure passed and to answer
// with a chosen result (a cancel, a failure with an extended code, a success).
#pragma once

#include <windows.h>
#include <commdlg.h>

namespace fontdlg {

struct DialogApi {
    BOOL(WINAPI* ChooseFontA)(LPCHOOSEFONTA);
    BOOL(WINAPI* GetOpenFileNameA)(LPOPENFILENAMEA);
    BOOL(WINAPI* GetSaveFileNameA)(LPOPENFILENAMEA);
    BOOL(WINAPI* ChooseColorA)(LPCHOOSECOLORA);
    BOOL(WINAPI* PrintDlgA)(LPPRINTDLGA);
    BOOL(WINAPI* WinHelpA)(HWND, LPCSTR, UINT, ULONG_PTR);
    HWND(WINAPI* HtmlHelpA)(HWND, LPCSTR, UINT, DWORD_PTR);
    DWORD(WINAPI* CommDlgExtendedError)();
    HGLOBAL(WINAPI* GlobalAlloc)(UINT, SIZE_T);
    LPVOID(WINAPI* GlobalLock)(HGLOBAL);
    int(WINAPI* GetDeviceCaps)(HDC, int);
};

// The real functions. HtmlHelpA is loaded from hhctrl.ocx on its first use; where the
// library or the entry is missing, the call does nothing and gives 0.
const DialogApi& SystemDialogApi();

}  // namespace fontdlg
