#include "archiver/core/extractor.h"

#include "archiver/core/buffered_reader.h"
#include "archiver/core/decode_workers.h"
#include "archiver/core/display_name.h"
#include "archiver/core/first_header.h"
#include "archiver/core/header.h"
#include "archiver/core/macbinary.h"
#include "archiver/core/path_key.h"
#include "archiver/core/paths_in_flight.h"
#include "archiver/core/pattern.h"
#include "archiver/core/safe_name.h"
#include "archiver/core/write_behind.h"
#include "archiver/core/written_names.h"
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <limits>
#include <unordered_set>
#include <utility>

namespace lzh {
namespace {

// The entry's packed bytes and not one more: decoders cannot read into the next header.
class EntryInput : public InputStream {
public:
    EntryInput(BufferedReader& in, uint64_t size) : in_(in), left_(size) {}
    size_t read(uint8_t* dst, size_t n) override {
        if (n > left_) n = static_cast<size_t>(left_);
        const size_t got = in_.read(dst, n);
        left_ -= got;
        return got;
    }

private:
    BufferedReader& in_;
    uint64_t left_;
};

// Counts and checks what a decoder produces, and passes it on to the file (none
// when testing).
class CheckedOutput : public OutputStream {
public:
    CheckedOutput(OutputFile* file, uint64_t expected, const ExtractOptions& options)
            : file_(file), expected_(expected), options_(options) {}
    bool write(const uint8_t* src, size_t n) override { return take(src, n, false); }
    uint8_t* room_for_lent_bytes(size_t size) override { return file_ ? file_->room_for_lent_bytes(size) : nullptr; }
    bool lend(const uint8_t* src, size_t n) override { return take(src, n, true); }
    void reclaim() noexcept override {
        if (file_) file_->reclaim();
    }
    void end_lending() noexcept override {
        if (file_) file_->end_lending();
    }

    uint16_t crc() const { return crc_; }
    uint64_t done() const { return done_; }
    bool write_failed() const { return write_failed_; }
    bool cancelled() const { return cancelled_; }
    bool overrun() const { return overrun_; }

private:
    // The bytes go to the file first, so that its writer (if it has one) writes
    // them while the CRC is computed here.
    bool take(const uint8_t* src, size_t n, bool lent) {
        if (n > expected_ - done_) return overrun_ = true, false;
        done_ += n;
        if (file_ && !(lent ? file_->lend(src, n) : file_->write(src, n))) return write_failed_ = true, false;
        crc_ = crc16(crc_, src, n);
        if (file_ && done_ == expected_ && !file_->finish()) return write_failed_ = true, false;
        if (options_.progress && !options_.progress(done_, expected_)) return cancelled_ = true, false;
        return true;
    }

    OutputFile* file_;
    uint64_t expected_;
    const ExtractOptions& options_;
    uint64_t done_ = 0;
    uint16_t crc_ = 0;
    bool write_failed_ = false;
    bool cancelled_ = false;
    bool overrun_ = false;
};

std::wstring widen_ascii(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring format_time(const Timestamp& t) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (t.kind == Timestamp::Kind::dos_local) {
        const uint32_t date = t.dos >> 16, time = t.dos & 0xFFFF;
        year = 1980 + static_cast<int>(date >> 9);
        month = static_cast<int>((date >> 5) & 15);
        day = static_cast<int>(date & 31);
        hour = static_cast<int>(time >> 11);
        minute = static_cast<int>((time >> 5) & 63);
        second = static_cast<int>((time & 31) * 2);
    } else if (t.kind == Timestamp::Kind::utc) {
        // Civil date from days since 1970, counted in 400-year eras from March 1st.
        const int64_t seconds = (t.filetime - filetime_from_unix(0)) / 10000000;
        int64_t days = seconds / 86400, rest = seconds % 86400;
        if (rest < 0) rest += 86400, --days;
        days += 719468;
        const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
        const int64_t doe = days - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        year = static_cast<int>(yoe + era * 400 + (month <= 2));
        hour = static_cast<int>(rest / 3600);
        minute = static_cast<int>(rest / 60 % 60);
        second = static_cast<int>(rest % 60);
    } else {
        return L"                   ";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year % 10000, month, day, hour, minute, second);
    return widen_ascii(text);
}

std::wstring listing_line(const EntryHeader& e, const std::wstring& shown_name) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%12llu %12llu %-5s ", static_cast<unsigned long long>(e.original_size),
                  static_cast<unsigned long long>(e.packed_size), e.method.c_str());
    char crc[8] = "----";
    if (e.has_crc) std::snprintf(crc, sizeof crc, "%04X", e.crc);
    return widen_ascii(numbers) + widen_ascii(crc) + L" " + format_time(e.modified) + L" " + shown_name;
}

