#include "archiver/core/session.h"

#include "archiver/core/display_name.h"
#include "archiver/core/extractor.h"
#include "archiver/core/method_fallback.h"

namespace lzh {

ResultCode run_command(const Command& command, FileSystem& files, Report& report, ProgressObserver* progress) {
    for (const std::wstring& s : command.ignored_switches) report.warning(L"switch ignored: " + escape_for_display(s));

    std::wstring error;
    std::unique_ptr<ReadableFile> archive = files.open_archive(command.archive, error);
    if (!archive) {
        report.error(L"cannot open " + escape_for_display(command.archive) + L": " + error);
        return ResultCode::archive_unreadable;
    }
    std::unique_ptr<FileTree> destination;
    if (command.mode == Mode::extract || command.mode == Mode::extract_flat) {
        const std::wstring folder = command.destination.empty() ? L"." : command.destination;
        destination = files.open_destination(folder, error);
        if (!destination) {
            report.error(L"cannot make the folder " + escape_for_display(folder) + L": " + error);
            return ResultCode::destination_failed;
        }
    }
    ExtractOptions options;
    options.mode = command.mode;
    options.patterns = command.patterns;
    options.retry_method = fallback_method;
    options.threads = command.threads;
    if (progress) {
        options.entry_started = [progress](const std::wstring& name, uint64_t offset, uint64_t packed) {
            progress->entry_started(name, offset, packed);
        };
        options.progress = [progress](uint64_t done, uint64_t total) { return progress->advanced(done, total); };
    }
    switch (run_archive(*archive, destination.get(), options, report)) {
    case RunResult::ok:
        return ResultCode::ok;
    case RunResult::entries_failed:
        return ResultCode::entries_failed;
    case RunResult::broken_archive:
        return ResultCode::broken_archive;
    case RunResult::not_an_archive:
        return ResultCode::not_an_archive;
    }
    return ResultCode::internal_error;
}

ResultCode run_command_text(const std::wstring& text, FileSystem& files, Report& report) {
    const ParsedCommand parsed = parse_command(text);
    if (!parsed.command) {
        report.error(parsed.problem);
        return ResultCode::bad_command;
    }
    return run_command(*parsed.command, files, report);
}

}  // namespace lzh
