// One command, start to end: open the archive, make the destination, run the
// reader, and turn the outcome into the number the DLL returns and the tool's
// exit status. All of the DLL's and the tool's logic past their arguments.
#pragma once

#include "archiver/core/command.h"
#include "archiver/core/file_system.h"
#include "archiver/core/progress.h"
#include "archiver/core/report.h"

namespace lzh {

// Results of the Unlha entry; 0 is success, every other value a failure.
enum class ResultCode : int {
    ok = 0,
    entries_failed = 1,  // a CRC error, cut-short data, unsupported method, refused name, failed write
    broken_archive = 2,  // a corrupt header stopped the walk
    not_an_archive = 3,
    archive_unreadable = 4,  // missing, or cannot be opened
    destination_failed = 5,  // the destination folder cannot be made
    bad_command = 6,
    internal_error = 7,  // an exception, caught at the entry
};

// `progress`, when given, hears of every entry and of its output as it grows.
ResultCode run_command(const Command& command, FileSystem& files, Report& report, ProgressObserver* progress = nullptr);

// Parses and runs a command text.
ResultCode run_command_text(const std::wstring& text, FileSystem& files, Report& report);

}  // namespace lzh
