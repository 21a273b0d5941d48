#include "archiver/core/write_behind.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace lzh {

// One writer thread with two slots that the decoder's thread fills and hands
// over in turn: while the writer writes one, the other can fill, so that even
// small writes (stored data) overlap. A slot is the writer's while its size is
// not zero; the writer takes them in the order they were handed over. A slot
// holds either a half of the writer's chunk, where write() copies the bytes, or
// bytes lent where they lie (a decoder's window, in a room the writer makes for
// it); the chunk is made only for a file that is written by copies.
class WriterPool::Writer {
public:
    ~Writer() {
        if (!thread_.joinable()) return;
        {
            MonitorLock lock(monitor_);
            stopping_ = true;
        }
        monitor_.notify_all();
        thread_.join();
    }
    // False when no thread can be started.
    bool start() {
        try {
            thread_ = std::thread([this] { write_slots(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // The decoder's side, for one file from begin() to end().
    void begin(OutputFile* file) {
        MonitorLock lock(monitor_);
        file_ = file;
        failed_ = false;
    }
    bool write(const uint8_t* data, size_t size) {
        if (!chunk_) chunk_.reset(new uint8_t[kWriteBehindChunk]);
        while (size > 0) {
            if (!wait_until_free(filling_)) return false;
            const size_t take = std::min(size, kHalf - filled_);
            std::memcpy(half(filling_) + filled_, data, take);
            filled_ += take;
            data += take;
            size -= take;
            if (filled_ == kHalf) hand_over(half(filling_), filled_);
        }
        // What a window's flush leaves in a half goes at once, so that the
        // writer is busy while the decoder fills its window again.
        if (filled_ >= kWriteBehindHandOver) hand_over(half(filling_), filled_);
        return true;
    }
    // Hands `data` over as it lies, once the writer holds nothing, so that the
    // bytes lent before are read no more. By then (a window's flush later) the
    // writer is nearly always done, and one hold of the lock does it all.
    bool lend(const uint8_t* data, size_t size) {
        if (filled_ > 0) hand_over(half(filling_), filled_);
        {
            MonitorLock lock(monitor_);
            monitor_.wait_until([this] { return idle(); });
            if (!passed_on()) return false;
            slots_[filling_] = {data, size};
        }
        monitor_.notify_all();
        filling_ ^= 1;
        return true;
    }
    bool finish() {
        if (filled_ > 0) hand_over(half(filling_), filled_);
        return wait_until_idle();
    }
    // The file's last bytes go out on the caller's thread once the writer is
    // idle: the caller would only wait for them, and waking a thread to write
    // them and waking the caller again costs more.
    bool write_last(const uint8_t* data, size_t size) {
        if (!wait_until_idle()) return false;
        const bool ok = (filled_ == 0 || file_->write(half(filling_), filled_)) && file_->write(data, size);
        filled_ = 0;
        if (!ok) {
            MonitorLock lock(monitor_);
            failed_ = true;
        }
        return ok;
    }
    // The room a decoder's window lends from: pages of the system's, kept for
    // the writer's next file, as making and dropping them costs about what
    // decoding a tenth of a megabyte does. After a large file, where that is
    // little, they go at once, so that the process does not keep them through
    // the rest of the extraction.
    uint8_t* room(size_t size) {
        if (size > room_size_) {
            room_.reset();
            room_size_ = 0;
            room_ = allocate_pages(size);
            room_size_ = size;
        }
        return room_.get();
    }
    void end_lending(bool keep_room) noexcept {
        reclaim();
        if (keep_room) return;
        room_.reset();
        room_size_ = 0;
    }
    // Returns once the writer holds nothing handed over; what it threw waits
    // for the next write or finish().
    void reclaim() noexcept {
        MonitorLock lock(monitor_);
        monitor_.wait_until([this] { return idle(); });
    }
    // After this the writer no longer touches the file; what was not handed
    // over is dropped.
    void end() {
        reclaim();
        MonitorLock lock(monitor_);
        file_ = nullptr;
        thrown_ = nullptr;
        filled_ = 0;
        chunk_.reset();  // a file written by lent bytes needs none
    }

private:
    static constexpr size_t kHalf = kWriteBehindChunk / 2;
    uint8_t* half(int which) const { return chunk_.get() + which * kHalf; }

    struct Slot {
        const uint8_t* data = nullptr;
        size_t size = 0;  // not zero while the writer holds it
    };
    bool idle() const { return slots_[0].size == 0 && slots_[1].size == 0; }

    // False when a write has failed; what a write threw is thrown here, on the
    // decoder's thread, as if the write had been made there.
    bool wait_until_free(int which) {
        MonitorLock lock(monitor_);
        monitor_.wait_until([this, which] { return slots_[which].size == 0; });
        return passed_on();
    }
    bool wait_until_idle() {
        MonitorLock lock(monitor_);
        monitor_.wait_until([this] { return idle(); });
        return passed_on();
    }
    bool passed_on() {
        if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
        return !failed_;
    }
    void hand_over(const uint8_t* data, size_t size) {
        {
            MonitorLock lock(monitor_);
            slots_[filling_] = {data, size};
        }
        monitor_.notify_all();
        filling_ ^= 1;
        filled_ = 0;
    }

    // The writer thread: one slot at a time, in turn, until stopped.
    void write_slots() {
        int writing = 0;
        monitor_.lock();
        for (;;) {
            monitor_.wait_until([this, writing] { return slots_[writing].size != 0 || stopping_; });
            if (stopping_) break;
            OutputFile* const file = file_;
            const Slot slot = slots_[writing];
            const bool failed_before = failed_;  // then the file takes no more
            monitor_.unlock();
            bool ok = false;
            std::exception_ptr thrown;
            try {
                ok = failed_before || file->write(slot.data, slot.size);
            } catch (...) {
                thrown = std::current_exception();
            }
            monitor_.lock();
            slots_[writing] = {};
            failed_ = failed_ || !ok;
            if (thrown && !thrown_) thrown_ = thrown;
            monitor_.notify_all();
            writing ^= 1;
        }
        monitor_.unlock();
    }

    Pages room_{nullptr, PagesDeleter{0}};  // the decoder's side, as are the next four
    size_t room_size_ = 0;
    std::unique_ptr<uint8_t[]> chunk_;
    int filling_ = 0;                   // the slot it fills next
    size_t filled_ = 0;                 // and how much of its half is filled
    Monitor monitor_;
    OutputFile* file_ = nullptr;  // the file being written, set while no slot is held
    Slot slots_[2];               // what the writer is to write
    bool failed_ = false;         // a write to file_ has failed (or thrown)
    std::exception_ptr thrown_;   // what it threw, not yet thrown again
    bool stopping_ = false;
    std::thread thread_;  // started last, once everything above is ready
};

// A file lent a writer of the pool until it is destroyed.
class WriteBehindFile : public OutputFile {
public:
    WriteBehindFile(WriterPool& pool, WriterPool::Writer* writer, std::unique_ptr<OutputFile> file, uint64_t size)
            : pool_(pool), writer_(writer), file_(std::move(file)), size_(size), left_(size) {
        writer_->begin(file_.get());
    }
    ~WriteBehindFile() override {
        writer_->end();  // before file_ goes, and removes an uncommitted file
        pool_.give_back(writer_);
    }
    bool write(const uint8_t* data, size_t size) override { return pass_on(data, size, false); }
    uint8_t* room_for_lent_bytes(size_t size) override { return writer_->room(size); }
    void end_lending() noexcept override { writer_->end_lending(size_ < kRoomKeptBelow); }
    bool lend(const uint8_t* data, size_t size) override { return pass_on(data, size, true); }
    void reclaim() noexcept override { writer_->reclaim(); }
    bool finish() override { return writer_->finish(); }
    bool commit(const Timestamp& modified, std::wstring& error) override {
        if (!finish()) {
            error = L"write failed (disk full?)";
            return false;
        }
        return file_->commit(modified, error);
    }

private:
    // The file's last bytes go out on this thread (Writer::write_last).
    bool pass_on(const uint8_t* data, size_t size, bool lent) {
        if (size >= left_) {
            left_ = 0;
            return writer_->write_last(data, size);
        }
        left_ -= size;
        return lent ? writer_->lend(data, size) : writer_->write(data, size);
    }

    WriterPool& pool_;
    WriterPool::Writer* writer_;
    std::unique_ptr<OutputFile> file_;
    uint64_t size_;
    uint64_t left_;  // bytes before the file's last write
};

WriterPool::WriterPool() = default;
WriterPool::~WriterPool() = default;

std::unique_ptr<OutputFile> WriterPool::write_behind(std::unique_ptr<OutputFile> file, uint64_t size) {
    if (!file || size <= SlidingWindow::flush_size(size)) return file;
    Writer* const writer = take();
    if (!writer) return file;
    return std::make_unique<WriteBehindFile>(*this, writer, std::move(file), size);
}

WriterPool::Writer* WriterPool::take() {
    {
        MonitorLock lock(monitor_);
        if (!idle_.empty()) {
            Writer* const writer = idle_.back();
            idle_.pop_back();
            return writer;
        }
    }
    auto writer = std::make_unique<Writer>();
    if (!writer->start()) return nullptr;
    MonitorLock lock(monitor_);
    writers_.push_back(std::move(writer));
    idle_.reserve(writers_.size());  // so that give_back() never allocates
    return writers_.back().get();
}

void WriterPool::give_back(Writer* writer) {
    MonitorLock lock(monitor_);
    idle_.push_back(writer);
}

}  // namespace lzh
