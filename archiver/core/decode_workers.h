// Threads that decode an archive's entries side by side. Each entry has its own
// packed bytes, window and CRC, so entries decode independently; what depends
// on their order (the names, the report, the progress shown) stays with the
// thread that walks the archive, which hands each entry's decoding here as a
// job and collects the jobs in archive order.
//
// Each worker reads the archive through a buffer of its own (positioned reads,
// readable_file.h) and runs one job at a time, so memory is the threads times
// one decoder and one buffer. Workers run on threads kept between runs
// (kept_threads.h) and start as jobs come, one more only when the queued jobs
// outnumber the workers free or starting, up to the limit: a run of two
// entries starts no more than two. A new worker starts the next one
// wanted before its first job, so that the threads of a run are made side by
// side, not all by the walk (under Wine each takes half a millisecond). Jobs
// never call the walk's progress callbacks: a job counts its output, and the
// walking thread, which owns the progress window, reads the count while it
// waits. A cancel stops every job at its next piece of output; jobs not begun
// are never run.
#pragma once

#include "archiver/core/buffered_reader.h"
#include "archiver/core/monitor.h"
#include "archiver/core/readable_file.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>

namespace lzh {

class DecodeWorkers;

// One entry's decoding, run on a worker.
class DecodeJob {
public:
    virtual ~DecodeJob() = default;

    // The output so far, as the job last counted it.
    uint64_t done() const { return done_.load(); }

protected:
    // The decoding itself, reading the archive through `in`.
    virtual void run(BufferedReader& in) = 0;
    // From run(), as output is produced: counts it, and says whether to go on
    // (false once the run is cancelled).
    bool advance(uint64_t done);

private:
    friend class DecodeWorkers;

    DecodeWorkers* workers_ = nullptr;
    std::atomic<uint64_t> done_{0};
    std::atomic<bool> watched_{false};  // the walk waits on this job: tell it of progress
    uint64_t told_ = 0;                 // the output last told of (the worker's own)
    // Under the workers' lock:
    bool finished_ = false;
    std::exception_ptr thrown_;
};

class DecodeWorkers {
public:
    // At most `threads` workers (1 or more) reading `archive`.
    DecodeWorkers(ReadableFile& archive, unsigned threads);
    // Cancels what is still running and waits for every worker.
    ~DecodeWorkers();
    DecodeWorkers(const DecodeWorkers&) = delete;
    DecodeWorkers& operator=(const DecodeWorkers&) = delete;

    // Queues `job`, which must outlive its end (wait_for). False when no worker
    // could be started to run it (the system refused a thread), or after
    // close(): the caller then does the job's work itself.
    bool submit(DecodeJob& job);
    // Waits until `job` has finished or its output has passed `seen` (never,
    // for the largest value), and says whether it has finished. A job's
    // exception is thrown here, once finished.
    bool wait_for(DecodeJob& job, uint64_t seen);
    // Whether `job` has finished, without waiting.
    bool finished(DecodeJob& job);
    // Stops every job at its next output; those not begun never run, and
    // count as finished.
    void cancel();
    // No more jobs come: each worker ends once the queue is empty, while the
    // walk still reports, so that the end waits for no worker's wake-up.
    void close();

private:
    friend class DecodeJob;
    // A worker's whole run on its thread; take_jobs() is its part with the buffer.
    void work();
    void take_jobs();
    // With the lock held, which it lets go while it makes a thread: starts one
    // more worker when the queued jobs outnumber the workers free or starting.
    // False when the system refused the thread it wanted.
    bool start_worker_if_wanted();
    void tell_waiter();

    // Output between two wake-ups of the walk for its watched job.
    static constexpr uint64_t kTellEvery = 64 * 1024;

    ReadableFile& archive_;
    const unsigned limit_;
    std::atomic<bool> cancelled_{false};
    // Workers wait on it for jobs, the walk for progress and ends. The platform's
    // own lock: under Wine, the C++ library's costs a server round trip a wake.
    Monitor monitor_;
    std::deque<DecodeJob*> queue_;
    unsigned idle_ = 0;
    unsigned starting_ = 0;  // workers made or being made, not yet waiting for jobs
    unsigned making_ = 0;    // threads being started, outside the lock
    unsigned taken_ = 0;     // workers asked for, started or not
    unsigned running_ = 0;   // workers started (or being started) that have not left work()
    // What a worker's thread touches after work(): kept alive by the threads
    // as long as by this run.
    struct Ended {
        Monitor monitor;
        unsigned threads = 0;  // threads given a worker that have not yet counted themselves out
    };
    std::shared_ptr<Ended> ended_ = std::make_shared<Ended>();
    bool stopping_ = false;  // closed: workers end at an empty queue
    DecodeJob* awaited_ = nullptr;  // the job the walk waits on, if it waits
};

// How many threads "as many as the machine has cores" means: at least 1.
unsigned machine_threads();

}  // namespace lzh
