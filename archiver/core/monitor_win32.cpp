#include "archiver/core/monitor.h"

#include <windows.h>

namespace lzh {

struct Monitor::State {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

Monitor::Monitor() : state_(std::make_unique<State>()) {}
Monitor::~Monitor() = default;
void Monitor::lock() { AcquireSRWLockExclusive(&state_->lock); }
void Monitor::unlock() { ReleaseSRWLockExclusive(&state_->lock); }
void Monitor::wait() { SleepConditionVariableSRW(&state_->condition, &state_->lock, INFINITE, 0); }
void Monitor::wait_at_most(std::chrono::milliseconds most) {
    const auto ms = most.count() < 0 ? 0 : most.count() >= INFINITE ? INFINITE - 1 : most.count();
    SleepConditionVariableSRW(&state_->condition, &state_->lock, static_cast<DWORD>(ms), 0);
}
void Monitor::notify_all() { WakeAllConditionVariable(&state_->condition); }

}  // namespace lzh