// A file comment goes on a line of its own under the name, after ": ", as Amiga
// LhA lists it.
std::wstring comment_line(const EntryHeader& e) {
    return std::wstring(listing_line(e, L"").size(), L' ') + L": " + escape_for_display(e.comment);
}

// One decoding of an entry's data: no failure, or why, and whether the data
// (rather than the disk, the archive file or the user) was at fault.
struct Attempt {
    std::wstring failure;
    bool data_at_fault = false;
    bool cancelled = false;
};

Attempt decode_once(BufferedReader& in, const EntryHeader& entry, const MethodInfo& method, OutputFile* file,
                    const ExtractOptions& options) {
    if (!in.seek(entry.data_offset)) return {L"the archive cannot be read"};
    EntryInput input(in, entry.packed_size);
    CheckedOutput output(file, entry.original_size, options);
    const DecodeStatus status = method.decode({input, entry.packed_size, entry.original_size, output});
    if (output.cancelled()) return {L"cancelled", false, true};
    if (output.write_failed()) return {L"write failed (disk full?)"};
    if (in.failed()) return {L"the archive cannot be read"};
    if (status == DecodeStatus::truncated) return {L"data cut short", true};
    if (status != DecodeStatus::ok || output.overrun() || output.done() != entry.original_size)
        return {L"corrupt data", true};
    if (entry.has_crc && output.crc() != entry.crc) return {L"CRC error", true};
    return {};
}

// A file's entry from its placing to its report. Its first decoding may run on
// a worker; everything else about it happens on the walking thread.
struct FileEntry : DecodeJob {
    FileEntry(const EntryHeader& e, const MethodInfo& m, std::wstring s) : entry(e), method(&m), shown(std::move(s)) {}

    void run(BufferedReader& in) override {
        ExtractOptions counted;
        counted.progress = [this](uint64_t done, uint64_t) { return advance(done); };
        attempt = decode_once(in, entry, *method, file.get(), counted);
    }

    const EntryHeader entry;
    const MethodInfo* method;
    const std::wstring shown;
    PathComponents wanted, placed;  // empty when testing
    std::unique_ptr<OutputFile> file;
    Attempt attempt;
    bool on_worker = false;
};

// An output no job reaches: waiting for it is waiting for the job's end.
constexpr uint64_t kUntilTheEnd = std::numeric_limits<uint64_t>::max();

// What the walk reads at a header it seeks to, past an entry whose data it
// leaves to a worker or skips: most headers take a few hundred bytes, and a
// longer one is read on in full buffers.
constexpr size_t kHeaderRead = 4 * 1024;

const wchar_t kListingHeading[] = L"        size       packed method CRC  date       time     name";

class ArchiveWalk {
public:
    ArchiveWalk(ReadableFile& archive, FileTree* destination, const ExtractOptions& options, Report& report)
            : archive_(archive),
              in_(archive),
              destination_(destination),
              names_(destination),
              options_(options),
              report_(report) {
        in_.limit_reads_after_seek(kHeaderRead);
    }
    RunResult run();

private:
    void handle(const EntryHeader& entry);
    void extract_data(const EntryHeader& entry, const MethodInfo& method, const SafePath& safe,
                      const std::wstring& shown);
    void make_folder(const SafePath& safe, const std::wstring& shown);
    void check_folder_data(const EntryHeader& entry, const std::wstring& shown);
    std::unique_ptr<OutputFile> create_output(const PathComponents& path, const std::wstring& shown);
    PathComponents place(const PathComponents& wanted, bool is_folder);
    bool use_workers(const EntryHeader& entry);
    void finish(FileEntry& file);
    void await(FileEntry& file);

