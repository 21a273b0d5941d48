// Files written behind by a pool's writer threads: every byte, written or lent,
// lands in order on the real disk, from one thread or several at once, a buffer
// lent is let go when promised, a failed write stops the writer's caller within
// a chunk and commits nothing, and a file dropped uncommitted leaves the folder
// as it was.
#include "archiver/core/write_behind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lzh {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> noise(size_t size) {
    std::mt19937 random(12345);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

std::string contents_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder of the real disk, removed at the end.
class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("kapelu-write-behind-" + std::to_string(std::random_device()()))) {
        fs::create_directories(path_);
        std::wstring error;
        tree_ = native_file_system().open_destination(path_.wstring(), error);
        EXPECT_TRUE(tree_) << fs::path(error).string();
    }
    ~Folder() {
        tree_.reset();
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    FileTree& tree() { return *tree_; }
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path path_;
    std::unique_ptr<FileTree> tree_;
};

std::unique_ptr<OutputFile> behind_on_disk(WriterPool& pool, Folder& folder, const std::wstring& name, uint64_t size) {
    std::wstring error;
    std::unique_ptr<OutputFile> file = folder.tree().create_file({name}, error);
    EXPECT_TRUE(file) << fs::path(error).string();
    return pool.write_behind(std::move(file), size);
}

// Writes `bytes` through a file written behind, in writes (or lends, which
// `bytes` outlives) of the given sizes, and commits it.
void write_in_pieces(OutputFile& file, const std::vector<uint8_t>& bytes, const std::vector<size_t>& writes,
                     bool lend = false) {
    size_t at = 0;
    for (const size_t n : writes) {
        ASSERT_TRUE(lend ? file.lend(bytes.data() + at, n) : file.write(bytes.data() + at, n));
        at += n;
    }
    std::wstring error;
    ASSERT_TRUE(file.commit(Timestamp{}, error));
}

struct WritePattern {
    const char* name;
    std::vector<size_t> writes;  // the sizes of the decoder's writes, in turn
};

class WriteBehindPatterns : public ::testing::TestWithParam<WritePattern> {};

// The writes a decoder's window makes (a flush and one match, then a short end),
// stored data's 16 KiB pieces, single bytes around the hand-over point, and one
// write larger than the chunk.
const WritePattern kPatterns[] = {
    {"window_flushes", {kWriteBehindChunk - 4000, kWriteBehindChunk - 3900, kWriteBehindChunk - 4096, 777}},
    {"stored_pieces", std::vector<size_t>(50, 16384)},
    {"single_bytes_at_the_hand_over",
     [] {
         std::vector<size_t> sizes = {kWriteBehindHandOver - 3};
         sizes.insert(sizes.end(), 6, 1);
         sizes.push_back(SlidingWindow::kFlushSize);
         return sizes;
     }()},
    {"one_write_of_three_chunks", {3 * kWriteBehindChunk + 5}},
};

