#include "archiver/core/kept_threads.h"

#include <pthread.h>

#include <thread>

namespace lzh {

bool start_kept_thread(void (*body)(void*), void* argument) {
    try {
        std::thread([body, argument] { body(argument); }).detach();
        return true;
    } catch (...) {
        return false;  // the system gives no more threads
    }
}

void forget_threads_when_forked(void (*forget)()) { pthread_atfork(nullptr, nullptr, forget); }

}  // namespace lzh
