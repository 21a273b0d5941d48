// The programs that kapelu.exe starts, seen in the system's process list with the
// command line they were really given (read from each process's own parameter
// block), so that a test checks what reached the file manager or the shell's
// program, not what the program meant to send.
#pragma once

#include <windows.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct ProcessSeen {
    DWORD id = 0;
    std::wstring exe;          // the image name, as the process list gives it
    std::wstring commandLine;  // empty when it could not be read
};

inline bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// The command line from the process's parameter block (PEB -> ProcessParameters).
inline std::wstring CommandLineOf(DWORD processId) {
    using QueryInformation = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<QueryInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process || !query) return L"";
    std::wstring line;
    PROCESS_BASIC_INFORMATION basic{};
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) >= 0 &&
        ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) &&
        ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, nullptr)) {
        line.resize(parameters.CommandLine.Length / sizeof(wchar_t));
        if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, line.data(), parameters.CommandLine.Length,
                               nullptr))
            line.clear();
    }
    CloseHandle(process);
    return line;
}

inline std::vector<ProcessSeen> ProcessesNamed(const std::wstring& exe) {
    std::vector<ProcessSeen> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (SameNameIgnoringCase(entry.szExeFile, exe))
            found.push_back(ProcessSeen{entry.th32ProcessID, entry.szExeFile, CommandLineOf(entry.th32ProcessID)});
    CloseHandle(snapshot);
    return found;
}

inline std::set<DWORD> IdsOf(const std::vector<ProcessSeen>& processes) {
    std::set<DWORD> ids;
    for (const auto& process : processes) ids.insert(process.id);
    return ids;
}

// Processes of that name that were not there before, once at least one is (an empty
// list after the timeout).
inline std::vector<ProcessSeen> WaitForNewProcesses(const std::wstring& exe, const std::set<DWORD>& before,
                                                    DWORD timeoutMs = 15000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        std::vector<ProcessSeen> fresh;
        for (auto& process : ProcessesNamed(exe))
            if (!before.count(process.id) && !process.commandLine.empty()) fresh.push_back(process);
        if (!fresh.empty() || GetTickCount64() > end) return fresh;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Ends a process that the test caused to start, by its id.
inline void EndProcess(DWORD processId) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

}  // namespace e2e
