// Entries decoded side by side on several threads give exactly what one thread
// gives: the same result, the same report line for line, the same files and
// nothing else on disk, in x, e and t, over archives that try every way one
// entry's outcome reaches another's (names kept apart, a failed entry's name
// free again, links, refused names, broken data, a broken end), and through a
// cancel, a throwing progress watcher and a full disk. Each run reads a real
// archive file on disk; a threaded run is checked to have read it from several
// threads, so that none of these compares one thread with itself.
#include "test_support.h"

#include "archiver/core/extractor.h"
#include "archiver/core/method_fallback.h"
#include "archiver/core/progress.h"
#include "archiver/core/text.h"
#include "archiver/decoders/crc16.h"
#include "archiver/tools/lk7_encoder.h"
#include "archiver/tools/lzh_writer.h"
#include "archiver/tools/pm2_encoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace lzh::test {
namespace {

using Files = std::map<std::string, std::string>;
using tools::EntryToWrite;

// Bytes of a small alphabet from `seed`: packed to about two thirds, so that an
// entry of 64 KiB has packed bytes enough to be worth a worker.
std::vector<uint8_t> content(uint32_t seed, size_t size) {
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>("abcdefghijklmnopqrstuvwxyz .,\n0123456789ABCDEFGHIJ"[(x >> 16) % 50]);
    }
    return bytes;
}

EntryToWrite packed_entry(const std::string& method, const std::string& name, const std::vector<uint8_t>& data) {
    EntryToWrite e;
    e.method = method;
    e.name = name;
    e.original_size = data.size();
    e.crc = crc16(0, data.data(), data.size());
    e.level = 2;
    if (method == "-pm2-")
        e.packed = tools::encode_pm2(data);
    else if (method == "-lk7-")
        e.packed = tools::encode_lk7(data);
    else
        e.packed = data;
    return e;
}

// An entry big enough for a worker, of one of three methods by its seed.
EntryToWrite big(const std::string& name, uint32_t seed, size_t size = 64 * 1024) {
    static const char* const kMethods[] = {"-lh0-", "-pm2-", "-lk7-"};
    return packed_entry(kMethods[seed % 3], name, content(seed, size));
}

EntryToWrite small(const std::string& name, const std::string& text) { return tools::stored_entry(name, text, 1); }

EntryToWrite folder(const std::string& name) {
    EntryToWrite e;
    e.method = "-lhd-";
    e.name = name;
    e.level = 2;
    return e;
}

EntryToWrite with_bad_crc(EntryToWrite e) {
    e.crc ^= 0x5A5A;
    return e;
}

EntryToWrite with_broken_data(EntryToWrite e) {
    for (size_t i = 16; i < e.packed.size(); i += 97) e.packed[i] ^= 0xFF;
    return e;
}

// -lk7- data under the name LHARK gives it, which the fallback retries.
EntryToWrite mislabelled(const std::string& name, uint32_t seed) {
    EntryToWrite e = packed_entry("-lk7-", name, content(seed, 64 * 1024));
    e.method = "-lh7-";
    return e;
}

std::vector<uint8_t> archive_of(const std::vector<EntryToWrite>& entries) { return tools::lzh_archive(entries); }

std::vector<uint8_t> many_entries() {
    std::vector<EntryToWrite> entries;
    for (uint32_t i = 0; i < 40; ++i) {
        const std::string name =
            (i % 4 ? "dir" + std::to_string(i % 3) + "/" : std::string()) + "file" + std::to_string(i) + ".bin";
        entries.push_back(i % 5 == 4 ? small(name, "small " + std::to_string(i) + "\n")
                                     : big(name, i, (32 + 8 * (i % 7)) * 1024));
    }
    return archive_of(entries);
}

std::vector<uint8_t> same_names() {
    return archive_of({big("same.txt", 1), big("SAME.TXT", 2), big("same (2).txt", 3), small("same.txt", "4\n"),
                       big("docs", 4), big("docs/a.txt", 5), big("notes/c.txt", 6), big("notes", 7), folder("notes/"),
                       big("Readme.txt", 8), big("README.TXT.", 9), big("other/x.bin", 10)});
}

