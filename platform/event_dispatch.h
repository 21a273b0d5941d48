// Every event handler runs through DispatchEvent: an error that no handler recovered
// from ends that event's handling here, is shown to the user in a message box, and
// the program keeps running. Nothing ever crosses a window procedure.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class Event { Click, Change };

void DispatchEvent(const std::function<void()>& handler) noexcept;

// The text that the dispatch shows for an error.
std::wstring DescribeError(const std::exception& error);

}  // namespace platform
