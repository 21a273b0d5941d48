// Owners of the Win32 resources that come in pairs outside the kernel's handles
// (those are in kernel_handles.h): a window's device context, a GDI object, a global
// memory block and its lock, a registry key and a block of the shell's task memory.
// Each gives back what it holds when it goes out of scope, however the scope ends.
#pragma once

#include "platform/kernel_handles.h"

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <utility>

namespace platform {

template <typename Object>
struct GdiObjectTraits {
    using Value = Object;
    static Value invalid() { return nullptr; }
    static void close(Value h) { DeleteObject(h); }
};
struct MemoryDcTraits {  // a device context made with CreateDC or CreateCompatibleDC
    using Value = HDC;
    static Value invalid() { return nullptr; }
    static void close(Value h) { DeleteDC(h); }
};
struct GlobalBlockTraits {
    using Value = HGLOBAL;
    static Value invalid() { return nullptr; }
    static void close(Value h) { GlobalFree(h); }
};
struct RegistryKeyTraits {
    using Value = HKEY;
    static Value invalid() { return nullptr; }
    static void close(Value h) { RegCloseKey(h); }
};

template <typename Object>
using GdiObject = UniqueHandle<GdiObjectTraits<Object>>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;
using GlobalBlock = UniqueHandle<GlobalBlockTraits>;
using RegistryKey = UniqueHandle<RegistryKeyTraits>;

// The device context of a window (null: the screen), released to that window.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The lock on a global block, taken by whoever locked it and released here, before
// the block itself is freed. A null address (the lock failed) releases nothing.
class GlobalBlockLock {
public:
    GlobalBlockLock(HGLOBAL block, void* address) : block_(block), address_(address) {}
    ~GlobalBlockLock() {
        if (address_) GlobalUnlock(block_);
    }
    GlobalBlockLock(const GlobalBlockLock&) = delete;
    GlobalBlockLock& operator=(const GlobalBlockLock&) = delete;
    void* address() const { return address_; }

private:
    HGLOBAL block_;
    void* address_;
};

// Memory that the shell or COM hands over to be freed with CoTaskMemFree (an item ID
// list, a path it made).
struct CoTaskMemFreer {
    void operator()(void* block) const { CoTaskMemFree(block); }
};
template <typename T>
using CoTaskMemBlock = std::unique_ptr<T, CoTaskMemFreer>;

}  // namespace platform
