// The text buffers that the open and save dialogs fill, and what the common dialog
// object makes of them afterwards.
//
// The file-name buffer starts with the earlier FileName, so behind a shorter returned
// name the rest of the earlier one remains. A caller expects the bare name: a single
// name is cut at its first NUL; only a multiple selection, whose names are separated
// by NULs, is cut at the first two NULs in a row. The title buffer comes back whole
// too (title, NUL, what was there before); the caller gets the bare title, and the
// next dialog's title buffer keeps at least the size of a new object's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fontdlg {

constexpr std::int32_t kAllowMultiSelect = 0x200;  // OFN_ALLOWMULTISELECT
constexpr std::size_t kFileTitleBufferSize = 255;  // 254 blanks and a NUL, as created

// Exactly maxFileSize characters: FileName, cut to maxFileSize - 1 characters, then
// NULs. No buffer (nothing) for a size below 1.
std::optional<std::wstring> FileNameBuffer(const std::wstring& fileName, std::int32_t maxFileSize);

// FileTitle followed by NULs, at least kFileTitleBufferSize characters and always
// ended by a NUL.
std::wstring FileTitleBuffer(const std::wstring& fileTitle);

// The names the dialog returned. A name that fills the buffer to its last character
// is kept whole (the buffer's final NUL ends it).
std::wstring ReturnedFileName(const std::wstring& buffer, std::int32_t flags);
// The title the dialog returned: the buffer up to its first NUL.
std::wstring ReturnedFileTitle(const std::wstring& buffer);

}  // namespace fontdlg