// With the size told exactly, the last write goes out on the caller's thread;
// with a larger one, every byte goes through the writer thread. Bytes lent
// instead of written land the same.
TEST_P(WriteBehindPatterns, EveryByteLandsInOrderOverTheOldFile) {
    size_t total = 0;
    for (const size_t n : GetParam().writes) total += n;
    const std::vector<uint8_t> bytes = noise(total);
    for (const bool lend : {false, true}) {
        for (const uint64_t told : {uint64_t{total}, uint64_t{total} + 1}) {
            SCOPED_TRACE(std::string(lend ? "lent, " : "written, ") +
                         (told == total ? "size told exactly" : "size told larger"));
            Folder folder;
            std::ofstream(folder.path() / "data.bin") << "the old data.bin";
            WriterPool pool;
            std::unique_ptr<OutputFile> file = behind_on_disk(pool, folder, L"data.bin", told);
            ASSERT_TRUE(file);
            EXPECT_NE(file->room_for_lent_bytes(SlidingWindow::kFlushSize), nullptr);
            write_in_pieces(*file, bytes, GetParam().writes, lend);
            file.reset();
            EXPECT_EQ(contents_of(folder.path() / "data.bin"), std::string(bytes.begin(), bytes.end()));
            EXPECT_EQ(folder.names(), std::vector<std::string>{"data.bin"});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteBehindPatterns, ::testing::ValuesIn(kPatterns),
                         [](const auto& row) { return std::string(row.param.name); });

// A decoder that hands over at once, one that comes back soon after the
// writer's last write, and one so slow that the writer has long gone to sleep
// all get it to write, and every byte lands. (A writer left asleep would hang
// this test.)
TEST(WriteBehind, BytesHandedOverAtAnyPaceLand) {
    const std::chrono::microseconds pauses[] = {std::chrono::microseconds(0), std::chrono::microseconds(150),
                                                std::chrono::milliseconds(20)};
    const size_t piece = SlidingWindow::kFlushSize;
    const std::vector<uint8_t> bytes = noise(2 * std::size(pauses) * piece + 99);
    for (const bool lend : {false, true}) {
        SCOPED_TRACE(lend ? "lent" : "written");
        Folder folder;
        WriterPool pool;
        std::unique_ptr<OutputFile> file = behind_on_disk(pool, folder, L"slow.bin", bytes.size());
        ASSERT_TRUE(file);
        ASSERT_NE(file->room_for_lent_bytes(piece), nullptr);
        size_t at = 0;
        for (const auto pause : pauses) {
            for (int i = 0; i < 2; ++i, at += piece) {
                std::this_thread::sleep_for(pause);
                ASSERT_TRUE(lend ? file->lend(bytes.data() + at, piece) : file->write(bytes.data() + at, piece));
            }
        }
        ASSERT_TRUE(file->write(bytes.data() + at, bytes.size() - at));
        std::wstring error;
        ASSERT_TRUE(file->commit(Timestamp{}, error));
        file.reset();
        EXPECT_EQ(contents_of(folder.path() / "slow.bin"), std::string(bytes.begin(), bytes.end()));
    }
}

// Bytes in memory that stop fitting after `room`, as a full disk does.
class FillingFile : public OutputFile {
public:
    FillingFile(std::string& kept, size_t room, bool& committed) : kept_(kept), room_(room), committed_(committed) {}
    bool write(const uint8_t* data, size_t size) override {
        if (kept_.size() + size > room_) return false;
        kept_.append(reinterpret_cast<const char*>(data), size);
        return true;
    }
    bool commit(const Timestamp&, std::wstring&) override { return committed_ = true; }

private:
    std::string& kept_;
    size_t room_;
    bool& committed_;
};

TEST(WriteBehind, FinishWaitsUntilEveryByteIsInTheFile) {
    const std::vector<uint8_t> bytes = noise(2 * kWriteBehindChunk + 100);  // a short tail stays in the chunk
    std::string kept;
    bool committed = false;
    WriterPool pool;
    std::unique_ptr<OutputFile> file =
        pool.write_behind(std::make_unique<FillingFile>(kept, bytes.size(), committed), bytes.size());
    ASSERT_TRUE(file->write(bytes.data(), bytes.size()));
    ASSERT_TRUE(file->finish());
    EXPECT_EQ(kept, std::string(bytes.begin(), bytes.end()));
    std::wstring error;
    EXPECT_TRUE(file->commit(Timestamp{}, error));
    EXPECT_TRUE(committed);
}

// The failure shows at the latest one chunk after the write that failed, every
// later call fails too, and nothing is committed; lent bytes alike.
TEST(WriteBehind, AFailedWriteStopsTheCallerAndCommitsNothing) {
    for (const bool lend : {false, true}) {
        SCOPED_TRACE(lend ? "lent" : "written");
        const auto pass = [lend](OutputFile& file, const std::vector<uint8_t>& bytes, size_t size) {
            return lend ? file.lend(bytes.data(), size) : file.write(bytes.data(), size);
        };
        const size_t room = 3 * SlidingWindow::kFlushSize;
        const std::vector<uint8_t> flush = noise(SlidingWindow::kFlushSize);
        std::string kept;
        bool committed = false;
        WriterPool pool;
        std::unique_ptr<OutputFile> file =
            pool.write_behind(std::make_unique<FillingFile>(kept, room, committed), 10 * room);
        size_t accepted = 0;
        while (accepted < 10 * room && pass(*file, flush, flush.size())) accepted += flush.size();
        EXPECT_GE(accepted, room);
        EXPECT_LE(accepted, room + 2 * (lend ? flush.size() : kWriteBehindChunk));
        EXPECT_FALSE(pass(*file, flush, 1));
        EXPECT_FALSE(file->finish());
        std::wstring error;
        EXPECT_FALSE(file->commit(Timestamp{}, error));
        EXPECT_EQ(error, L"write failed (disk full?)");
        EXPECT_FALSE(committed);
        EXPECT_LE(kept.size(), room);

        // The writer, back in the pool, serves the next file whole.
        file.reset();
        std::string next;
        file = pool.write_behind(std::make_unique<FillingFile>(next, room, committed), room);
        ASSERT_TRUE(pass(*file, flush, flush.size()));
        EXPECT_TRUE(file->commit(Timestamp{}, error));
        EXPECT_EQ(next, std::string(flush.begin(), flush.end()));
    }
}

// Two buffers lent in turn, as a decoder's window lends its flushes: once a
// lend returns, the buffer lent before it is read no more, so it is filled
// anew at once (here with the next flush's bytes, after a blot that would
// show in the file if the writer still read it), and reclaim() lets go of all.
TEST(WriteBehind, ABufferLentIsLetGoWhenTheNextLendReturns) {
    const size_t flush = SlidingWindow::kFlushSize;
    const std::vector<uint8_t> bytes = noise(9 * flush + 321);
    std::string kept;
    bool committed = false;
    WriterPool pool;
    // Told one byte more, so that even the last lend goes through the writer.
    std::unique_ptr<OutputFile> file =
        pool.write_behind(std::make_unique<FillingFile>(kept, bytes.size(), committed), bytes.size() + 1);
    std::vector<uint8_t> buffers[2] = {std::vector<uint8_t>(flush), std::vector<uint8_t>(flush)};
    for (size_t at = 0, turn = 0; at < bytes.size(); at += flush, ++turn) {
        std::vector<uint8_t>& buffer = buffers[turn % 2];
        const size_t n = std::min(flush, bytes.size() - at);
        std::fill(buffer.begin(), buffer.end(), uint8_t{0xEE});
        std::copy(bytes.begin() + static_cast<ptrdiff_t>(at), bytes.begin() + static_cast<ptrdiff_t>(at + n),
                  buffer.begin());
        ASSERT_TRUE(file->lend(buffer.data(), n));
    }
    file->reclaim();
    std::fill(buffers[0].begin(), buffers[0].end(), uint8_t{0xEE});
    std::fill(buffers[1].begin(), buffers[1].end(), uint8_t{0xEE});
    ASSERT_TRUE(file->finish());
    EXPECT_TRUE(kept == std::string(bytes.begin(), bytes.end()));
    std::wstring error;
    EXPECT_TRUE(file->commit(Timestamp{}, error));
    EXPECT_TRUE(committed);
}

// A window's room, all of it writable, serves the writer's next file too when
// the file it served was small, so that an archive of many files makes it once;
// a larger request gets a larger room.
TEST(WriteBehind, ASmallFileLeavesItsRoomToTheNextFile) {
    const size_t size = 2 * SlidingWindow::kFlushSize + 4096;
    std::string kept;
    bool committed = false;
    WriterPool pool;
    uint8_t* first_room = nullptr;
    for (const size_t asked : {size, size, 2 * size}) {
        std::unique_ptr<OutputFile> file =
            pool.write_behind(std::make_unique<FillingFile>(kept, SIZE_MAX, committed), kRoomKeptBelow - 1);
        uint8_t* const room = file->room_for_lent_bytes(asked);
        ASSERT_NE(room, nullptr);
        std::fill(room, room + asked, uint8_t{0x5A});
        ASSERT_TRUE(file->lend(room, asked));
        file->end_lending();
        if (asked == size) {
            if (!first_room) first_room = room;
            EXPECT_EQ(room, first_room);
        }
    }
    EXPECT_EQ(kept, std::string(size + size + 2 * size, '\x5A'));
}

// The last write, made on the caller's thread, fails the file as well.
TEST(WriteBehind, AFailedLastWriteCommitsNothing) {
    const std::vector<uint8_t> bytes = noise(3 * SlidingWindow::kFlushSize);
    std::string kept;
    bool committed = false;
    WriterPool pool;
    std::unique_ptr<OutputFile> file =
        pool.write_behind(std::make_unique<FillingFile>(kept, bytes.size() - 1, committed), bytes.size());
    EXPECT_TRUE(file->write(bytes.data(), 2 * SlidingWindow::kFlushSize));
    EXPECT_FALSE(file->write(bytes.data() + 2 * SlidingWindow::kFlushSize, SlidingWindow::kFlushSize));
    EXPECT_FALSE(file->finish());
    std::wstring error;
    EXPECT_FALSE(file->commit(Timestamp{}, error));
    EXPECT_EQ(error, L"write failed (disk full?)");
    EXPECT_FALSE(committed);
}

// A write that throws (out of memory, say) throws on the decoder's thread at its
// next call, as it would have without the writer, which stays usable.
TEST(WriteBehind, WhatAWriteThrowsReachesTheCaller) {
    class ThrowingFile : public OutputFile {
    public:
        bool write(const uint8_t*, size_t) override { throw std::runtime_error("no memory for the name"); }
        bool commit(const Timestamp&, std::wstring&) override { return true; }
    };
    const std::vector<uint8_t> flush = noise(SlidingWindow::kFlushSize);
    // A first write that fills one half of the writer's chunk is handed over without
    // waiting; the next, of a whole chunk, needs that half back, so it meets the
    // failure however late the writer runs.
    const std::vector<uint8_t> half = noise(kWriteBehindChunk / 2), whole = noise(kWriteBehindChunk);
    WriterPool pool;
    std::unique_ptr<OutputFile> file = pool.write_behind(std::make_unique<ThrowingFile>(), 4 * flush.size());
    EXPECT_TRUE(file->write(half.data(), half.size()));
    EXPECT_THROW(file->write(whole.data(), whole.size()), std::runtime_error);
    EXPECT_FALSE(file->finish());
    file.reset();
    // And a lent write's, at the next lend.
    file = pool.write_behind(std::make_unique<ThrowingFile>(), 4 * flush.size());
    EXPECT_TRUE(file->lend(flush.data(), flush.size()));
    EXPECT_THROW(file->lend(flush.data(), flush.size()), std::runtime_error);
    file->reclaim();
    EXPECT_FALSE(file->finish());
    file.reset();

    std::string kept;
    bool committed = false;
    file = pool.write_behind(std::make_unique<FillingFile>(kept, 4 * flush.size(), committed), 4 * flush.size());
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(file->write(flush.data(), flush.size()));
    std::wstring error;
    EXPECT_TRUE(file->commit(Timestamp{}, error));
    EXPECT_EQ(kept.size(), 4 * flush.size());
}

// Files written one after another reuse the pool's writer, and files written
// from several threads at once each get one of their own.
TEST(WriteBehind, FilesInTurnAndAtOnceLandWhole) {
    Folder folder;
    WriterPool pool;
    const std::vector<uint8_t> bytes = noise(3 * kWriteBehindChunk);
    const std::vector<size_t> flushes(3, kWriteBehindChunk);
    for (const wchar_t* name : {L"first.bin", L"second.bin"}) {
        std::unique_ptr<OutputFile> file = behind_on_disk(pool, folder, name, bytes.size());
        ASSERT_TRUE(file);
        write_in_pieces(*file, bytes, flushes);
    }
    std::vector<std::thread> threads;
    const std::wstring names[] = {L"a.bin", L"b.bin", L"c.bin", L"d.bin"};
    for (const std::wstring& name : names) {
        std::unique_ptr<OutputFile> file = behind_on_disk(pool, folder, name, bytes.size());
        ASSERT_TRUE(file);
        threads.emplace_back([&bytes, &flushes, file = std::move(file)] { write_in_pieces(*file, bytes, flushes); });
    }
    for (std::thread& thread : threads) thread.join();
    const std::string expected(bytes.begin(), bytes.end());
    for (const char* name : {"first.bin", "second.bin", "a.bin", "b.bin", "c.bin", "d.bin"})
        EXPECT_EQ(contents_of(folder.path() / name), expected) << name;
    EXPECT_EQ(folder.names().size(), 6u);
}

// A cancel or bad data drops the file half-written: the writer stops, the new
// file goes, and the old file of the name stays as it was.
TEST(WriteBehind, AFileDroppedUncommittedLeavesTheFolderAsItWas) {
    for (const bool old_file : {false, true}) {
        SCOPED_TRACE(old_file ? "over an old file" : "into an empty folder");
        Folder folder;
        if (old_file) std::ofstream(folder.path() / "data.bin") << "the old data.bin";
        const std::vector<uint8_t> bytes = noise(4 * kWriteBehindChunk);
        WriterPool pool;
        std::unique_ptr<OutputFile> file = behind_on_disk(pool, folder, L"data.bin", 2 * bytes.size());
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write(bytes.data(), bytes.size()));
        file.reset();
        if (old_file) {
            EXPECT_EQ(folder.names(), std::vector<std::string>{"data.bin"});
            EXPECT_EQ(contents_of(folder.path() / "data.bin"), "the old data.bin");
        } else {
            EXPECT_TRUE(folder.names().empty());
        }
    }
}

// A file that one flush of its window fills has nothing to overlap: it is
// written directly, with no thread; a byte more and it is written behind.
TEST(WriteBehind, AFileOfOneFlushIsWrittenDirectly) {
    const uint64_t one_flush = SlidingWindow::kSmallFlushSize;
    for (const uint64_t size : {one_flush, one_flush + 1}) {
        std::string kept;
        bool committed = false;
        auto file = std::make_unique<FillingFile>(kept, 1, committed);
        OutputFile* const itself = file.get();
        WriterPool pool;
        EXPECT_EQ(pool.write_behind(std::move(file), size).get() == itself, size == one_flush) << size;
    }
    WriterPool pool;
    EXPECT_EQ(pool.write_behind(nullptr, 10 * kWriteBehindChunk), nullptr);
}

}  // namespace
}  // namespace lzh
