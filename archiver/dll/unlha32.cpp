#include "archiver/dll/unlha32.h"

#include "archiver/core/bounded_report.h"
#include "archiver/core/command.h"
#include "archiver/core/session.h"
#include "archiver/core/text.h"
#include "archiver/dll/progress_window.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

size_t output_capacity(LPSTR output, DWORD size) { return output && size > 0 ? size - 1 : 0; }

// Copies as much of the report as fits, never splitting a double-byte character.
void write_output(const std::string& text, LPSTR output, DWORD size) {
    if (!output || size == 0) return;
    size_t keep = 0;
    while (keep < text.size()) {
        const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[keep])) && keep + 1 < text.size() ? 2 : 1;
        if (keep + step > size - 1) break;
        keep += step;
    }
    std::memcpy(output, text.data(), keep);
    output[keep] = '\0';
}

}  // namespace

extern "C" int WINAPI Unlha(HWND hwnd, LPCSTR szCmdLine, LPSTR szOutput, DWORD dwSize) {
    lzh::ResultCode result = lzh::ResultCode::internal_error;
    // Only what the caller's buffer can hold is kept, lines as they come.
    lzh::BoundedReport report(output_capacity(szOutput, dwSize));
    try {
        if (!szCmdLine) {
            report.error(L"no command text");
            result = lzh::ResultCode::bad_command;
        } else {
            const lzh::ParsedCommand parsed = lzh::parse_command(lzh::from_system_codepage(szCmdLine));
            if (!parsed.command) {
                report.error(parsed.problem);
                result = lzh::ResultCode::bad_command;
            } else {
                // A long extraction or test shows its progress, owned by the
                // caller's window, unless the command says -n.
                std::unique_ptr<lzh::ProgressWindow> progress;
                if (parsed.command->show_progress && parsed.command->mode != lzh::Mode::list)
                    progress = std::make_unique<lzh::ProgressWindow>(hwnd, parsed.command->archive);
                result = lzh::run_command(*parsed.command, lzh::native_file_system(), report, progress.get());
            }
        }
        write_output(report.finish(result == lzh::ResultCode::ok ? L"done" : L""), szOutput, dwSize);
    } catch (...) {
        result = lzh::ResultCode::internal_error;
        write_output("error: internal failure\n", szOutput, dwSize);
    }
    return static_cast<int>(result);
}
