/*
 * Builds the archiver's command text and interprets its result number and report, without keeping
 * any state.
 */
#include "viewer/rules/unlha_command.h"

#include <cstdint>

namespace viewer {

std::wstring UnlhaCommandText(const std::wstring& archivePath, const std::wstring& workFolder) {
    return L"x \"" + archivePath + L"\" " + workFolder + L"\\ *.*\"";
}

// For example, 0x8000 becomes -32768 and fails, while 0x10000 becomes 0 and succeeds.
bool UnlhaSucceeded(int result) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(result) & 0xFFFFu) == 0; }

std::string UnlhaReportOf(const std::string& output) {
    const size_t end = output.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : output.substr(0, end + 1);
}

}  // namespace viewer
