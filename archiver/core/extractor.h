// The reader's one job, shared by the DLL and the command-line tool: walk an
// archive entry by entry and list, test or extract each one.
//
// Entries are independent: an unknown method, a refused name, a CRC mismatch or a
// stream cut short fail that entry and the run, and the next entry still goes on.
// A failed entry leaves nothing behind: each file is written as a new file, put
// in place over one of its name only once its CRC has checked (file_system.h),
// so a file it would have replaced stays exactly as it was. No two entries
// become one file: a later entry whose name is taken is kept under a numbered
// one (written_names.h). A broken header ends the walk, since nothing after it
// can be trusted to start where it claims.
//
// On an archive of several entries of some size, entries decode side by side
// on worker threads (decode_workers.h) while this walk goes on in archive
// order: it reads the headers, decides every name and creates every file, and
// once an entry's decoding ends, puts its file in place and reports it, in the
// order and words of a walk of one thread. Lines of later entries wait until
// every earlier entry is reported; an entry whose place could depend on how an
// entry still in flight ends waits for it first (paths_in_flight.h). A cancel
// stops every worker and ends the walk at the entry being reported, as if the
// later ones had never begun: their files are removed unfinished.
#pragma once

#include "archiver/core/file_system.h"
#include "archiver/core/header.h"
#include "archiver/decoders/decoder.h"
#include "archiver/core/readable_file.h"
#include "archiver/core/report.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lzh {

enum class Mode {
    extract,       // x: files in their folders
    extract_flat,  // e: every file straight into the destination
    test,          // t: decode and check, write nothing
    list,          // l: one line per entry
};

enum class RunResult {
    ok,
    entries_failed,  // some entries could not be extracted or tested
    broken_archive,  // a corrupt header stopped the walk
    not_an_archive,
};

struct ExtractOptions {
    Mode mode = Mode::extract;
    std::vector<std::wstring> patterns;  // empty: every entry
    // Called as output is produced, with the bytes done and the total of the
    // entry; returning false cancels the run (it then fails). With entries
    // decoded side by side, it follows the first entry not yet reported,
    // now and then rather than at every piece, and always at its end.
    std::function<bool(uint64_t done, uint64_t total)> progress;
    // Asked when an entry's data fails with `failed` (CRC error, corrupt or cut
    // short), `retry` counting from 0: another method to decode the same packed
    // bytes with, or null to give up. Archivers have written one method's name
    // over another's data; this lets a caller try the likely one.
    std::function<const MethodInfo*(const EntryHeader& entry, const MethodInfo& failed, int retry)> retry_method;
    // Called before each entry's data is decoded (or, side by side, once it
    // is the first entry not yet reported), with its name as shown and where
    // its packed bytes lie in the archive.
    std::function<void(const std::wstring& name, uint64_t data_offset, uint64_t packed_size)> entry_started;
    // How many threads may decode entries side by side: 1 decodes each on the
    // calling thread, 0 one per core. The callbacks above are always called
    // on the calling thread, and the report and the files come out the same
    // whatever the number (decode_workers.h).
    unsigned threads = 0;
    // Workers start only for an entry of at least this many packed bytes with
    // another entry after it: the few kilobytes of a usual readme archive, or a
    // lone entry, decode on the calling thread, with no thread to start. Tests
    // and the fuzz target set 0, so that any archive of two entries has them.
    uint64_t least_packed_for_threads = 32 * 1024;
};

// The most threads a run decodes on, whatever it asks for.
constexpr unsigned kMostDecodeThreads = 64;

// `destination` may be null only for test and list.
RunResult run_archive(ReadableFile& archive, FileTree* destination, const ExtractOptions& options, Report& report);

}  // namespace lzh
