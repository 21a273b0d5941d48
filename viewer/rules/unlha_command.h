// The command text handed to the archiver's Unlha entry: x "ARCHIVE" WORKFOLDER\ *.*"
// The archive path is quoted; the work folder, ending in a backslash, is not; the
// last double quote has no opening partner. The archiver relies on exactly this.
#pragma once

#include <string>

namespace viewer {

std::wstring UnlhaCommandText(const std::wstring& archivePath, const std::wstring& workFolder);

constexpr unsigned long kUnlhaOutputSize = 1024;

// Only the low 16 bits of the archiver's result count, as a signed number: 0 is success.
bool UnlhaSucceeded(int result);

// The archiver's report in its output buffer, which the call hands over filled with
// blanks: the text it wrote, without the blanks it left as they were.
std::string UnlhaReportOf(const std::string& output);

}  // namespace viewer
