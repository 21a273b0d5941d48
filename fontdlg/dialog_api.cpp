#include "fontdlg/dialog_api.h"

namespace fontdlg {
namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// hhctrl.ocx stays loaded from the first HTML help call to the end of the program.
class HtmlHelpLibrary {
public:
    HtmlHelpLibrary() : module_(LoadLibraryW(L"hhctrl.ocx")) {
        if (module_)
            entry_ = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(module_, "HtmlHelpA")));
    }
    ~HtmlHelpLibrary() {
        if (module_) FreeLibrary(module_);
    }
    HtmlHelpLibrary(const HtmlHelpLibrary&) = delete;
    HtmlHelpLibrary& operator=(const HtmlHelpLibrary&) = delete;
    HtmlHelpFunction entry() const { return entry_; }

private:
    HMODULE module_;
    HtmlHelpFunction entry_ = nullptr;
};

HWND WINAPI HtmlHelpFromHhctrl(HWND owner, LPCSTR file, UINT command, DWORD_PTR data) {
    static const HtmlHelpLibrary library;
    return library.entry() ? library.entry()(owner, file, command, data) : nullptr;
}

}  // namespace

const DialogApi& SystemDialogApi() {
    static const DialogApi api{
        ::ChooseFontA,      ::GetOpenFileNameA,     ::GetSaveFileNameA, ::ChooseColorA, ::PrintDlgA,     ::WinHelpA,
        HtmlHelpFromHhctrl, ::CommDlgExtendedError, ::GlobalAlloc,      ::GlobalLock,   ::GetDeviceCaps,
    };
    return api;
}

}  // namespace fontdlg
