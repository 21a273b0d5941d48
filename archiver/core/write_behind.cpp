#include "archiver/core/write_behind.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace lzh {
namespace {

// One chunk is enough to overlap: the decoder's own window is the other
// buffer. The writer owns `chunk_` while `pending_` is not zero; the decoder's
// thread fills it only while it is zero.
class WriteBehindFile : public OutputFile {
public:
    // Takes `file` only once the writer thread runs; when none can be started,
    // `file` is left to the caller and std::system_error thrown.
    explicit WriteBehindFile(std::unique_ptr<OutputFile>& file) : chunk_(new uint8_t[kWriteBehindChunk]) {
        file_ = std::move(file);
        try {
            writer_ = std::thread([this] { write_chunks(); });
        } catch (const std::system_error&) {
            file = std::move(file_);
            throw;
        }
    }
    ~WriteBehindFile() override { stop_writer(); }  // a chunk not yet written is dropped

    bool write(const uint8_t* data, size_t size) override {
        while (size > 0) {
            if (!wait_until_written()) return false;
            const size_t take = std::min(size, kWriteBehindChunk - filled_);
            std::memcpy(chunk_.get() + filled_, data, take);
            filled_ += take;
            data += take;
            size -= take;
            if (filled_ >= kWriteBehindHandOver) hand_over();
        }
        return true;
    }
    bool finish() override {
        if (!wait_until_written()) return false;
        if (filled_ > 0) hand_over();
        return wait_until_written();
    }
    bool commit(const Timestamp& modified, std::wstring& error) override {
        if (!finish()) {
            error = L"write failed (disk full?)";
            return false;
        }
        stop_writer();
        return file_->commit(modified, error);
    }

private:
    // False when a write has failed.
    bool wait_until_written() {
        std::unique_lock<std::mutex> lock(mutex_);
        written_.wait(lock, [this] { return pending_ == 0; });
        return !failed_;
    }
    // Gives the filled part of the chunk to the writer, which is idle.
    void hand_over() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_ = filled_;
        }
        filled_ = 0;
        handed_.notify_one();
    }

    // The writer thread: one chunk at a time until stopped or a write fails.
    void write_chunks() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            handed_.wait(lock, [this] { return pending_ != 0 || stopping_; });
            if (stopping_) return;
            const size_t size = pending_;
            lock.unlock();
            const bool ok = file_->write(chunk_.get(), size);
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
    std::unique_ptr<uint8_t[]> chunk_;
    size_t filled_ = 0;  // the decoder's side: bytes of chunk_ filled while pending_ is zero
    std::mutex mutex_;
    std::condition_variable handed_;   // pending_ became non-zero, or stopping_ true
    std::condition_variable written_;  // pending_ became zero
    size_t pending_ = 0;               // bytes of chunk_ the writer is to write
    bool failed_ = false;
    bool stopping_ = false;
    std::thread writer_;  // started last, once everything above is ready
};

}  // namespace

std::unique_ptr<OutputFile> write_behind(std::unique_ptr<OutputFile> file, uint64_t size) {
    if (!file || size <= SlidingWindow::kFlushSize) return file;
    try {
        return std::make_unique<WriteBehindFile>(file);
    } catch (const std::system_error&) {
        return file;
    }
}

}  // namespace lzh
