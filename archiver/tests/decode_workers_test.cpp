// The workers run every job handed to them before close() and none after it:
// a refused job is the caller's to do, and the jobs already queued still end.
#include "archiver/core/decode_workers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace lzh {
namespace {

// Reads the archive's byte at its own offset, as an entry's decoding reads its data.
class ByteJob : public DecodeJob {
public:
    explicit ByteJob(uint64_t offset) : offset_(offset) {}
    int runs = 0;
    uint8_t byte = 0;

protected:
    void run(BufferedReader& in) override {
        ++runs;
        ASSERT_TRUE(in.seek(offset_));
        ASSERT_EQ(in.read(&byte, 1), 1u);
        advance(1);
    }

private:
    uint64_t offset_;
};

TEST(DecodeWorkersTest, JobsBeforeACloseAllRunAndNoneAfterIt) {
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    MemoryFile archive(bytes.data(), bytes.size());
    std::vector<std::unique_ptr<ByteJob>> jobs;
    for (uint64_t i = 0; i < 40; ++i) jobs.push_back(std::make_unique<ByteJob>(i * 100));
    ByteJob late(5);
    {
        DecodeWorkers workers(archive, 4);
        for (auto& job : jobs) ASSERT_TRUE(workers.submit(*job));
        workers.close();
        EXPECT_FALSE(workers.submit(late));
        for (auto& job : jobs) EXPECT_TRUE(workers.wait_for(*job, std::numeric_limits<uint64_t>::max()));
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i]->runs, 1) << i;
        EXPECT_EQ(jobs[i]->byte, static_cast<uint8_t>(i * 100 * 7)) << i;
        EXPECT_EQ(jobs[i]->done(), 1u) << i;
    }
    EXPECT_EQ(late.runs, 0);
}

}  // namespace
}  // namespace lzh
