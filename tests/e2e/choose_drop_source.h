// Real drops for tests, delivered the two ways Windows knows, from outside the
// target as a file manager would:
//   - DragOnto runs OLE's DoDragDrop with a data object that carries a CF_HDROP list
//     (or only text), the pointer placed over the target; the drop source lets go
//     after a few rounds of the drag loop. Across processes OLE reaches the target
//     through its marshalled registration, exactly as a drag from the file manager.
//   - PostDropFilesInto posts WM_DROPFILES with an HDROP that lies in the target's
//     own process (the handle is only good there), as the shell's old-style drop does.
// The caller's thread must have called OleInitialize for DragOnto.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace droptest {

// A DROPFILES block with the wide paths, each ended by a zero, and a final zero (two
// for an empty list, so that it reads as a list with no names).
inline std::vector<BYTE> FileListBytes(const std::vector<std::wstring>& files, POINT point = {}) {
    size_t chars = files.empty() ? 2 : 1;
    for (const auto& file : files) chars += file.size() + 1;
    std::vector<BYTE> bytes(sizeof(DROPFILES) + chars * sizeof(wchar_t), 0);
    auto* header = reinterpret_cast<DROPFILES*>(bytes.data());
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(bytes.data() + sizeof(DROPFILES));
    for (const auto& file : files) {
        std::memcpy(text, file.c_str(), file.size() * sizeof(wchar_t));
        text += file.size() + 1;
    }
    return bytes;
}

inline HGLOBAL GlobalCopy(const std::vector<BYTE>& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) throw std::runtime_error("GlobalAlloc failed");
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// What is dragged: a list of files, or only text (no file list at all).
class DraggedData final : public IDataObject {
public:
    static DraggedData Files(std::vector<std::wstring> files) { return DraggedData(std::move(files), L""); }
    static DraggedData Text(std::wstring text) { return DraggedData({}, std::move(text)); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the caller's stack for the length of one drag.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->pUnkForRelease = nullptr;
        if (isText()) {
            std::vector<BYTE> bytes((text_.size() + 1) * sizeof(wchar_t), 0);
            std::memcpy(bytes.data(), text_.c_str(), text_.size() * sizeof(wchar_t));
            medium->hGlobal = GlobalCopy(bytes);
        } else {
            medium->hGlobal = GlobalCopy(FileListBytes(files_));
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return format && format->cfFormat == Format() && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        FORMATETC format{Format(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &format, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    DraggedData(std::vector<std::wstring> files, std::wstring text)
            : files_(std::move(files)), text_(std::move(text)) {}
    bool isText() const { return files_.empty(); }
    CLIPFORMAT Format() const { return isText() ? CF_UNICODETEXT : CF_HDROP; }

    std::vector<std::wstring> files_;
    std::wstring text_;
};

// Holds the "button" for a few rounds of the drag loop, so that the target sees
// DragEnter and DragOver, then drops.
class LetGoSoon final : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override { return ++rounds_ < 4 ? S_OK : DRAGDROP_S_DROP; }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    int rounds_ = 0;
};

inline POINT CentreOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Drags the data to the screen point and lets go there. Returns the drop effect that
// the target answered (DROPEFFECT_NONE when it refused the drop).
inline DWORD DragOnto(POINT screenPoint, DraggedData& data) {
    SetCursorPos(screenPoint.x, screenPoint.y);
    LetGoSoon source;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
    if (result != DRAGDROP_S_DROP && result != DRAGDROP_S_CANCEL)
        throw std::runtime_error("DoDragDrop failed: " + std::to_string(result));
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

inline DWORD DragOnto(HWND target, DraggedData& data) { return DragOnto(CentreOf(target), data); }

// Posts WM_DROPFILES to the window with the files, dropped at its client point. The
// HDROP is written into the window's process; a window of this process gets a
// handle from GlobalAlloc, as the shell makes it.
inline void PostDropFilesInto(HWND target, const std::vector<std::wstring>& files, POINT clientPoint = {}) {
    const std::vector<BYTE> bytes = FileListBytes(files, clientPoint);
    DWORD process = 0;
    GetWindowThreadProcessId(target, &process);
    void* drop = nullptr;
    if (process == GetCurrentProcessId()) {
        drop = GlobalCopy(bytes);
    } else {
        // Memory of the other process, seen there as fixed global memory: GlobalLock
        // gives the pointer back, which is all that DragQueryFile asks of it.
        HANDLE other = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
        if (!other) throw std::runtime_error("OpenProcess failed");
        drop = VirtualAllocEx(other, nullptr, bytes.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        const bool written = drop && WriteProcessMemory(other, drop, bytes.data(), bytes.size(), nullptr);
        CloseHandle(other);
        if (!written) throw std::runtime_error("cannot write the drop into the target's process");
    }
    if (!PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0))
        throw std::runtime_error("PostMessage WM_DROPFILES failed");
}

}  // namespace droptest
