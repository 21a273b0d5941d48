// unlha: the reader from a shell.
//
//   unlha x ARCHIVE [DESTDIR]   extract with folders (default: the current folder)
//   unlha e ARCHIVE [DESTDIR]   extract without folders
//   unlha t ARCHIVE             test every entry, write nothing
//   unlha l ARCHIVE             list name, size, packed size, method, CRC, time
//
// Switches, anywhere after the command, are the DLL's: -threads=N decodes on at
// most N threads (-threads=1: on this one), others are reported and ignored.
// Exit status 0 on success, 1 on any failure with the reason on standard error;
// the listing and the entries done go to standard output as they come.
// Everything past the arguments is the same code as the Unlha entry of the DLL.
#include "archiver/core/command.h"
#include "archiver/core/session.h"
#include "archiver/core/text.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

int usage() {
    std::fputs("usage: unlha x|e [-threads=N] ARCHIVE [DESTDIR]\n       unlha t|l [-threads=N] ARCHIVE\n", stderr);
    return 1;
}

std::vector<std::wstring> arguments(int argc, char** argv) {
    std::vector<std::wstring> args;
#ifdef _WIN32
    // The wide command line, so that Japanese paths survive any code page.
    (void)argc;
    (void)argv;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) args.emplace_back(wide[i]);
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) args.push_back(lzh::from_system_codepage(argv[i]));
#endif
    return args;
}

// Each line goes out as it is made, so that a listing of any length holds no
// memory: the listing and what was done to standard output, warnings and
// errors to standard error, after what standard output holds so far, so that
// both streams sent to one file keep the report's order.
class ConsoleReport : public lzh::Report {
protected:
    void add(lzh::LineKind kind, const std::wstring& line) override {
        const std::string bytes = lzh::to_system_codepage(line) + "\n";
        if (kind != lzh::LineKind::info) std::fflush(stdout);
        std::fwrite(bytes.data(), 1, bytes.size(), kind == lzh::LineKind::info ? stdout : stderr);
    }
};

}  // namespace

int main(int argc, char** argv) {
    lzh::Command command;
    std::vector<std::wstring> args;
    for (std::wstring& word : arguments(argc, argv)) {
        if (!args.empty() && word.size() > 1 && word[0] == L'-')
            lzh::take_switch(command, word);
        else
            args.push_back(std::move(word));
    }
    if (args.size() < 2 || args[0].size() != 1) return usage();
    switch (args[0][0]) {
    case L'x':
        command.mode = lzh::Mode::extract;
        break;
    case L'e':
        command.mode = lzh::Mode::extract_flat;
        break;
    case L't':
        command.mode = lzh::Mode::test;
        break;
    case L'l':
        command.mode = lzh::Mode::list;
        break;
    default:
        return usage();
    }
    const bool takes_folder = command.mode == lzh::Mode::extract || command.mode == lzh::Mode::extract_flat;
    if (args.size() > (takes_folder ? 3u : 2u)) return usage();
    command.archive = args[1];
    if (args.size() == 3) command.destination = args[2];
    command.show_progress = false;

    ConsoleReport report;
    lzh::ResultCode result = lzh::ResultCode::internal_error;
    try {
        result = lzh::run_command(command, lzh::native_file_system(), report);
    } catch (const std::exception& e) {
        report.error(lzh::from_utf8(e.what()));
    }
    return result == lzh::ResultCode::ok ? 0 : 1;
}