    // Entries waiting to be reported, in archive order: each its lines so far
    // and, for a file being decoded on a worker, the file. Lines said while an
    // earlier entry waits go to the current entry's slot.
    struct Slot {
        std::vector<std::pair<LineKind, std::wstring>> lines;
        std::unique_ptr<FileEntry> entry;
    };
    void say(LineKind kind, const std::wstring& line);
    void info(const std::wstring& line) { say(LineKind::info, line); }
    void warning(const std::wstring& line) { say(LineKind::warning, line); }
    void error(const std::wstring& line) { say(LineKind::error, line); }
    // Reports the first waiting entry, after its decoding has ended.
    void report_first();
    // Reports every waiting entry whose decoding has ended, up to the first
    // still in flight, and waits while too many wait.
    void report_ready();
    // Reports every waiting entry: afterwards nothing is in flight.
    void settle();
    // After a cancel: the waiting entries go unreported, their files removed.
    void abandon_waiting();

    // How many leading components of `path` are the path of a link entry met
    // before, a folder on the way to it; 0 when none is. Windows folders ignore
    // letter case, so "ETC/passwd" lies behind a link "etc".
    size_t link_on_the_way(const PathComponents& path) const {
        PathKey key;
        for (size_t depth = 1; depth < path.size(); ++depth) {
            key = key.then(path[depth - 1]);
            if (links_.count(key.value())) return depth;
        }
        return 0;
    }

    // A report line for an entry kept under another name than its own.
    void report_kept_apart(const std::wstring& shown, const PathComponents& placed) {
        warning(L"name already taken, kept apart: " + shown + L" -> " + shown_path(placed));
    }
    static std::wstring shown_path(const PathComponents& path) {
        SafePath joined;
        joined.components = path;
        return escape_for_display(joined.joined());
    }

    ReadableFile& archive_;
    BufferedReader in_;
    std::unordered_set<uint64_t> links_;  // the PathKey of each link entry's path
    FileTree* destination_;
    WrittenNames names_;  // what this extraction has made, so that no entry lands on it
    WriterPool writers_;  // the threads that write files while their entries decode
    const ExtractOptions& options_;
    Report& report_;
    bool cancelled_ = false;

    size_t most_waiting_ = 0;  // slots, beyond which the walk waits for the first (with workers)
    std::deque<Slot> slots_;
    bool slot_open_ = false;   // the last slot is the current entry's
    bool reporting_ = false;   // lines go straight to the report: the first slot's turn
    PathsInFlight in_flight_;  // the placed paths of the files decoding on workers
    // Last, so that on the way out (an exception) the workers stop before the
    // files they write go.
    std::unique_ptr<DecodeWorkers> workers_;
};

void ArchiveWalk::say(LineKind kind, const std::wstring& line) {
    if (reporting_ || slots_.empty()) {
        if (kind == LineKind::info)
            report_.info(line);
        else if (kind == LineKind::warning)
            report_.warning(line);
        else
            report_.error(line);
        return;
    }
    if (!slot_open_) {
        slots_.emplace_back();
        slot_open_ = true;
    }
    slots_.back().lines.emplace_back(kind, line);
}

void ArchiveWalk::handle(const EntryHeader& entry) {
    slot_open_ = false;
    const SafePath safe = make_safe_path(entry.path);
    const std::wstring shown = escape_for_display(safe.refused() ? entry.path : safe.joined());
    if (!selected_by(options_.patterns, safe.joined())) return;

    if (options_.mode == Mode::list) {
        info(listing_line(entry, escape_for_display(entry.path)));
        if (!entry.comment.empty()) info(comment_line(entry));
        return;
    }
    if (entry.name_cut) {
        error(L"refused, the name is longer than any disk allows (" + std::to_wstring(kMaxPathCharacters) +
              L" characters): " + shown);
        return;
    }
    if (entry.is_symlink()) {
        // A link whose name holds no "|target" leads nowhere: no tool could
        // make it, so nothing can lie behind it, and the walk goes on.
        const size_t bar = entry.path.find(L'|');
        if (bar == std::wstring::npos || bar + 1 == entry.path.size()) {
            warning(L"symbolic link without a target, skipped: " + escape_for_display(entry.path));
            return;
        }
        // Remembered so that no later entry is written where the link would
        // have led ("etc" -> "/etc", then "etc/passwd").
        const std::wstring link_name = entry.path.substr(0, bar);
        const SafePath link = make_safe_path(link_name);
        if (!link.refused()) links_.insert(key_of(link.components).value());
        warning(L"symbolic link not created: " + escape_for_display(entry.path));
        return;
    }
    if (safe.refused()) {
        // A folder entry without a name (LHa for UNIX writes some) names the
        // destination itself: nothing to do. A file without one is refused.
        if (!entry.is_directory()) error(L"refused, " + safe.refusal + L": " + shown);
        return;
    }
    if (const size_t depth = link_on_the_way(safe.components)) {
        SafePath link_path;
        link_path.components.assign(safe.components.begin(), safe.components.begin() + static_cast<ptrdiff_t>(depth));
        error(L"refused, it lies behind the symbolic link " + escape_for_display(link_path.joined()) + L": " + shown);
        return;
    }
    if (safe.changed) warning(L"name made safe: " + escape_for_display(entry.path) + L" -> " + shown);

    if (entry.is_directory()) {
        if (options_.mode == Mode::extract) make_folder(safe, shown);
        if (!cancelled_) check_folder_data(entry, shown);
        return;
    }
    const MethodInfo* method = find_method(entry.method);
    if (!method || !method->decode) {
        error(L"unsupported method " + escape_for_display(widen_ascii(entry.method)) + L", skipped: " + shown);
        return;
    }
    extract_data(entry, *method, safe, shown);
}

