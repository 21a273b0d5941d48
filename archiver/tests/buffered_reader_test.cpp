// The archive reader's two ways of reading less than a buffer: a look at one
// byte far off that leaves the buffer as it was, and a short first read after a
// seek out of the buffer, as a walk between headers wants.
#include "archiver/core/buffered_reader.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace lzh {
namespace {

// Bytes 0, 1, 2, ... (mod 251), noting the size of every read asked for; or a
// file whose every read fails.
class CountedFile : public ReadableFile {
public:
    explicit CountedFile(size_t size, bool failing = false) : bytes_(size), failing_(failing) {
        for (size_t i = 0; i < size; ++i) bytes_[i] = static_cast<uint8_t>(i % 251);
    }
    long long read_at(uint64_t offset, uint8_t* dst, size_t n) override {
        asked.push_back(n);
        if (failing_) return -1;
        return MemoryFile(bytes_.data(), bytes_.size()).read_at(offset, dst, n);
    }
    size_t preferred_read_size() const override { return 1024; }
    std::vector<size_t> asked;

private:
    std::vector<uint8_t> bytes_;
    bool failing_;
};

uint8_t byte_at(uint64_t offset) { return static_cast<uint8_t>(offset % 251); }

TEST(BufferedReaderTest, HasByteAtTellsTheEndWithoutDisturbingTheBuffer) {
    struct Case {
        size_t file_size;
        uint64_t offset;
        bool has;
        size_t reads;  // of the file, for the look
    };
    const Case kCases[] = {
        {5000, 4999, true, 1},               // the last byte, far from the buffer
        {5000, 5000, false, 1},              // one past it
        {5000, 10, true, 0},                 // inside the buffer
        {5000, uint64_t{1} << 63, false, 0},  // past any file's offsets
        {0, 0, false, 1},                    // an empty file
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.offset);
        CountedFile file(c.file_size);
        BufferedReader in(file);
        uint8_t first[8] = {};
        const size_t got = in.read(first, sizeof first);
        const size_t reads = file.asked.size();
        EXPECT_EQ(in.has_byte_at(c.offset), c.has);
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(in.position(), got);
        EXPECT_EQ(file.asked.size(), reads + c.reads);
        // The rest of the buffer is read as it was, with no read of the file.
        if (c.file_size > 0) {
            uint8_t next[8] = {};
            ASSERT_EQ(in.read(next, sizeof next), sizeof next);
            for (size_t i = 0; i < sizeof next; ++i) EXPECT_EQ(next[i], byte_at(sizeof first + i));
            EXPECT_EQ(file.asked.size(), reads + c.reads);
        }
    }
}

TEST(BufferedReaderTest, HasByteAtRemembersAFailedRead) {
    CountedFile file(5000, true);
    BufferedReader in(file);
    EXPECT_FALSE(in.has_byte_at(100));
    EXPECT_TRUE(in.failed());
}

TEST(BufferedReaderTest, AFirstReadAfterASeekOutIsShortTheNextOnesFull) {
    CountedFile file(100000);
    BufferedReader in(file);
    in.limit_reads_after_seek(64);
    std::vector<uint8_t> got(3000);
    // From the start: no seek yet, a full buffer.
    ASSERT_EQ(in.read(got.data(), 10), 10u);
    ASSERT_EQ(file.asked, std::vector<size_t>({1024}));
    // A seek inside the buffer reads nothing and stays full.
    ASSERT_TRUE(in.seek(500));
    ASSERT_EQ(in.read(got.data(), 600), 600u);
    EXPECT_EQ(file.asked, std::vector<size_t>({1024, 1024}));
    // Out of it: 64 bytes, then full buffers again, the bytes in their order.
    file.asked.clear();
    ASSERT_TRUE(in.seek(50000));
    ASSERT_EQ(in.read(got.data(), got.size()), got.size());
    EXPECT_EQ(file.asked, std::vector<size_t>({64, 1024, 1024, 1024}));
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], byte_at(50000 + i)) << i;
    // Every seek out arms it again; a limit of 0 reads full buffers.
    file.asked.clear();
    ASSERT_TRUE(in.seek(7));
    ASSERT_EQ(in.read(got.data(), 100), 100u);
    in.limit_reads_after_seek(0);
    ASSERT_TRUE(in.seek(90000));
    ASSERT_EQ(in.read(got.data(), 100), 100u);
    EXPECT_EQ(file.asked, std::vector<size_t>({64, 1024, 1024}));
    EXPECT_EQ(got[0], byte_at(90000));
}

}  // namespace
}  // namespace lzh