// A failed entry takes no name: the next one of its name gets it.
std::vector<uint8_t> failing_middle() {
    EntryToWrite unknown = big("unknown.bin", 13);
    unknown.method = "-lzz-";
    return archive_of({big("first.bin", 11), with_bad_crc(big("x.txt", 12)), big("x.txt", 14), unknown,
                       with_broken_data(big("broken.bin", 16)), big("broken.bin", 17), big("after.bin", 18),
                       mislabelled("lharks.bin", 19), big("last.bin", 20)});
}

std::vector<uint8_t> hostile_names() {
    EntryToWrite link = folder("lnk|/etc");
    return archive_of({big("../../evil.bin", 21), big("a/./b/../c.bin", 22), link, big("lnk/passwd", 23),
                       big("LNK/shadow", 24), big(std::string("bad\x01name.bin"), 25), big("con.txt", 26),
                       big("LONGFI~1.BIN", 27), big("longfilename.bin", 28), big(".unlha-0000000000000000.part", 29),
                       big("q?<>.bin", 30), big("end.bin", 31)});
}

// Entries, then a header whose checksum is wrong.
std::vector<uint8_t> broken_end() {
    std::vector<uint8_t> bytes = archive_of({big("one.bin", 32), big("two.bin", 33), big("three.bin", 34)});
    bytes.pop_back();  // the end mark
    std::vector<uint8_t> bad = tools::lzh_entry(small("bad.txt", "bad\n"));
    bad[1] ^= 0x55;
    bytes.insert(bytes.end(), bad.begin(), bad.end());
    bytes.push_back(0);
    return bytes;
}

// Entries, then one whose packed bytes run past the end of the file.
std::vector<uint8_t> cut_short() {
    std::vector<uint8_t> bytes = archive_of({big("one.bin", 35), big("two.bin", 36), big("three.bin", 37)});
    bytes.resize(bytes.size() - 5000);
    return bytes;
}

// Files in the destination before the run: one an entry replaces, a folder
// where an entry wants a file, and a file where an entry wants a folder.
void old_files(const fs::path& dest) {
    fs::create_directories(dest / "taken.bin");
    std::ofstream(dest / "same.txt") << "old\n";
    std::ofstream(dest / "afile") << "old file\n";
}

std::vector<uint8_t> over_old_files() {
    return archive_of({big("same.txt", 41), big("taken.bin", 42), big("afile/inside.bin", 43), big("same.txt", 44),
                       big("taken (2).bin", 45)});
}

struct ArchiveCase {
    const char* archive;
    std::vector<uint8_t> (*make)();
    void (*prepare)(const fs::path& dest) = nullptr;
};

const ArchiveCase kArchives[] = {
    {"many_entries", many_entries},
    {"same_names", same_names},
    {"failing_middle", failing_middle},
    {"hostile_names", hostile_names},
    {"broken_end", broken_end},
    {"cut_short", cut_short},
    {"over_old_files", over_old_files, old_files},
};

void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.archive; }

// The archive as the platform reads it, noting every thread that reads it.
class ReadersCounted : public ReadableFile {
public:
    explicit ReadersCounted(std::unique_ptr<ReadableFile> file) : file_(std::move(file)) {}
    long long read_at(uint64_t offset, uint8_t* dst, size_t n) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            readers_.insert(std::this_thread::get_id());
        }
        return file_->read_at(offset, dst, n);
    }
    size_t readers() {
        std::lock_guard<std::mutex> lock(mutex_);
        return readers_.size();
    }

private:
    std::unique_ptr<ReadableFile> file_;
    std::mutex mutex_;
    std::set<std::thread::id> readers_;
};

struct Outcome {
    RunResult result = RunResult::ok;
    std::wstring report;
    Files files;  // below the destination, temporary files and all
    size_t readers = 0;
    std::vector<std::wstring> started;  // the entries as entry_started named them
};

