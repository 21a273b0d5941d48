#include "archiver/core/file_system.h"

#include <chrono>
#include <exception>
#include <random>

namespace lzh {

std::wstring temporary_file_name(uint64_t serial) {
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring name = L".unlha-";
    for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(serial >> shift) & 15];
    return name + L".part";
}

uint64_t random_serial() {
    // Exclusive creation makes any start safe; randomness only saves retries
    // when two runs write into one folder.
    try {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace lzh
