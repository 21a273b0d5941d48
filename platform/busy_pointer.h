// The hourglass over the program's windows while a long step runs.
#pragma once

namespace platform {

void SetBusyPointer(bool on);
bool BusyPointerShown();

// On for its lifetime, so that an error in the long step cannot leave it on; at its
// end the pointer is as it was before, so that a short step inside a long one (a text
// read while an archive opens) does not end the long one's hourglass.
class ScopedBusyPointer {
public:
    ScopedBusyPointer() : wasOn_(BusyPointerShown()) { SetBusyPointer(true); }
    ~ScopedBusyPointer() { SetBusyPointer(wasOn_); }
    ScopedBusyPointer(const ScopedBusyPointer&) = delete;
    ScopedBusyPointer& operator=(const ScopedBusyPointer&) = delete;

private:
    bool wasOn_;
};

}  // namespace platform
