// Threads kept between runs. An extraction's workers end with it, but the
// threads that ran them wait a while for the next run's: making a thread and
// ending it costs some 0.7 ms under Wine, which is a share of a short run's
// time and, for eight threads, much of a large run's start and end. A kept
// thread that has waited idle_end() without a task ends.
//
// In a DLL, each kept thread holds a reference to the module that runs it and
// lets it go as it ends, so that a library freed by its caller stays loaded
// until its last thread is gone, never under a thread that runs its code.
#pragma once

#include <chrono>
#include <functional>

namespace lzh {

// Runs `task` on a kept thread: an idle one if there is one, else a new one.
// False when the system gives no thread; the task is then not run. The task
// must not throw.
bool run_on_kept_thread(std::function<void()> task);

// How long an idle kept thread waits for a task before it ends.
std::chrono::milliseconds kept_threads_idle_end();
// For tests: another wait, for the idle threads too (counted from when each
// went idle).
void set_kept_threads_idle_end(std::chrono::milliseconds wait);
// Kept threads alive now, busy or idle.
unsigned kept_threads_alive();

// The platform's part: starts a thread of its own that runs `body(argument)`
// once and ends, holding the module meanwhile where that matters. False when
// no thread can be had.
bool start_kept_thread(void (*body)(void*), void* argument);
// Has `forget` called in the child of every fork() from now on (where the
// platform forks), which holds none of the parent's threads.
void forget_threads_when_forked(void (*forget)());

}  // namespace lzh
