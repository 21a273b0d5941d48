// The output side of every decoder: one flat buffer that holds the dictionary
// (the last `history` bytes, which matches copy from) followed by room for new
// output. Decoders write straight into it through a raw pointer and never wrap
// around: when the room is used up, the new bytes go to the OutputStream in one
// large write and the last `history` bytes move to the front.
//
//   [0, history)                 what a match may reach back into; before the first
//                                byte it holds the method's initial dictionary
//   [history, flush_at)          new output; reaching flush_at triggers a flush
//   [flush_at, end)              slack: a match that starts before flush_at may run
//                                past it, and fast copies may write a few bytes more
//
// A cursor is always at least `history` bytes from the front, so a match whose
// distance is at most `history` never reads outside the buffer.
//
// An output that writes on another thread is lent the new bytes where they lie
// instead (OutputStream::lend), so that nothing copies them. The room is then
// the output's, and holds two flushes that take turns, one read by the output
// while the other fills:
//
//   [0, history)                 the history, copied here once per two flushes
//   [history, first)             the first flush; once lent, the output reads it
//                                while the second fills right behind it
//   [first, second)              the second flush, whose last `history` bytes then
//                                go to the front, and the first fills again
//
// A match that ends the first flush may run into the second's room, which the
// output may still be reading from the turn before: so the first stops a little
// short of its end, `slack` bytes, waits there until the output has let go of
// what it was lent (by then, a flush later, it long has), and goes on.
//
// The fast decoders keep a cursor of their own between stop() and advance(); the
// others hand over one literal or one copy at a time through put() and copy().
#pragma once

#include "archiver/decoders/decoder.h"
#include "archiver/decoders/match_copy.h"
#include "archiver/decoders/safety_check.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace lzh {

class SlidingWindow {
public:
    // New output collected before a flush. Each flush of an output written on
    // another thread wakes that thread, which costs the decoder some 30
    // microseconds on a virtual machine, 4% of decoding a quarter megabyte; but
    // that output writes a file's last flush on the decoder's thread, which
    // costs it a third of decoding the flush. So a file of kLargeOutput or more
    // flushes every half megabyte, where the wakes saved outweigh the longer
    // last write, and a smaller one every quarter.
    static constexpr size_t kFlushSize = 512 * 1024;
    static constexpr size_t kSmallFlushSize = 256 * 1024;
    static constexpr uint64_t kLargeOutput = 2 * 1024 * 1024;
    static constexpr size_t flush_size(uint64_t total) { return total < kLargeOutput ? kSmallFlushSize : kFlushSize; }
    // Bytes that a fast copy may write past the end of a match.
    static constexpr size_t kOvercopy = 16;

    SlidingWindow(size_t history, size_t max_match, OutputStream& out, uint64_t total)
            : history_(history),
              slack_(max_match + kOvercopy),
              flush_size_(flush_size(total)),
              buffer_(out.room_for_lent_bytes(history + 2 * (flush_size_ + slack_))),
              lending_(buffer_ != nullptr),
              out_(out),
              max_match_(max_match),
              total_(total),
              left_(total) {
        if (!lending_) {
            owned_.reset(new uint8_t[history + flush_size_ + slack_]);
            buffer_ = owned_.get();
        }
        flush_at_ = lending_ ? first_wait() : buffer_ + history + flush_size_;
        cursor_ = unflushed_ = buffer_ + history;
        std::memset(buffer_, ' ', history);
    }
    // Lent bytes are read no more once this returns, and the room is given back.
    ~SlidingWindow() {
        if (lending_) out_.end_lending();
    }
    SlidingWindow(const SlidingWindow&) = delete;
    SlidingWindow& operator=(const SlidingWindow&) = delete;

    // The dictionary before the first byte, for methods that do not start with
    // blanks: byte i lies history - i bytes before the first output.
    uint8_t* initial_dictionary() { return buffer_; }
    size_t history() const { return history_; }

