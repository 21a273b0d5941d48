#include "archiver/dll/unlha32.h"

#include "archiver/core/session.h"
#include "archiver/core/text.h"

#include <cstring>
#include <string>

namespace {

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

// The report's lines end in CR LF, as Windows text does.
std::wstring windows_lines(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int WINAPI Unlha(HWND hwnd, LPCSTR szCmdLine, LPSTR szOutput, DWORD dwSize) {
    (void)hwnd;  // the reader shows no window, so it needs no owner
    lzh::ResultCode result = lzh::ResultCode::internal_error;
    lzh::Report report;
    try {
        if (!szCmdLine) {
            report.error(L"no command text");
            result = lzh::ResultCode::bad_command;
        } else {
            result = lzh::run_command_text(lzh::from_system_codepage(szCmdLine), lzh::native_file_system(), report);
        }
        if (result == lzh::ResultCode::ok) report.info(L"done");
        write_output(lzh::to_system_codepage(windows_lines(report.text())), szOutput, dwSize);
    } catch (...) {
        result = lzh::ResultCode::internal_error;
        write_output("error: internal failure\n", szOutput, dwSize);
    }
    return static_cast<int>(result);
}