// LH/2 for OS/2 keeps a folder's extended attributes as the folder entry's
// data. They are written nowhere, but they are the archive's data as much as any
// file's: every mode but listing checks them, so that t finds the damage x meets.
// Rare enough to be checked on this thread, once the entries before it are done.
void ArchiveWalk::check_folder_data(const EntryHeader& entry, const std::wstring& shown) {
    if (entry.packed_size == 0 && entry.original_size == 0) return;
    const MethodInfo* method = find_method(entry.method);
    if (!method || !method->decode) {
        warning(L"data of folder " + shown + L" not checked, unsupported method " +
                escape_for_display(widen_ascii(entry.method)));
        return;
    }
    settle();
    if (cancelled_) return;
    if (options_.entry_started) options_.entry_started(shown, entry.data_offset, entry.packed_size);
    const Attempt attempt = decode_once(in_, entry, *method, nullptr, options_);
    if (attempt.cancelled) cancelled_ = true;
    if (!attempt.failure.empty()) error(attempt.failure + L" in the data of folder " + shown);
}

// Where an entry goes, decided as a walk of one thread would: while files are
// in flight, only a path that stays free whatever becomes of them is placed
// beside them; any other waits until they have all ended.
PathComponents ArchiveWalk::place(const PathComponents& wanted, bool is_folder) {
    if (!in_flight_.empty() && (must_be_written_alone(wanted) || in_flight_.touch(wanted, is_folder) ||
                                !names_.free_as_is(wanted, is_folder))) {
        settle();
    }
    if (!in_flight_.empty()) return wanted;  // free as it is, and placing it changes nothing
    return is_folder ? names_.place_folder(wanted) : names_.place_file(wanted);
}

void ArchiveWalk::make_folder(const SafePath& safe, const std::wstring& shown) {
    const PathComponents placed = place(safe.components, true);
    if (cancelled_) return;
    std::wstring failure;
    if (!destination_->make_folder(placed, failure)) {
        error(L"cannot make folder " + shown + L": " + failure);
        return;
    }
    names_.made_folder(placed);
    if (placed != safe.components) report_kept_apart(shown, placed);
}

std::unique_ptr<OutputFile> ArchiveWalk::create_output(const PathComponents& path, const std::wstring& shown) {
    std::wstring failure;
    std::unique_ptr<OutputFile> file = destination_->create_file(path, failure);
    if (!file) error(L"cannot create " + shown + L": " + failure);
    return file;
}

// Whether this entry's decoding goes to a worker, starting the workers for the
// first entry worth a thread that has another entry after it.
bool ArchiveWalk::use_workers(const EntryHeader& entry) {
    if (workers_) return true;
    if (options_.threads == 1 || entry.packed_size < options_.least_packed_for_threads) return false;
    const unsigned threads = std::min(options_.threads ? options_.threads : machine_threads(), kMostDecodeThreads);
    if (threads < 2) return false;
    // Only the header after this entry is read here; the walk reads it again
    // in its turn. Without one, this is the last entry: no workers, ever.
    if (!in_.seek(entry.data_offset + entry.packed_size) || read_header(in_).status != HeaderStatus::entry)
        return false;
    workers_ = std::make_unique<DecodeWorkers>(archive_, threads);
    // Room for the entries that finish while the first waits for a slow one
    // (a worker the system set aside a while), so that the others go on.
    most_waiting_ = 4 * threads + 4;
    return true;
}

