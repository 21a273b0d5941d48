#include "archiver/core/monitor.h"

#include <condition_variable>
#include <mutex>

namespace lzh {

struct Monitor::State {
    std::mutex mutex;
    std::condition_variable condition;
};

Monitor::Monitor() : state_(std::make_unique<State>()) {}
Monitor::~Monitor() = default;
void Monitor::lock() { state_->mutex.lock(); }
void Monitor::unlock() { state_->mutex.unlock(); }
void Monitor::wait() {
    std::unique_lock<std::mutex> held(state_->mutex, std::adopt_lock);
    state_->condition.wait(held);
    held.release();  // the caller still holds it
}
void Monitor::wait_at_most(std::chrono::milliseconds most) {
    std::unique_lock<std::mutex> held(state_->mutex, std::adopt_lock);
    state_->condition.wait_for(held, most);
    held.release();
}
void Monitor::notify_all() { state_->condition.notify_all(); }

}  // namespace lzh
