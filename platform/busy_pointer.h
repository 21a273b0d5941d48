// The hourglass over the program's windows while a long step runs.
#pragma once

namespace platform {

void SetBusyPointer(bool on);
bool BusyPointerShown();

// On for its lifetime, so that an error in the long step cannot leave it on.
class ScopedBusyPointer {
public:
    ScopedBusyPointer() { SetBusyPointer(true); }
    ~ScopedBusyPointer() { SetBusyPointer(false); }
    ScopedBusyPointer(const ScopedBusyPointer&) = delete;
    ScopedBusyPointer& operator=(const ScopedBusyPointer&) = delete;
};

}  // namespace platform
