// Started by the process tests: records its CommandLineText in a file.
#include "platform/files.h"
#include "platform/process.h"

#include <windows.h>

int main() {
    wchar_t target[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"KAPELU_ECHO_FILE", target, MAX_PATH)) return 2;
    const std::wstring partial = std::wstring(target) + L".part";
    platform::WriteTextFile(partial, {platform::CommandLineText()});
    // Renamed only once written, so that the waiting test never reads half a file.
    return MoveFileW(partial.c_str(), target) ? 0 : 1;
}
