// The filter of the file dialogs. Callers write it as descriptions and patterns
// separated by vertical bars ("Text (*.txt)|*.txt"); the dialogs take each part
// ended by a NUL character.
#pragma once

#include <string>

namespace fontdlg {

// Every "|" becomes a NUL, and a NUL is added unless the text already ends in one,
// so "" gives a single NUL.
std::wstring DialogFilterFromFilter(const std::wstring& filter);

// The filter of a new object, before any Filter is written.
inline const std::wstring kAllFilesDialogFilter{L"All Files (*.*)\0*.*\0", 20};

}  // namespace fontdlg
