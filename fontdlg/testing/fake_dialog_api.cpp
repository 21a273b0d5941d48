#include "fontdlg/testing/fake_dialog_api.h"

#include <cstring>

namespace fontdlg::testing {
namespace {

FakeDialogs* current = nullptr;

std::string TextAt(const char* text) { return text ? std::string(text) : std::string(); }

std::string FilterList(const char* filter) {
    if (!filter) return {};
    const char* end = filter;
    while (end[0] || end[1]) ++end;
    return std::string(filter, end + 2);
}

BOOL WINAPI FakeChooseFont(LPCHOOSEFONTA dialog) {
    FakeDialogs& fake = *current;
    ++fake.chooseFontCalls;
    fake.chooseFont = *dialog;
    fake.logFont = *dialog->lpLogFont;
    if (fake.onChooseFont) fake.onChooseFont(*dialog);
    return fake.result;
}

BOOL FileDialog(LPOPENFILENAMEA dialog, int& calls) {
    FakeDialogs& fake = *current;
    ++calls;
    fake.fileDialog = *dialog;
    fake.filter = FilterList(dialog->lpstrFilter);
    fake.file = dialog->lpstrFile ? std::string(dialog->lpstrFile, dialog->nMaxFile) : std::string();
    fake.fileTitle =
        dialog->lpstrFileTitle ? std::string(dialog->lpstrFileTitle, dialog->nMaxFileTitle) : std::string();
    fake.initialDir = TextAt(dialog->lpstrInitialDir);
    fake.title = TextAt(dialog->lpstrTitle);
    fake.defaultExt = TextAt(dialog->lpstrDefExt);
    if (fake.onFileDialog) fake.onFileDialog(*dialog);
    return fake.result;
}

BOOL WINAPI FakeGetOpenFileName(LPOPENFILENAMEA dialog) { return FileDialog(dialog, current->openCalls); }
BOOL WINAPI FakeGetSaveFileName(LPOPENFILENAMEA dialog) { return FileDialog(dialog, current->saveCalls); }

BOOL WINAPI FakeChooseColor(LPCHOOSECOLORA dialog) {
    FakeDialogs& fake = *current;
    ++fake.colorCalls;
    fake.chooseColor = *dialog;
    std::memcpy(fake.customColors.data(), dialog->lpCustColors, sizeof fake.customColors);
    if (fake.onChooseColor) fake.onChooseColor(*dialog);
    return fake.result;
}

BOOL WINAPI FakePrintDlg(LPPRINTDLGA dialog) {
    FakeDialogs& fake = *current;
    ++fake.printCalls;
    fake.printDlg = *dialog;
    if (fake.onPrintDlg) fake.onPrintDlg(*dialog);
    return fake.result;
}

BOOL WINAPI FakeWinHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR data) {
    current->winHelp.push_back({owner, TextAt(file), command, data});
    return TRUE;
}

HWND WINAPI FakeHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data) {
    current->htmlHelp.push_back({owner, TextAt(file), command, data});
    return nullptr;
}

DWORD WINAPI FakeCommDlgExtendedError() { return current->extendedError; }

HGLOBAL WINAPI FakeGlobalAlloc(UINT flags, SIZE_T size) {
    FakeDialogs& fake = *current;
    fake.allocFlags = flags;
    fake.allocSize = size;
    fake.allocated = fake.failGlobalAlloc ? nullptr : GlobalAlloc(flags, size);
    return fake.allocated;
}

LPVOID WINAPI FakeGlobalLock(HGLOBAL block) {
    FakeDialogs& fake = *current;
    fake.locked = fake.failGlobalLock ? nullptr : GlobalLock(block);
    return fake.locked;
}

int WINAPI FakeGetDeviceCaps(HDC, int index) {
    current->lastDeviceCapsIndex = index;
    return current->dotsPerInch;
}

}  // namespace

const DialogApi& FakeDialogApi(FakeDialogs& fake) {
    current = &fake;
    static const DialogApi api{
        FakeChooseFont, FakeGetOpenFileName,      FakeGetSaveFileName, FakeChooseColor, FakePrintDlg,      FakeWinHelp,
        FakeHtmlHelp,   FakeCommDlgExtendedError, FakeGlobalAlloc,     FakeGlobalLock,  FakeGetDeviceCaps,
    };
    return api;
}

void WriteBuffer(char* buffer, const std::string& text) { std::memcpy(buffer, text.c_str(), text.size() + 1); }

}  // namespace fontdlg::testing
