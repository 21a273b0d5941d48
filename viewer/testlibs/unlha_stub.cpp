// A stand-in for the archiver library in the viewer's tests, so that they choose what
// an archive unpacks to. Its "archive" is a text file, one line per entry:
//
//   NAME=CONTENT   unpacks the file NAME (relative, its folders made as needed) with CONTENT
//   !REPORT        makes the call fail, with REPORT in the output buffer
//
// It reads the viewer's command text, x "ARCHIVE" WORKFOLDER\ *.*", in bytes of the
// system code page, and writes the entries before the first failing line.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kFailed = 1;

void MakeFoldersOf(const std::string& path) {
    for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
}

bool WriteEntry(const std::string& folder, const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string path = folder + line.substr(0, equals);
    MakeFoldersOf(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const std::string content = line.substr(equals + 1);
    std::fwrite(content.data(), 1, content.size(), file);
    return std::fclose(file) == 0;
}

void Report(const std::string& text, LPSTR output, DWORD size) {
    if (size == 0) return;
    const std::size_t copied = text.size() < size ? text.size() : size - 1;
    std::memcpy(output, text.data(), copied);
    output[copied] = '\0';
}

}  // namespace

extern "C" int WINAPI Unlha(HWND, LPCSTR command, LPSTR output, DWORD size) {
    const std::string text = command;
    const std::size_t open = text.find('"');
    const std::size_t close = text.find('"', open + 1);
    const std::size_t folderEnd = text.find("\\ ", close);
    if (open == std::string::npos || close == std::string::npos || folderEnd == std::string::npos) {
        Report("command not understood", output, size);
        return kFailed;
    }
    const std::string archive = text.substr(open + 1, close - open - 1);
    const std::string folder = text.substr(close + 2, folderEnd - close - 1);  // with its backslash
    std::FILE* file = std::fopen(archive.c_str(), "rb");
    if (!file) {
        Report("cannot open " + archive, output, size);
        return kFailed;
    }
    char buffer[512];
    int result = 0;
    while (result == 0 && std::fgets(buffer, sizeof buffer, file)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.empty()) continue;
        if (line[0] == '!') {
            Report(line.substr(1), output, size);
            result = kFailed;
        } else if (!WriteEntry(folder, line)) {
            Report("cannot write " + line, output, size);
            result = kFailed;
        }
    }
    std::fclose(file);
    return result;
}