void ArchiveWalk::extract_data(const EntryHeader& entry, const MethodInfo& method, const SafePath& safe,
                               const std::wstring& shown) {
    auto f = std::make_unique<FileEntry>(entry, method, shown);
    bool alone = false;
    if (options_.mode != Mode::test) {
        f->wanted = options_.mode == Mode::extract_flat ? PathComponents{safe.components.back()} : safe.components;
        alone = must_be_written_alone(f->wanted);
        f->placed = place(f->wanted, false);
        if (cancelled_) return;
        if (!(f->file = create_output(f->placed, shown))) return;
        f->file = strip_macbinary(std::move(f->file), entry);  // null stays null
    }
    if (!alone && use_workers(entry)) {
        if (!slot_open_) slots_.emplace_back();
        slot_open_ = true;
        Slot& slot = slots_.back();
        slot.entry = std::move(f);
        if (workers_->submit(*slot.entry)) {
            slot.entry->on_worker = true;
            if (!slot.entry->placed.empty()) in_flight_.add(slot.entry->placed);
            return;
        }
        f = std::move(slot.entry);  // no thread to be had: decoded here, after the entries before it
    }
    // Decoded on this thread, the file is written on another meanwhile; a worker
    // writes its own, as every core is decoding then.
    f->file = writers_.write_behind(std::move(f->file), entry.original_size);  // null stays null
    if (options_.entry_started) options_.entry_started(shown, entry.data_offset, entry.packed_size);
    f->attempt = decode_once(in_, entry, method, f->file.get(), options_);
    finish(*f);
}

// The walk's own part of a file's entry once its first decoding has ended:
// other methods tried on its data, the report, and the file put in place.
void ArchiveWalk::finish(FileEntry& f) {
    const MethodInfo* current = f.method;
    Attempt attempt = f.attempt;
    for (int retry = 0; !attempt.failure.empty() && attempt.data_at_fault && options_.retry_method; ++retry) {
        const MethodInfo* next = options_.retry_method(f.entry, *current, retry);
        if (!next || !next->decode) break;
        warning(attempt.failure + L" with " + widen_ascii(std::string(current->id)) + L", trying " +
                widen_ascii(std::string(next->id)) + L": " + f.shown);
        current = next;
        f.file.reset();  // the earlier attempt's partial file goes first
        if (!f.placed.empty()) {
            if (!(f.file = create_output(f.placed, f.shown))) return;
            f.file = writers_.write_behind(strip_macbinary(std::move(f.file), f.entry), f.entry.original_size);
        }
        if (options_.entry_started) options_.entry_started(f.shown, f.entry.data_offset, f.entry.packed_size);
        attempt = decode_once(in_, f.entry, *current, f.file.get(), options_);
    }
    if (attempt.cancelled) cancelled_ = true;
    if (!attempt.failure.empty()) {
        error(attempt.failure + L": " + f.shown);  // the file, not committed, removes itself
        return;
    }
    if (!f.entry.has_crc) warning(L"no CRC in the header, data not checked: " + f.shown);
    if (f.placed.empty()) {
        info(L"ok        " + f.shown);
        return;
    }
    std::wstring failure;
    if (!f.file->commit(f.entry.modified, failure)) {
        error(L"cannot put " + f.shown + L" in place: " + failure);
        return;
    }
    names_.wrote_file(f.placed);
    if (f.placed != f.wanted) {
        report_kept_apart(f.shown, f.placed);
        info(L"extracted " + shown_path(f.placed));
    } else {
        info(L"extracted " + f.shown);
    }
}

