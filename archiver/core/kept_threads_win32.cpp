#include "archiver/core/kept_threads.h"

#include <windows.h>

#include <memory>

namespace lzh {
namespace {

struct Start {
    void (*body)(void*);
    void* argument;
    HMODULE module;  // held for the thread, let go as it ends
};

DWORD WINAPI run_kept_thread(void* parameter) {
    const Start start = *static_cast<Start*>(parameter);
    delete static_cast<Start*>(parameter);
    start.body(start.argument);
    // The last code this thread runs of the module: a caller that freed it
    // meanwhile unloads it only now.
    FreeLibraryAndExitThread(start.module, 0);
}

}  // namespace

bool start_kept_thread(void (*body)(void*), void* argument) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&run_kept_thread),
                            &module))
        return false;
    auto start = std::make_unique<Start>(Start{body, argument, module});
    const HANDLE thread = CreateThread(nullptr, 0, run_kept_thread, start.get(), 0, nullptr);
    if (!thread) {
        FreeLibrary(module);
        return false;
    }
    start.release();  // the thread's now
    CloseHandle(thread);
    return true;
}

void forget_threads_when_forked(void (*)()) {}  // Windows does not fork

}  // namespace lzh
