#include "archiver/core/decode_workers.h"

#include "archiver/core/kept_threads.h"

#include <limits>
#include <thread>

namespace lzh {

bool DecodeJob::advance(uint64_t done) {
    done_.store(done);
    // The watched flag is read after the count is stored, and the walk sets it
    // before it reads the count: one of the two sees the other, so no wake-up
    // the walk needs is lost.
    if (done - told_ >= DecodeWorkers::kTellEvery) {
        told_ = done;
        if (watched_.load()) workers_->tell_waiter();
    }
    return !workers_->cancelled_.load();
}

DecodeWorkers::DecodeWorkers(ReadableFile& archive, unsigned threads)
        : archive_(archive), limit_(threads ? threads : 1) {}

DecodeWorkers::~DecodeWorkers() {
    cancel();
    close();
    {
        MonitorLock lock(monitor_);
        monitor_.wait_until([this] { return making_ == 0 && running_ == 0; });
    }
    // Every worker has left its loop; the last of them may still be inside
    // the unlock of its end, which must not find its lock gone: that lock is
    // the workers' as much as this run's, and goes with the last of them.
    MonitorLock lock(ended_->monitor);
    ended_->monitor.wait_until([this] { return ended_->threads == 0; });
}

void DecodeWorkers::close() {
    MonitorLock lock(monitor_);
    stopping_ = true;
    monitor_.notify_all();
}

bool DecodeWorkers::submit(DecodeJob& job) {
    job.workers_ = this;
    MonitorLock lock(monitor_);
    if (stopping_) return false;
    queue_.push_back(&job);
    monitor_.notify_all();
    if (!start_worker_if_wanted() && running_ == 0) {
        queue_.pop_back();  // no worker to take it, nor any to come: the caller's to do
        return false;
    }
    return true;
}

bool DecodeWorkers::start_worker_if_wanted() {
    if (stopping_ || taken_ == limit_ || idle_ + starting_ >= queue_.size()) return true;
    ++taken_;
    ++starting_;
    ++making_;
    ++running_;
    {
        MonitorLock ended(ended_->monitor);
        ++ended_->threads;
    }
    // Started without the lock: under Wine a new thread takes half a
    // millisecond to make, and the workers there go on taking jobs meanwhile.
    monitor_.unlock();
    const bool started = run_on_kept_thread([this, ended = ended_] {
        work();
        MonitorLock lock(ended->monitor);  // this run may end at once: `this` is not touched again
        --ended->threads;
        ended->monitor.notify_all();
    });
    monitor_.lock();
    if (!started) {
        --starting_;
        --running_;
        MonitorLock ended(ended_->monitor);
        --ended_->threads;
    }
    --making_;
    monitor_.notify_all();
    return started;
}

void DecodeWorkers::work() {
    take_jobs();
    MonitorLock lock(monitor_);
    --running_;
    monitor_.notify_all();
}

void DecodeWorkers::take_jobs() {
    BufferedReader in(archive_);
    monitor_.lock();
    // A new worker first starts the next one the queue wants, so that the
    // workers of a run start side by side rather than one after another.
    start_worker_if_wanted();
    --starting_;
    for (;;) {
        ++idle_;
        monitor_.wait_until([this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (queue_.empty()) break;  // stopping, and nothing left
        DecodeJob& job = *queue_.front();
        queue_.pop_front();
        monitor_.unlock();
        std::exception_ptr thrown;
        try {
            job.run(in);
        } catch (...) {
            thrown = std::current_exception();
        }
        monitor_.lock();
        job.thrown_ = thrown;
        job.finished_ = true;
        // Only the walk waits for ends, and for one job at a time: the others'
        // ends would wake it (and take a core from a worker) for nothing.
        if (awaited_ == &job) monitor_.notify_all();
    }
    monitor_.unlock();
}

void DecodeWorkers::tell_waiter() {
    // Taken and left at once, so that the walk is either not yet asleep (and
    // will see the count) or asleep and woken.
    MonitorLock lock(monitor_);
    monitor_.notify_all();
}

bool DecodeWorkers::wait_for(DecodeJob& job, uint64_t seen) {
    MonitorLock lock(monitor_);
    // A wait for the end alone wants no word of progress.
    job.watched_.store(seen != std::numeric_limits<uint64_t>::max());
    awaited_ = &job;
    monitor_.wait_until([&job, seen] { return job.finished_ || job.done_.load() > seen; });
    awaited_ = nullptr;
    if (!job.finished_) return false;
    if (job.thrown_) {
        std::exception_ptr thrown = job.thrown_;
        job.thrown_ = nullptr;
        std::rethrow_exception(thrown);
    }
    return true;
}

bool DecodeWorkers::finished(DecodeJob& job) {
    MonitorLock lock(monitor_);
    return job.finished_;
}

void DecodeWorkers::cancel() {
    cancelled_.store(true);
    MonitorLock lock(monitor_);
    for (DecodeJob* job : queue_) job->finished_ = true;
    queue_.clear();
    monitor_.notify_all();
}

unsigned machine_threads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n ? n : 1;
}

}  // namespace lzh
