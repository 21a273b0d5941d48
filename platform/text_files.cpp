// Reading and writing whole text files; each file is opened, read or written in
// full, and closed again in the same call.
#include "platform/files.h"

#include "platform/codepage.h"
#include "platform/kernel_handles.h"
#include "platform/last_error.h"
#include "platform/rules/text_decoding.h"
#include "platform/text_file_decoding.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

constexpr DWORD kLargestTransfer = 1u << 30;  // ReadFile and WriteFile take a DWORD count

std::string ReadAllBytes(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw LastError("CreateFileW", path);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) throw LastError("GetFileSizeEx", path);
    // Text is converted by calls that count in int: a larger file cannot become text.
    if (size.QuadPart > INT_MAX) throw ErrorWithCode(ERROR_FILE_TOO_LARGE, "ReadWholeFile", path);
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kLargestTransfer));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) throw LastError("ReadFile", path);
        if (got == 0) break;  // the file was cut short meanwhile
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::wstring ReadWholeFile(const std::wstring& path) { return DecodeTextFile(ReadAllBytes(path)); }

std::vector<std::wstring> ReadTextLines(const std::wstring& path) {
    return SplitLines(DecodeTextFileKeepingLineEnds(ReadAllBytes(path)));
}

void WriteTextFile(const std::wstring& path, const std::vector<std::wstring>& lines) {
    std::string bytes;
    for (const std::wstring& line : lines) bytes += ToCodePage(line) + "\r\n";
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) throw LastError("CreateFileW", path);
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kLargestTransfer));
        DWORD wrote = 0;
        if (!WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr)) throw LastError("WriteFile", path);
        done += wrote;
    }
}

}  // namespace platform
