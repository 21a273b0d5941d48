#include "app/rules/command_line.h"

namespace app {

std::wstring ArchivePathFromCommandLine(const std::wstring& text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace app
