// A dialog function table for tests: it records every structure that cCommonDlg
// hands over, with copies of the texts and buffers it points to, and answers with
// the result the test chose. The memory calls go to the real ones unless a test asks
// them to fail.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "fontdlg/dialog_api.h"

namespace fontdlg::testing {

struct HelpCall {
    HWND owner;
    std::string file;
    UINT command;
    ULONG_PTR data;
};

struct FakeDialogs {
    // What the dialogs answer.
    BOOL result = TRUE;
    DWORD extendedError = 0;
    int dotsPerInch = 96;
    bool failGlobalAlloc = false;
    bool failGlobalLock = false;
    std::function<void(CHOOSEFONTA&)> onChooseFont;
    std::function<void(OPENFILENAMEA&)> onFileDialog;
    std::function<void(CHOOSECOLORA&)> onChooseColor;
    std::function<void(PRINTDLGA&)> onPrintDlg;

    // What they were given.
    int chooseFontCalls = 0, openCalls = 0, saveCalls = 0, colorCalls = 0, printCalls = 0;
    int lastDeviceCapsIndex = 0;
    UINT allocFlags = 0;
    SIZE_T allocSize = 0;
    HGLOBAL allocated = nullptr;
    void* locked = nullptr;
    CHOOSEFONTA chooseFont{};
    LOGFONTA logFont{};
    OPENFILENAMEA fileDialog{};
    std::string filter;     // up to and with the two NULs that end the list
    std::string file;       // the whole name buffer, nMaxFile bytes
    std::string fileTitle;  // the whole title buffer, nMaxFileTitle bytes
    std::string initialDir, title, defaultExt;
    CHOOSECOLORA chooseColor{};
    std::array<COLORREF, 16> customColors{};
    PRINTDLGA printDlg{};
    std::vector<HelpCall> winHelp, htmlHelp;
};

// The table that answers from the FakeDialogs of the current test.
const DialogApi& FakeDialogApi(FakeDialogs& fake);

// Writes text and a NUL into a dialog's byte buffer, as a dialog would.
void WriteBuffer(char* buffer, const std::string& text);

}  // namespace fontdlg::testing
