/*
 * Cuts a buffer at its first NUL; without one, the first function keeps everything, the second
 * returns nothing.
 */
#include "sysfolders/rules/buffer_text.h"

namespace sysfolders {

std::string_view TextBeforeNul(std::string_view buffer) { return buffer.substr(0, buffer.find('\0')); }

std::string_view RegistryValueText(std::string_view value) {
    const size_t nul = value.find('\0');
    return nul == std::string_view::npos ? std::string_view() : value.substr(0, nul);
}

}  // namespace sysfolders
