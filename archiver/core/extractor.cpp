#include "archiver/core/extractor.h"

#include "archiver/core/buffered_reader.h"
#include "base/rules/case_fold.h"
#include "archiver/core/display_name.h"
#include "archiver/core/first_header.h"
#include "archiver/core/header.h"
#include "archiver/core/macbinary.h"
#include "archiver/core/path_key.h"
#include "archiver/core/pattern.h"
#include "archiver/core/safe_name.h"
#include "archiver/core/write_behind.h"
#include "archiver/core/written_names.h"
#include "archiver/decoders/crc16.h"
#include "archiver/decoders/decoder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unordered_set>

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
    bool write(const uint8_t* src, size_t n) override {
        if (n > expected_ - done_) return overrun_ = true, false;
        crc_ = crc16(crc_, src, n);
        done_ += n;
        if (file_ && (!file_->write(src, n) || (done_ == expected_ && !file_->finish())))
            return write_failed_ = true, false;
        if (options_.progress && !options_.progress(done_, expected_)) return cancelled_ = true, false;
        return true;
    }

    uint16_t crc() const { return crc_; }
    uint64_t done() const { return done_; }
    bool write_failed() const { return write_failed_; }
    bool cancelled() const { return cancelled_; }
    bool overrun() const { return overrun_; }

private:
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

const wchar_t kListingHeading[] = L"        size       packed method CRC  date       time     name";

class ArchiveWalk {
public:
    ArchiveWalk(ReadableFile& archive, FileTree* destination, const ExtractOptions& options, Report& report)
            : in_(archive), destination_(destination), names_(destination), options_(options), report_(report) {}
    RunResult run();

private:
    void handle(const EntryHeader& entry);
    // One decoding of an entry's data: no failure, or why, and whether the data
    // (rather than the disk, the archive file or the user) was at fault.
    struct Attempt {
        std::wstring failure;
        bool data_at_fault = false;
    };
    void extract_data(const EntryHeader& entry, const MethodInfo& method, const SafePath& safe,
                      const std::wstring& shown);
    void make_folder(const SafePath& safe, const std::wstring& shown);
    void check_folder_data(const EntryHeader& entry, const std::wstring& shown);
    std::unique_ptr<OutputFile> create_output(const PathComponents& path, const std::wstring& shown);
    Attempt decode_once(const EntryHeader& entry, const MethodInfo& method, OutputFile* file);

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
        report_.warning(L"name already taken, kept apart: " + shown + L" -> " + shown_path(placed));
    }
    static std::wstring shown_path(const PathComponents& path) {
        SafePath joined;
        joined.components = path;
        return escape_for_display(joined.joined());
    }

    BufferedReader in_;
    std::unordered_set<uint64_t> links_;  // the PathKey of each link entry's path
    FileTree* destination_;
    WrittenNames names_;  // what this extraction has made, so that no entry lands on it
    WriterPool writers_;  // the threads that write files while their entries decode
    const ExtractOptions& options_;
    Report& report_;
    bool cancelled_ = false;
};

void ArchiveWalk::handle(const EntryHeader& entry) {
    const SafePath safe = make_safe_path(entry.path);
    const std::wstring shown = escape_for_display(safe.refused() ? entry.path : safe.joined());
    if (!selected_by(options_.patterns, safe.joined())) return;

    if (options_.mode == Mode::list) {
        report_.info(listing_line(entry, escape_for_display(entry.path)));
        if (!entry.comment.empty()) report_.info(comment_line(entry));
        return;
    }
    if (entry.name_cut) {
        report_.error(L"refused, the name is longer than any disk allows (" + std::to_wstring(kMaxPathCharacters) +
                      L" characters): " + shown);
        return;
    }
    if (entry.is_symlink()) {
        // A link whose name holds no "|target" leads nowhere: no tool could
        // make it, so nothing can lie behind it, and the walk goes on.
        const size_t bar = entry.path.find(L'|');
        if (bar == std::wstring::npos || bar + 1 == entry.path.size()) {
            report_.warning(L"symbolic link without a target, skipped: " + escape_for_display(entry.path));
            return;
        }
        // Remembered so that no later entry is written where the link would
        // have led ("etc" -> "/etc", then "etc/passwd").
        const std::wstring link_name = entry.path.substr(0, bar);
        const SafePath link = make_safe_path(link_name);
        if (!link.refused()) links_.insert(key_of(link.components).value());
        report_.warning(L"symbolic link not created: " + escape_for_display(entry.path));
        return;
    }
    if (safe.refused()) {
        // A folder entry without a name (LHa for UNIX writes some) names the
        // destination itself: nothing to do. A file without one is refused.
        if (!entry.is_directory()) report_.error(L"refused, " + safe.refusal + L": " + shown);
        return;
    }
    if (const size_t depth = link_on_the_way(safe.components)) {
        SafePath link_path;
        link_path.components.assign(safe.components.begin(), safe.components.begin() + static_cast<ptrdiff_t>(depth));
        report_.error(L"refused, it lies behind the symbolic link " + escape_for_display(link_path.joined()) + L": " +
                      shown);
        return;
    }
    if (safe.changed) report_.warning(L"name made safe: " + escape_for_display(entry.path) + L" -> " + shown);

    if (entry.is_directory()) {
        if (options_.mode == Mode::extract) make_folder(safe, shown);
        check_folder_data(entry, shown);
        return;
    }
    const MethodInfo* method = find_method(entry.method);
    if (!method || !method->decode) {
        report_.error(L"unsupported method " + escape_for_display(widen_ascii(entry.method)) + L", skipped: " + shown);
        return;
    }
    extract_data(entry, *method, safe, shown);
}

