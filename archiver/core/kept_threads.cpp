#include "archiver/core/kept_threads.h"

#include "archiver/core/monitor.h"

#include <deque>
#include <memory>

namespace lzh {
namespace {

constexpr std::chrono::milliseconds kIdleEnd{5000};

struct KeptThreads {
    Monitor monitor;
    // Under the monitor's lock:
    std::deque<std::function<void()>> tasks;  // each one promised to an idle thread
    unsigned idle = 0;                        // idle threads no task is promised to
    unsigned alive = 0;
    std::chrono::milliseconds idle_end = kIdleEnd;
};

KeptThreads*& kept_state();

KeptThreads* make_kept() {
    // The parent's threads are not the child's, nor is its lock: the child
    // starts afresh (what the old state held stays unfreed).
    forget_threads_when_forked([] { kept_state() = new KeptThreads; });
    return new KeptThreads;
}

// Never destroyed: its threads may outlive the program's static objects.
KeptThreads*& kept_state() {
    static KeptThreads* state = make_kept();
    return state;
}

KeptThreads& kept() { return *kept_state(); }

void serve(void* argument) {
    std::unique_ptr<std::function<void()>> first(static_cast<std::function<void()>*>(argument));
    (*first)();
    first.reset();
    KeptThreads& k = kept();
    k.monitor.lock();
    for (;;) {
        ++k.idle;
        const auto idle_since = std::chrono::steady_clock::now();
        while (k.tasks.empty()) {
            const auto now = std::chrono::steady_clock::now();
            const auto until = idle_since + k.idle_end;  // read again at each wake: it may have changed
            if (now >= until) break;
            k.monitor.wait_at_most(std::chrono::duration_cast<std::chrono::milliseconds>(until - now) +
                                   std::chrono::milliseconds(1));
        }
        if (k.tasks.empty()) {
            --k.idle;  // no task promised to this thread: it ends
            break;
        }
        // The giver counted this thread busy already.
        std::function<void()> task = std::move(k.tasks.front());
        k.tasks.pop_front();
        k.monitor.unlock();
        task();
        task = nullptr;  // what it holds goes on this thread, not under the lock
        k.monitor.lock();
    }
    --k.alive;
    k.monitor.unlock();
}

}  // namespace

bool run_on_kept_thread(std::function<void()> task) {
    KeptThreads& k = kept();
    {
        MonitorLock lock(k.monitor);
        if (k.idle > 0) {
            --k.idle;
            k.tasks.push_back(std::move(task));
            k.monitor.notify_all();
            return true;
        }
        ++k.alive;
    }
    auto first = std::make_unique<std::function<void()>>(std::move(task));
    if (start_kept_thread(serve, first.get())) {
        first.release();  // the thread's now
        return true;
    }
    MonitorLock lock(k.monitor);
    --k.alive;
    return false;
}

std::chrono::milliseconds kept_threads_idle_end() {
    MonitorLock lock(kept().monitor);
    return kept().idle_end;
}

void set_kept_threads_idle_end(std::chrono::milliseconds wait) {
    KeptThreads& k = kept();
    MonitorLock lock(k.monitor);
    k.idle_end = wait;
    k.monitor.notify_all();
}

unsigned kept_threads_alive() {
    MonitorLock lock(kept().monitor);
    return kept().alive;
}

}  // namespace lzh
