// The DLL's own speed, timed inside one Windows process so that starting Wine
// costs nothing: for each archive, the best of RUNS calls of Unlha with
// "t -n ARCHIVE" and with "x -n ARCHIVE FOLDER\" (a fresh, empty folder below
// DESTINATION each time, removed afterwards), as output MB/s (10^6 bytes per
// second) of SIZE bytes, and x's share of t's speed. With -threads=N,M,... the
// calls carry each of those switches in turn, round after round (so that a
// change in the machine's load falls on all of them alike), and each line says
// its speed-up against the first N. With -pinned after the counts, each call
// with N threads runs held to the first N cores of the process (its affinity
// mask), the goal's "N cores".
//   dll_extract SIZE DESTINATION RUNS [-threads=N,M,... [-pinned]] ARCHIVE...
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The thread counts of "-threads=1,2,4,8"; empty when `word` is not that.
std::vector<int> thread_counts(const std::string& word) {
    const std::string prefix = "-threads=";
    std::vector<int> counts;
    if (word.compare(0, prefix.size(), prefix) != 0) return counts;
    for (size_t at = prefix.size(); at < word.size();) {
        size_t end = word.find(',', at);
        if (end == std::string::npos) end = word.size();
        counts.push_back(std::atoi(word.substr(at, end - at).c_str()));
        at = end + 1;
    }
    return counts;
}

// The first `count` cores of `all` (an affinity mask).
DWORD_PTR first_cores(DWORD_PTR all, int count) {
    DWORD_PTR mask = 0;
    for (DWORD_PTR bit = 1; bit != 0 && count > 0; bit <<= 1)
        if (all & bit) {
            mask |= bit;
            --count;
        }
    return mask;
}

// Each archive's t and x on each thread count, best of `runs` rounds that
// take the counts in turn; with `pinned`, each count held to as many cores.
int compare_threads(UnlhaFunction unlha, double size, const std::string& destination, int runs,
                    const std::vector<int>& counts, bool pinned, int argc, char** argv, int first) {
    DWORD_PTR all = 0, system = 0;
    if (pinned && !GetProcessAffinityMask(GetCurrentProcess(), &all, &system)) return 1;
    std::printf("| archive          | threads | t MB/s | t speed-up | x MB/s | x speed-up |\n"
                "|------------------|---------|--------|------------|--------|------------|\n");
    for (int i = first; i < argc; ++i) {
        const std::string archive = argv[i], out = destination + "\\dll_extract_out";
        std::vector<double> t(counts.size(), -1), x(counts.size(), -1);
        for (int round = 0; round < runs; ++round) {
            for (size_t k = 0; k < counts.size(); ++k) {
                if (pinned && !SetProcessAffinityMask(GetCurrentProcess(), first_cores(all, counts[k]))) return 1;
                const std::string with = "-n -threads=" + std::to_string(counts[k]) + " \"" + archive + "\"";
                const double tk = best_of(unlha, "t " + with, 1, "");
                const double xk = best_of(unlha, "x " + with + " \"" + out + "\\\"", 1, out);
                if (tk <= 0 || xk <= 0) return 1;
                if (t[k] < 0 || tk < t[k]) t[k] = tk;
                if (x[k] < 0 || xk < x[k]) x[k] = xk;
            }
        }
        const std::string name = archive.substr(archive.find_last_of("\\/") + 1);
        for (size_t k = 0; k < counts.size(); ++k)
            std::printf("| %-16s | %7d | %6.1f | %9.2fx | %6.1f | %9.2fx |\n", name.c_str(), counts[k], size / t[k] / 1e6,
                        t[0] / t[k], size / x[k] / 1e6, x[0] / x[k]);
    }
    return 0;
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
    const std::vector<int> counts = thread_counts(argv[4]);
    if (!counts.empty()) {
        const bool pinned = argc > 5 && std::string(argv[5]) == "-pinned";
        return compare_threads(unlha, size, destination, runs, counts, pinned, argc, argv, pinned ? 6 : 5);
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