    bool done() const { return left_ == 0; }
    uint8_t* cursor() const { return cursor_; }
    // Where the decoder must stop and call advance(): the flush point or the end of
    // the output, whichever comes first. `stop_is_end` tells which: only the end of
    // the output cuts a match short.
    uint8_t* stop() const { return cursor_ + std::min<uint64_t>(left_, static_cast<size_t>(flush_at_ - cursor_)); }
    bool stop_is_end() const { return left_ <= static_cast<uint64_t>(flush_at_ - cursor_); }

    // Accepts the bytes from cursor() to `to` (at most stop(), or past it by one
    // match when stop() is the flush point) and flushes when the room is full or
    // the output complete.
    bool advance(uint8_t* to) {
        const uint64_t n = std::min<uint64_t>(static_cast<size_t>(to - cursor_), left_);
        left_ -= n;
        cursor_ += n;
        if (cursor_ < flush_at_ && left_ > 0) return true;
        if (lending_) return take_turn();
        const size_t pending = static_cast<size_t>(cursor_ - unflushed_);
        if (pending && !out_.write(unflushed_, pending)) return false;
        std::memmove(buffer_, cursor_ - history_, history_);
        cursor_ = unflushed_ = buffer_ + history_;
        return true;
    }

    // One step at a time. These return false or output_refused when the output
    // refused the bytes.
    uint64_t produced() const { return total_ - left_; }
    // The byte `distance` (1 to history) places back.
    uint8_t back(size_t distance) const { return cursor_[-static_cast<ptrdiff_t>(distance)]; }
    bool put(uint8_t byte) {
        *cursor_ = byte;
        return advance(cursor_ + 1);
    }
    // Copies `length` (at most max_match) bytes from `distance` back; stops at the
    // end of the output.
    DecodeStatus copy(size_t distance, size_t length) {
        LZH_SAFETY_CHECK(distance >= 1 && distance <= history_ && length <= max_match_);
        const size_t n = static_cast<size_t>(std::min<uint64_t>(length, left_));
        copy_match(cursor_, distance, n);
        return advance(cursor_ + n) ? DecodeStatus::ok : DecodeStatus::output_refused;
    }

private:
    // The first two stops of a turn when lending: the wait short of the first
    // flush's end, and that end.
    uint8_t* first_wait() const { return first_end() - slack_; }
    uint8_t* first_end() const { return buffer_ + history_ + flush_size_; }

    bool take_turn() {
        const bool second = flush_at_ != first_wait() && flush_at_ != first_end();
        if (!second && flush_at_ == first_wait() && left_ > 0) {
            out_.reclaim();  // the second flush's room is free to run into
            flush_at_ = first_end();
            return true;
        }
        const size_t pending = static_cast<size_t>(cursor_ - unflushed_);
        // Once lend() returns, the output reads the flush lent before no more.
        if (pending && !out_.lend(unflushed_, pending)) return false;
        unflushed_ = cursor_;
        if (!second) {
            // The second runs on from where the first ended, as long as a flush,
            // so that the output gets the very pieces a window that writes gives.
            flush_at_ = cursor_ + flush_size_;
            return true;
        }
        // The first flush's room is free again: the history goes before it.
        std::memmove(buffer_, cursor_ - history_, history_);
        cursor_ = unflushed_ = buffer_ + history_;
        flush_at_ = first_wait();
        return true;
    }

    size_t history_;
    size_t slack_;     // how far past a stop the decoder may write
    size_t flush_size_;
    uint8_t* buffer_;  // the output's room when lending, else owned_
    bool lending_;
    std::unique_ptr<uint8_t[]> owned_;
    uint8_t* flush_at_;
    uint8_t* cursor_;
    uint8_t* unflushed_;  // first byte not yet given to the OutputStream
    OutputStream& out_;
    size_t max_match_;
    uint64_t total_;
    uint64_t left_;  // bytes still to produce after cursor_
};

}  // namespace lzh
