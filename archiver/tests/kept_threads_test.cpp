// Kept threads run every task given them, make a new thread only when none is
// idle, take the next task on a thread that has finished one, and end once
// idle for their wait.
#include "archiver/core/kept_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace lzh {
namespace {

using namespace std::chrono_literals;

// Waits (for at most ten seconds) until `condition` holds.
template <typename Condition>
bool eventually(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class KeptThreadsTest : public ::testing::Test {
protected:
    // Each test starts and leaves with no thread kept, whatever ran before.
    void SetUp() override {
        end_every_idle_thread();
        set_kept_threads_idle_end(30s);
    }
    void TearDown() override { end_every_idle_thread(); }
    static void end_every_idle_thread() {
        const auto before = kept_threads_idle_end();
        set_kept_threads_idle_end(1ms);
        EXPECT_TRUE(eventually([] { return kept_threads_alive() == 0; }));
        set_kept_threads_idle_end(before);
    }
};

// Gives `tasks` tasks at once, each held until all have begun (so each must
// have a thread of its own), then lets them end; the threads that ran them.
std::set<std::thread::id> run_held_tasks(unsigned tasks) {
    std::mutex m;
    std::set<std::thread::id> ids;
    std::atomic<unsigned> begun{0}, ended{0};
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    for (unsigned i = 0; i < tasks; ++i)
        EXPECT_TRUE(run_on_kept_thread([&, released] {
            {
                std::lock_guard<std::mutex> lock(m);
                ids.insert(std::this_thread::get_id());
            }
            ++begun;
            released.wait();
            ++ended;
        }));
    EXPECT_TRUE(eventually([&] { return begun.load() == tasks; })) << "a task had no thread";
    go.set_value();
    EXPECT_TRUE(eventually([&] { return ended.load() == tasks; }));
    return ids;
}

TEST_F(KeptThreadsTest, TasksGivenAtOnceRunSideBySide) {
    EXPECT_EQ(run_held_tasks(6).size(), 6u);
    EXPECT_EQ(kept_threads_alive(), 6u);
}

// A run after a run: its tasks go to the threads the first left idle.
TEST_F(KeptThreadsTest, TheNextTasksTakeTheThreadsAlreadyThere) {
    const std::set<std::thread::id> first = run_held_tasks(4);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(kept_threads_alive(), 4u);
    std::this_thread::sleep_for(20ms);  // each back in its wait
    const std::set<std::thread::id> second = run_held_tasks(4);
    EXPECT_EQ(second, first);
    EXPECT_EQ(kept_threads_alive(), 4u) << "no thread was made for the second round";
}

TEST_F(KeptThreadsTest, IdleThreadsEndAfterTheirWait) {
    std::atomic<unsigned> ran{0};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run_on_kept_thread([&] { ++ran; }));
    EXPECT_TRUE(eventually([&] { return ran.load() == 3; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_GE(kept_threads_alive(), 1u) << "idle, within their wait of 30 s";
    set_kept_threads_idle_end(20ms);
    EXPECT_TRUE(eventually([] { return kept_threads_alive() == 0; }));
    EXPECT_EQ(ran.load(), 3u);
}

}  // namespace
}  // namespace lzh