// Waits for a file's decoding on a worker, passing its progress on from this
// thread, where the callbacks (and the progress window) live.
void ArchiveWalk::await(FileEntry& f) {
    if (options_.entry_started) options_.entry_started(f.shown, f.entry.data_offset, f.entry.packed_size);
    // Without a progress callback only the end is waited for.
    for (uint64_t told = 0;;) {
        const bool finished = workers_->wait_for(f, options_.progress ? told : kUntilTheEnd);
        const uint64_t done = f.done();
        if (done > told) {
            told = done;
            if (options_.progress && !options_.progress(done, f.entry.original_size)) {
                workers_->cancel();
                while (!workers_->wait_for(f, kUntilTheEnd)) {
                }
                f.attempt = {L"cancelled", false, true};
                return;
            }
        }
        if (finished) return;
    }
}

void ArchiveWalk::report_first() {
    Slot& slot = slots_.front();
    reporting_ = true;
    try {
        for (const auto& [kind, line] : slot.lines) say(kind, line);
        if (slot.entry) {
            FileEntry& f = *slot.entry;
            if (f.on_worker) {
                await(f);
                if (!f.placed.empty()) in_flight_.remove(f.placed);
            }
            finish(f);
        }
    } catch (...) {
        reporting_ = false;
        throw;
    }
    reporting_ = false;
    slots_.pop_front();
    if (cancelled_) abandon_waiting();
}

void ArchiveWalk::report_ready() {
    while (!slots_.empty() && !cancelled_) {
        const Slot& first = slots_.front();
        const bool ready = !first.entry || !first.entry->on_worker || workers_->finished(*first.entry);
        if (!ready && slots_.size() < most_waiting_) return;
        report_first();
    }
}

void ArchiveWalk::settle() {
    while (!slots_.empty() && !cancelled_) report_first();
    slot_open_ = false;
}

void ArchiveWalk::abandon_waiting() {
    if (workers_) workers_->cancel();
    for (Slot& slot : slots_) {
        if (!slot.entry || !slot.entry->on_worker) continue;
        try {
            while (!workers_->wait_for(*slot.entry, kUntilTheEnd)) {
            }
        } catch (...) {
            // What an unreported entry's decoding threw is as unreported as the entry.
        }
    }
    slots_.clear();
    slot_open_ = false;
    in_flight_ = PathsInFlight();
}

RunResult ArchiveWalk::run() {
    FirstHeader first = find_first_header(in_);
    if (in_.failed()) {
        report_.error(L"the archive cannot be read");
        return RunResult::not_an_archive;
    }
    if (first.start == ArchiveStart::broken_first_header) {
        report_.error(L"broken first header: " + widen_ascii(first.header.problem));
        return RunResult::broken_archive;
    }
    if (first.start == ArchiveStart::not_an_archive) {
        report_.error(L"not an LZH archive");
        return RunResult::not_an_archive;
    }
    if (options_.mode == Mode::list) report_.info(kListingHeading);
    if (first.start == ArchiveStart::empty_archive) return RunResult::ok;

    // A broken header is reported after every entry before it, unless one of
    // those was cancelled: the walk then ends there, as it would have on its own.
    HeaderResult current = std::move(first.header);
    int entries = 0;
    while (current.status == HeaderStatus::entry && !cancelled_) {
        ++entries;
        const EntryHeader& entry = current.entry;
        const uint64_t next = entry.data_offset + entry.packed_size;
        if (!packed_data_fits(in_, entry)) {
            settle();
            if (cancelled_) break;
            report_.error(L"the archive ends inside " + escape_for_display(entry.path) + L", whose header claims " +
                          std::to_wstring(entry.packed_size) + L" packed bytes");
            return RunResult::broken_archive;
        }
        handle(entry);
        report_ready();
        if (cancelled_) break;
        if (!in_.seek(next)) {
            settle();
            if (cancelled_) break;
            report_.error(L"the archive cannot be read after " + escape_for_display(entry.path));
            return RunResult::broken_archive;
        }
        current = read_header(in_);
    }
    if (workers_) workers_->close();  // the headers are read: no entry comes after
    settle();
    if (current.status == HeaderStatus::corrupt && !cancelled_) {
        report_.error(L"broken header after " + std::to_wstring(entries) + L" entries: " +
                      widen_ascii(current.problem));
        return RunResult::broken_archive;
    }
    return report_.errors() ? RunResult::entries_failed : RunResult::ok;
}

}  // namespace

RunResult run_archive(ReadableFile& archive, FileTree* destination, const ExtractOptions& options, Report& report) {
    return ArchiveWalk(archive, destination, options, report).run();
}

}  // namespace lzh