void expect_same(const Outcome& one, const Outcome& many) {
    EXPECT_EQ(one.result, many.result);
    EXPECT_EQ(to_utf8(one.report), to_utf8(many.report));
    EXPECT_EQ(one.files, many.files);
    EXPECT_EQ(one.started, many.started);
}

// One run over the archive file at `archive`, extracting into `dest` (filled
// by `prepare` first).
Outcome run_file(const fs::path& archive, const fs::path& dest, Mode mode, unsigned threads,
                 void (*prepare)(const fs::path&) = nullptr,
                 uint64_t least_packed = ExtractOptions().least_packed_for_threads) {
    fs::create_directories(dest);
    if (prepare) prepare(dest);
    std::wstring error;
    ReadersCounted file(native_file_system().open_archive(from_utf8(archive.string()), error));
    std::unique_ptr<FileTree> tree = native_file_system().open_destination(from_utf8(dest.string()), error);
    Outcome outcome;
    ExtractOptions options;
    options.mode = mode;
    options.threads = threads;
    options.least_packed_for_threads = least_packed;
    options.retry_method = fallback_method;
    options.entry_started = [&outcome](const std::wstring& name, uint64_t, uint64_t) {
        outcome.started.push_back(name);
    };
    KeptReport report;
    outcome.result = run_archive(file, mode == Mode::test ? nullptr : tree.get(), options, report);
    outcome.report = report.text();
    outcome.files = files_below(dest);
    outcome.readers = file.readers();
    return outcome;
}

// One run over `bytes`, written to a file in `folder`, extracting into
// folder/dest.
Outcome run_on(const std::vector<uint8_t>& bytes, const fs::path& folder, Mode mode, unsigned threads,
               void (*prepare)(const fs::path&) = nullptr) {
    const fs::path archive = folder / "archive.lzh";
    std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return run_file(archive, folder / "dest", mode, threads, prepare);
}

class ParallelArchiveTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ParallelArchiveTest, SeveralThreadsGiveWhatOneGives) {
    const ArchiveCase& c = GetParam();
    const std::vector<uint8_t> bytes = c.make();
    for (const Mode mode : {Mode::extract, Mode::extract_flat, Mode::test}) {
        SCOPED_TRACE(mode == Mode::extract ? "x" : mode == Mode::extract_flat ? "e" : "t");
        TempDir one_folder;
        const Outcome one = run_on(bytes, one_folder.path(), mode, 1, c.prepare);
        EXPECT_EQ(one.readers, 1u);
        for (const unsigned threads : {2u, 4u, 8u}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            TempDir folder;
            const Outcome many = run_on(bytes, folder.path(), mode, threads, c.prepare);
            expect_same(one, many);
            EXPECT_GT(many.readers, 1u) << "no worker read the archive";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParallelArchiveTest, ::testing::ValuesIn(kArchives), kArchiveRowName);

// The failing entries above fail as they should, so that the comparison is
// not one of two runs that both went wrong.
TEST(ParallelArchiveTest, TheFailingMiddleFailsWhereItShould) {
    TempDir folder;
    const Outcome x = run_on(failing_middle(), folder.path(), Mode::extract, 4);
    EXPECT_EQ(x.result, RunResult::entries_failed);
    const std::string report = to_utf8(x.report);
    EXPECT_NE(report.find("error: CRC error: x.txt\nextracted x.txt\n"), std::string::npos) << report;
    EXPECT_NE(report.find("error: unsupported method -lzz-, skipped: unknown.bin\n"), std::string::npos) << report;
    EXPECT_NE(report.find("error: corrupt data: broken.bin\nextracted broken.bin\n"), std::string::npos) << report;
    EXPECT_NE(report.find("trying -lk7-: lharks.bin\nextracted lharks.bin\n"), std::string::npos) << report;
    const std::vector<uint8_t> x_txt = content(14, 64 * 1024);
    EXPECT_EQ(x.files.at("x.txt"), std::string(x_txt.begin(), x_txt.end()));
    EXPECT_EQ(x.files.size(), 6u);
}

// Every archive the other tests hold (other tools', the hand-made hostile
// ones, the rare methods' and the quirks') with workers for entries of any
// size: the same outcome on four threads as on one.
TEST(ParallelArchiveTest, EveryFixtureGivesOnSeveralThreadsWhatItGivesOnOne) {
    size_t archives = 0, with_workers = 0;
    for (const fs::path& folder :
         {fixture(""), fixture("handmade"), fs::path(LZH_RARE_FIXTURES_DIR), fs::path(LZH_QUIRK_FIXTURES_DIR)}) {
        for (const auto& item : fs::directory_iterator(folder)) {
            if (!item.is_regular_file()) continue;
            ++archives;
            for (const Mode mode : {Mode::extract, Mode::test}) {
                SCOPED_TRACE(item.path().string() + (mode == Mode::test ? " (t)" : " (x)"));
                TempDir one_folder, many_folder;
                const Outcome one = run_file(item.path(), one_folder.path(), mode, 1);
                const Outcome many = run_file(item.path(), many_folder.path(), mode, 4, nullptr, 0);
                expect_same(one, many);
                with_workers += many.readers > 1;
            }
        }
    }
    EXPECT_GT(archives, 60u);
    EXPECT_GT(with_workers, 60u) << "archives of two entries or more, tested and extracted";
}

// An archive of a few kilobytes, or of one big entry, starts no thread.
TEST(ParallelArchiveTest, SmallArchivesAndLoneEntriesStayOnTheCallingThread) {
    std::vector<EntryToWrite> few;
    for (int i = 0; i < 10; ++i) few.push_back(small("readme" + std::to_string(i) + ".txt", std::string(2000, 'r')));
    const std::vector<uint8_t> archives[] = {archive_of(few), archive_of({big("lone.bin", 1, 512 * 1024)}),
                                             archive_of({small("readme.txt", "read me\n"), big("lone.bin", 2)})};
    for (const auto& bytes : archives) {
        TempDir folder;
        const Outcome x = run_on(bytes, folder.path(), Mode::extract, 8);
        EXPECT_EQ(x.result, RunResult::ok) << to_utf8(x.report);
        EXPECT_EQ(x.readers, 1u);
    }
}

// The share of the archive done, as the progress window computes it, from the
// callbacks of one run.
struct ProgressSeen {
    uint64_t archive_size = 0;
    uint64_t offset = 0, packed = 0;
    std::vector<unsigned> shares;
    void start(uint64_t data_offset, uint64_t packed_size) {
        offset = data_offset;
        packed = packed_size;
    }
    void advance(uint64_t done, uint64_t total) {
        shares.push_back(permille_done(archive_size, offset, packed, done, total));
    }
};

// A cancel from the progress callback at the k-th entry ends the run there:
// what came before is extracted and reported, that entry is reported
// cancelled, and nothing of any later one is on disk or in the report, just as
// on one thread; the progress only ever moves forward.
TEST(ParallelCancelTest, ACancelEndsTheRunAtTheEntryBeingReported) {
    const std::vector<uint8_t> bytes = many_entries();
    for (const int cancel_at : {1, 7, 20}) {
        SCOPED_TRACE("cancelled at entry " + std::to_string(cancel_at));
        Outcome outcomes[2];
        for (const unsigned threads : {1u, 4u}) {
            TempDir folder;
            int started = 0;
            ProgressSeen seen;
            seen.archive_size = bytes.size();
            const fs::path archive = folder.path() / "archive.lzh", dest = folder.path() / "dest";
            std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            std::wstring error;
            ReadersCounted file(native_file_system().open_archive(from_utf8(archive.string()), error));
            std::unique_ptr<FileTree> tree = native_file_system().open_destination(from_utf8(dest.string()), error);
            ExtractOptions options;
            options.threads = threads;
            const std::thread::id caller = std::this_thread::get_id();
            options.entry_started = [&](const std::wstring&, uint64_t offset, uint64_t packed) {
                ++started;
                seen.start(offset, packed);
            };
            options.progress = [&](uint64_t done, uint64_t total) {
                EXPECT_EQ(std::this_thread::get_id(), caller) << "a callback off the calling thread";
                seen.advance(done, total);
                return started < cancel_at;
            };
            KeptReport report;
            Outcome& o = outcomes[threads == 1 ? 0 : 1];
            o.result = run_archive(file, tree.get(), options, report);
            o.report = report.text();
            o.files = files_below(dest);
            o.readers = file.readers();
            EXPECT_TRUE(std::is_sorted(seen.shares.begin(), seen.shares.end()));
            EXPECT_EQ(started, cancel_at);
        }
        expect_same(outcomes[0], outcomes[1]);
        EXPECT_GT(outcomes[1].readers, 1u);
        EXPECT_EQ(outcomes[1].result, RunResult::entries_failed);
        EXPECT_NE(outcomes[1].report.find(L"error: cancelled: "), std::wstring::npos) << to_utf8(outcomes[1].report);
    }
}

// A watcher that throws stops the run at once: the exception comes out of the
// run, every worker has stopped, and only the entries before are on disk.
TEST(ParallelCancelTest, AThrowingWatcherLeavesOnlyTheEntriesBefore) {
    const std::vector<uint8_t> bytes = many_entries();
    Files files[2];
    for (const unsigned threads : {1u, 4u}) {
        TempDir folder;
        const fs::path archive = folder.path() / "archive.lzh", dest = folder.path() / "dest";
        std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::wstring error;
        std::unique_ptr<ReadableFile> file = native_file_system().open_archive(from_utf8(archive.string()), error);
        std::unique_ptr<FileTree> tree = native_file_system().open_destination(from_utf8(dest.string()), error);
        ExtractOptions options;
        options.threads = threads;
        int started = 0;
        options.entry_started = [&started](const std::wstring&, uint64_t, uint64_t) { ++started; };
        options.progress = [&started](uint64_t, uint64_t) -> bool {
            if (started == 9) throw std::runtime_error("the watcher failed");
            return true;
        };
        KeptReport report;
        EXPECT_THROW(run_archive(*file, tree.get(), options, report), std::runtime_error);
        files[threads == 1 ? 0 : 1] = files_below(dest);
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(files[1].size(), 8u);
}

// A file-size limit stands in for a full disk: entries larger than it fail
// with a failed write and leave nothing, the others are extracted, on one
// thread and on several alike.
TEST(ParallelWriteFailureTest, AFullDiskFailsTheSameEntries) {
    const std::vector<uint8_t> bytes = many_entries();
    Files files[2];
    std::string reports[2];
    for (const unsigned threads : {1u, 4u}) {
        TempDir folder;
        const fs::path report_file = folder.path() / "report.txt", dest_copy = folder.path() / "kept";
        end_kept_threads();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{60 * 1024, 60 * 1024};
            const fs::path sub = folder.path() / "run";
            fs::create_directories(sub);
            std::ofstream(sub / "archive.lzh", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            setrlimit(RLIMIT_FSIZE, &limit);
            std::wstring error;
            ReadersCounted file(native_file_system().open_archive(from_utf8((sub / "archive.lzh").string()), error));
            std::unique_ptr<FileTree> tree =
                native_file_system().open_destination(from_utf8((sub / "dest").string()), error);
            ExtractOptions options;
            options.threads = threads;
            KeptReport report;
            const RunResult result = run_archive(file, tree.get(), options, report);
            std::ofstream(report_file) << to_utf8(report.text());
            const bool used_workers = threads == 1 ? file.readers() == 1 : file.readers() > 1;
            _exit(result == RunResult::entries_failed && used_workers ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        files[threads == 1 ? 0 : 1] = files_below(folder.path() / "run/dest");
        reports[threads == 1 ? 0 : 1] = read_file(report_file);
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_NE(reports[1].find("write failed (disk full?)"), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("extracted "), std::string::npos) << reports[1];
}

}  // namespace
}  // namespace lzh::test
