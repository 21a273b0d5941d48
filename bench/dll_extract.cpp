// The DLL's own speed, timed inside one Windows process so that starting Wine
// costs nothing: for each archive, the best of RUNS calls of Unlha with
// "t -n ARCHIVE" and with "x -n ARCHIVE FOLDER\" (a fresh, empty folder below
// DESTINATION each time, removed afterwards), as output MB/s (10^6 bytes per
// second) of SIZE bytes, and x's share of t's speed.
//   dll_extract SIZE DESTINATION RUNS ARCHIVE...
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using UnlhaFunction = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);

double seconds_now() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The best time of `runs` calls of `command`; negative when a call fails.
double best_of(UnlhaFunction unlha, const std::string& command, int runs, const std::string& folder) {
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        if (!folder.empty()) std::filesystem::create_directories(folder);
        char output[1024] = "";
        const double start = seconds_now();
        const int result = unlha(nullptr, command.c_str(), output, sizeof output);
        const double taken = seconds_now() - start;
        if (!folder.empty()) std::filesystem::remove_all(folder);
        if (result != 0) {
            std::fprintf(stderr, "%s: %d %s\n", command.c_str(), result, output);
            return -1;
        }
        if (best < 0 || taken < best) best = taken;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: dll_extract SIZE DESTINATION RUNS ARCHIVE...\n");
        return 2;
    }
    const double size = std::atof(argv[1]);
    const std::string destination = argv[2];
    const int runs = std::atoi(argv[3]);
    wchar_t path[MAX_PATH];
    std::wstring folder(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    folder = folder.substr(0, folder.find_last_of(L'\\'));
    HMODULE module = LoadLibraryW((folder + L"\\unlha32.dll").c_str());
    const auto unlha =
        module ? reinterpret_cast<UnlhaFunction>(reinterpret_cast<void*>(GetProcAddress(module, "Unlha"))) : nullptr;
    if (!unlha) {
        std::fprintf(stderr, "no unlha32.dll beside the program\n");
        return 1;
    }
    std::printf("| archive          | t MB/s | x MB/s | x / t |\n|------------------|--------|--------|-------|\n");
    for (int i = 4; i < argc; ++i) {
        const std::string archive = argv[i], out = destination + "\\dll_extract_out";
        const double t = best_of(unlha, "t -n \"" + archive + "\"", runs, "");
        const double x = best_of(unlha, "x -n \"" + archive + "\" \"" + out + "\\\"", runs, out);
        if (t <= 0 || x <= 0) return 1;
        const std::string name = archive.substr(archive.find_last_of("\\/") + 1);
        std::printf("| %-16s | %6.1f | %6.1f | %5.3f |\n", name.c_str(), size / t / 1e6, size / x / 1e6, t / x);
    }
    return 0;
}