// LH/2 for OS/2 keeps a folder's extended attributes as the folder entry's
// data. They are written nowhere, but they are the archive's data as much as any
// file's: every mode but listing checks them, so that t finds the damage x meets.
void ArchiveWalk::check_folder_data(const EntryHeader& entry, const std::wstring& shown) {
    if (entry.packed_size == 0 && entry.original_size == 0) return;
    const MethodInfo* method = find_method(entry.method);
    if (!method || !method->decode) {
        report_.warning(L"data of folder " + shown + L" not checked, unsupported method " +
                        escape_for_display(widen_ascii(entry.method)));
        return;
    }
    if (options_.entry_started) options_.entry_started(shown, entry.data_offset, entry.packed_size);
    const Attempt attempt = decode_once(entry, *method, nullptr);
    if (!attempt.failure.empty()) report_.error(attempt.failure + L" in the data of folder " + shown);
}

void ArchiveWalk::make_folder(const SafePath& safe, const std::wstring& shown) {
    const PathComponents placed = names_.place_folder(safe.components);
    std::wstring error;
    if (!destination_->make_folder(placed, error)) {
        report_.error(L"cannot make folder " + shown + L": " + error);
        return;
    }
    names_.made_folder(placed);
    if (placed != safe.components) report_kept_apart(shown, placed);
}

std::unique_ptr<OutputFile> ArchiveWalk::create_output(const PathComponents& path, const std::wstring& shown) {
    std::wstring error;
    std::unique_ptr<OutputFile> file = destination_->create_file(path, error);
    if (!file) report_.error(L"cannot create " + shown + L": " + error);
    return file;
}

ArchiveWalk::Attempt ArchiveWalk::decode_once(const EntryHeader& entry, const MethodInfo& method, OutputFile* file) {
    if (!in_.seek(entry.data_offset)) return {L"the archive cannot be read", false};
    EntryInput input(in_, entry.packed_size);
    CheckedOutput output(file, entry.original_size, options_);
    const DecodeStatus status = method.decode({input, entry.packed_size, entry.original_size, output});
    if (output.cancelled()) {
        cancelled_ = true;
        return {L"cancelled", false};
    }
    if (output.write_failed()) return {L"write failed (disk full?)", false};
    if (in_.failed()) return {L"the archive cannot be read", false};
    if (status == DecodeStatus::truncated) return {L"data cut short", true};
    if (status != DecodeStatus::ok || output.overrun() || output.done() != entry.original_size)
        return {L"corrupt data", true};
    if (entry.has_crc && output.crc() != entry.crc) return {L"CRC error", true};
    return {};
}

void ArchiveWalk::extract_data(const EntryHeader& entry, const MethodInfo& method, const SafePath& safe,
                               const std::wstring& shown) {
    const bool writing = options_.mode != Mode::test;
    const PathComponents flat = {safe.components.back()};
    const PathComponents& wanted = options_.mode == Mode::extract_flat ? flat : safe.components;
    const PathComponents placed = writing ? names_.place_file(wanted) : PathComponents{};

    const MethodInfo* current = &method;
    std::unique_ptr<OutputFile> file;
    Attempt attempt;
    for (int retry = 0;; ++retry) {
        file.reset();  // an earlier attempt's partial file goes first
        if (writing && !(file = create_output(placed, shown))) return;
        file = writers_.write_behind(strip_macbinary(std::move(file), entry), entry.original_size);  // null stays null
        if (options_.entry_started) options_.entry_started(shown, entry.data_offset, entry.packed_size);
        attempt = decode_once(entry, *current, file.get());
        if (attempt.failure.empty() || !attempt.data_at_fault || !options_.retry_method) break;
        const MethodInfo* next = options_.retry_method(entry, *current, retry);
        if (!next || !next->decode) break;
        report_.warning(attempt.failure + L" with " + widen_ascii(std::string(current->id)) + L", trying " +
                        widen_ascii(std::string(next->id)) + L": " + shown);
        current = next;
    }
    if (!attempt.failure.empty()) {
        report_.error(attempt.failure + L": " + shown);  // `file`, not committed, removes itself
        return;
    }
    if (!entry.has_crc) report_.warning(L"no CRC in the header, data not checked: " + shown);
    if (!writing) {
        report_.info(L"ok        " + shown);
        return;
    }
    std::wstring error;
    if (!file->commit(entry.modified, error)) {
        report_.error(L"cannot put " + shown + L" in place: " + error);
        return;
    }
    names_.wrote_file(placed);
    if (placed != wanted) {
        report_kept_apart(shown, placed);
        report_.info(L"extracted " + shown_path(placed));
    } else {
        report_.info(L"extracted " + shown);
    }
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

    HeaderResult current = std::move(first.header);
    int entries = 0;
    while (current.status == HeaderStatus::entry && !cancelled_) {
        ++entries;
        const EntryHeader& entry = current.entry;
        const uint64_t next = entry.data_offset + entry.packed_size;
        if (!packed_data_fits(in_, entry)) {
            report_.error(L"the archive ends inside " + escape_for_display(entry.path) + L", whose header claims " +
                          std::to_wstring(entry.packed_size) + L" packed bytes");
            return RunResult::broken_archive;
        }
        handle(entry);
        if (!in_.seek(next)) {
            report_.error(L"the archive cannot be read after " + escape_for_display(entry.path));
            return RunResult::broken_archive;
        }
        current = read_header(in_);
    }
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
