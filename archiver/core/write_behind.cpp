#include "archiver/core/write_behind.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace lzh {
namespace {

// The decoder's thread owns `filling_`; the writer owns `writing_` while
// `pending_` is not zero, and the two are swapped only when it is zero, under
// the lock.
class WriteBehindFile : public OutputFile {
public:
    // Takes `file` only once the writer thread runs; when none can be started,
    // `file` is left to the caller and std::system_error thrown.
    explicit WriteBehindFile(std::unique_ptr<OutputFile>& file)
            : filling_(new uint8_t[kWriteBehindChunk]), writing_(new uint8_t[kWriteBehindChunk]) {
        file_ = std::move(file);
        try {
            writer_ = std::thread([this] { write_chunks(); });
        } catch (const std::system_error&) {
            file = std::move(file_);
            throw;
        }
    }
    ~WriteBehindFile() override { stop_writer(); }  // the chunk not yet written is dropped

    bool write(const uint8_t* data, size_t size) override {
        while (size > 0) {
            const size_t take = std::min(size, kWriteBehindChunk - filled_);
            std::memcpy(filling_.get() + filled_, data, take);
            filled_ += take;
            data += take;
            size -= take;
            if (filled_ == kWriteBehindChunk && !hand_over()) return false;
        }
        return true;
    }
    bool finish() override { return hand_over() && wait_until_written(); }
    bool commit(const Timestamp& modified, std::wstring& error) override {
        if (!finish()) {
            error = L"write failed (disk full?)";
            return false;
        }
        stop_writer();
        return file_->commit(modified, error);
    }

private:
    // Gives the filled chunk to the writer once it has written the one before.
    // False when some write has failed.
    bool hand_over() {
        std::unique_lock<std::mutex> lock(mutex_);
        written_.wait(lock, [this] { return pending_ == 0; });
        if (failed_) return false;
        if (filled_ == 0) return true;
        std::swap(filling_, writing_);
        pending_ = filled_;
        filled_ = 0;
        lock.unlock();
        handed_.notify_one();
        return true;
    }
    bool wait_until_written() {
        std::unique_lock<std::mutex> lock(mutex_);
        written_.wait(lock, [this] { return pending_ == 0; });
        return !failed_;
    }

    // The writer thread: one chunk at a time until stopped or a write fails.
    void write_chunks() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            handed_.wait(lock, [this] { return pending_ != 0 || stopping_; });
            if (stopping_) return;
            const uint8_t* chunk = writing_.get();
            const size_t size = pending_;
            lock.unlock();
            const bool ok = file_->write(chunk, size);
            lock.lock();
            pending_ = 0;
            failed_ = !ok;
            written_.notify_one();
            if (!ok) return;
        }
    }
    void stop_writer() {
        if (!writer_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        handed_.notify_one();
        writer_.join();
    }

    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<uint8_t[]> filling_;
    size_t filled_ = 0;
    std::unique_ptr<uint8_t[]> writing_;
    std::mutex mutex_;
    std::condition_variable handed_;   // pending_ became non-zero, or stopping_ true
    std::condition_variable written_;  // pending_ became zero
    size_t pending_ = 0;               // bytes of writing_ the writer is to write
    bool failed_ = false;
    bool stopping_ = false;
    std::thread writer_;  // last: it starts when everything above is ready
};

}  // namespace

std::unique_ptr<OutputFile> write_behind(std::unique_ptr<OutputFile> file, uint64_t size) {
    if (!file || size <= kWriteBehindChunk) return file;
    try {
        return std::make_unique<WriteBehindFile>(file);
    } catch (const std::system_error&) {
        return file;
    }
}

}  // namespace lzh
