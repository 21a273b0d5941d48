#include "fontdlg/rules/file_dialog_buffers.h"

#include <algorithm>

namespace fontdlg {
namespace {

std::wstring UpToFirst(const std::wstring& buffer, const std::wstring& end) {
    const std::size_t at = buffer.find(end);
    if (at != std::wstring::npos) return buffer.substr(0, at);
    // No end mark: everything before the trailing NULs.
    const std::size_t last = buffer.find_last_not_of(L'\0');
    return last == std::wstring::npos ? std::wstring() : buffer.substr(0, last + 1);
}

}  // namespace

std::optional<std::wstring> FileNameBuffer(const std::wstring& fileName, std::int32_t maxFileSize) {
    if (maxFileSize < 1) return std::nullopt;
    const auto size = static_cast<std::size_t>(maxFileSize);
    std::wstring buffer = fileName.substr(0, size - 1);
    buffer.resize(size, L'\0');
    return buffer;
}

std::wstring FileTitleBuffer(const std::wstring& fileTitle) {
    std::wstring buffer = fileTitle;
    buffer.resize(std::max(fileTitle.size() + 1, kFileTitleBufferSize), L'\0');
    return buffer;
}

std::wstring ReturnedFileName(const std::wstring& buffer, std::int32_t flags) {
    if (flags & kAllowMultiSelect) return UpToFirst(buffer, std::wstring(2, L'\0'));
    return UpToFirst(buffer, std::wstring(1, L'\0'));
}

std::wstring ReturnedFileTitle(const std::wstring& buffer) { return UpToFirst(buffer, std::wstring(1, L'\0')); }

}  // namespace fontdlg
