// The workers run every job handed to them before close() and none after it:
// a refused job is the caller's to do, and the jobs already queued still end.
// A wait for one job ends when that job ends, whatever ended before it.
#include "archiver/core/decode_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <limits>
#include <memory>
#include <thread>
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

// Holds its worker until let go, so that a wait for it surely sleeps first.
class GatedJob : public DecodeJob {
public:
    std::promise<void> go;
    std::atomic<bool> started{false};

protected:
    void run(BufferedReader&) override {
        started.store(true);
        go.get_future().wait();
        advance(1);
    }
};

// As many jobs as threads, each held until all have begun: they end only if a
// worker was made for every one, though the run was closed at once. They are let
// go in order while the walk waits for the last, which must wake it.
TEST(DecodeWorkersTest, EveryThreadStartsForAsManyJobsAndTheLastEndWakesItsWait) {
    uint8_t byte = 0;
    MemoryFile archive(&byte, 1);
    for (unsigned threads : {2u, 3u, 4u, 8u}) {
        std::vector<std::unique_ptr<GatedJob>> jobs;
        for (unsigned i = 0; i < threads; ++i) jobs.push_back(std::make_unique<GatedJob>());
        DecodeWorkers workers(archive, threads);
        for (auto& job : jobs) ASSERT_TRUE(workers.submit(*job));
        workers.close();
        std::thread release([&] {
            for (auto& job : jobs)
                while (!job->started.load()) std::this_thread::yield();
            for (auto& job : jobs) {
                job->go.set_value();
                while (!workers.finished(*job)) std::this_thread::yield();
            }
        });
        EXPECT_TRUE(workers.wait_for(*jobs.back(), std::numeric_limits<uint64_t>::max())) << threads;
        for (auto& job : jobs) EXPECT_EQ(job->done(), 1u) << threads;
        release.join();
    }
}

}  // namespace
}  // namespace lzh
