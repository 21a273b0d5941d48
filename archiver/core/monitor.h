// A lock with one condition to wait on, for the few threads of one extraction
// that hand work to each other. It is the platform's own: under Wine the C++
// library's mutex and condition variable of MinGW (winpthreads) cost a round
// trip to the Wine server for every wait and wake, some 250 microseconds, where
// Windows' slim reader/writer lock and condition variable take a few.
#pragma once

#include <chrono>
#include <memory>

namespace lzh {

class Monitor {
public:
    Monitor();
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void lock();
    void unlock();
    // With the lock held: gives it up until notified, then holds it again. It
    // may also return unnotified, so callers wait in a loop on their condition.
    void wait();
    // As wait(), but for at most about `most` (rounded to milliseconds).
    void wait_at_most(std::chrono::milliseconds most);
    void notify_all();

    template <typename Condition>
    void wait_until(Condition condition) {
        while (!condition()) wait();
    }

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Holds a Monitor's lock for a scope.
class MonitorLock {
public:
    explicit MonitorLock(Monitor& monitor) : monitor_(monitor) { monitor_.lock(); }
    ~MonitorLock() { monitor_.unlock(); }
    MonitorLock(const MonitorLock&) = delete;
    MonitorLock& operator=(const MonitorLock&) = delete;

private:
    Monitor& monitor_;
};

}  // namespace lzh
