// One call of the real unlha32.dll's Unlha in a process of its own, with the
// viewer's 1024-byte output buffer, for unlha32_memory_test. It writes to
// RESULT_FILE the process's working set just before the call and its peak
// working set just after (the system keeps the peak), the call's result, and
// then the output buffer.
//
//   unlha32_memory_probe COMMAND_FILE RESULT_FILE
//
// COMMAND_FILE holds the command text in the system's code page.
#include "archiver/dll/unlha32.h"
#include "unlha32_test_support.h"

#include <psapi.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 3) return 2;
    std::string command;
    if (!lzh::test::read_file(args[1], command)) return 2;
    HMODULE dll = LoadLibraryW((lzh::test::program_folder() + L"\\unlha32.dll").c_str());
    const auto unlha =
        dll ? reinterpret_cast<UnlhaFunction>(reinterpret_cast<void*>(GetProcAddress(dll, "Unlha"))) : nullptr;
    if (!unlha) return 2;

    PROCESS_MEMORY_COUNTERS before{}, after{};
    GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
    std::string output(1024, ' ');
    const int result = unlha(nullptr, command.c_str(), output.data(), 1024);
    GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);

    std::FILE* out = _wfopen(args[2], L"wb");
    if (!out) return 2;
    std::fprintf(out, "%llu %llu %d\n", static_cast<unsigned long long>(before.WorkingSetSize),
                 static_cast<unsigned long long>(after.PeakWorkingSetSize), result);
    std::fputs(output.c_str(), out);
    std::fclose(out);
    LocalFree(args);
    return 0;
}
