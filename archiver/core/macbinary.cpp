#include "archiver/core/macbinary.h"

#include "archiver/core/text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace lzh {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kNameLengthAt = 0x01, kNameAt = 0x02, kNameRoom = 63;
constexpr size_t kDataForkAt = 0x53, kResourceForkAt = 0x57;
constexpr size_t kCommentAt = 0x63;  // comment length, then MacBinary II fields, all zero from MacLHA

uint32_t be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
bool all_zero(const uint8_t* p, size_t n) {
    return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

// Passes on only the kept part of the data once the first 128 bytes have shown
// whether they are a MacBinary header.
class MacBinaryFile : public OutputFile {
public:
    MacBinaryFile(std::unique_ptr<OutputFile> file, const EntryHeader& entry)
            : file_(std::move(file)),
              name_(entry.path.substr(entry.path.find_last_of(L'/') + 1)),
              size_(entry.original_size) {}

    bool write(const uint8_t* data, size_t n) override {
        if (!decided_) {
            const size_t take = std::min(n, kHeaderSize - held_);
            std::memcpy(header_ + held_, data, take);
            held_ += take;
            data += take;
            n -= take;
            if (held_ < kHeaderSize) return true;
            decide();
        }
        return pass(data, n);
    }
    bool commit(const Timestamp& modified, std::wstring& error) override {
        if (!decided_) {  // fewer than 128 bytes: never a header
            decided_ = true;
            if (held_ && !file_->write(header_, held_)) {
                error = L"write failed (disk full?)";
                return false;
            }
        }
        return file_->commit(modified, error);
    }

private:
    void decide() {
        decided_ = true;
        if (const auto fork = macbinary_fork(header_, name_, size_)) {
            keep_from_ = fork->keep_from;
            keep_end_ = uint64_t{fork->keep_from} + fork->keep_size;
            position_ = kHeaderSize;
        } else {
            keep_from_ = 0;
            keep_end_ = size_;
            position_ = 0;
            pending_header_ = true;
        }
    }
    bool pass(const uint8_t* data, size_t n) {
        if (pending_header_) {
            pending_header_ = false;
            if (!file_->write(header_, kHeaderSize)) return false;
            position_ = kHeaderSize;
        }
        // The part of [position_, position_ + n) inside [keep_from_, keep_end_).
        const uint64_t from = std::max(position_, keep_from_), to = std::min(position_ + n, keep_end_);
        const bool ok = from >= to || file_->write(data + (from - position_), static_cast<size_t>(to - from));
        position_ += n;
        return ok;
    }

    std::unique_ptr<OutputFile> file_;
    std::wstring name_;
    uint64_t size_;
    uint8_t header_[kHeaderSize] = {};
    size_t held_ = 0;
    bool decided_ = false;
    bool pending_header_ = false;
    uint64_t position_ = 0, keep_from_ = 0, keep_end_ = 0;
};

}  // namespace

std::optional<MacBinaryFork> macbinary_fork(const uint8_t* h, const std::wstring& entry_name, uint64_t original_size) {
    if (h[0] != 0 || h[0x4A] != 0 || h[0x52] != 0 || !all_zero(h + kCommentAt, kHeaderSize - kCommentAt))
        return std::nullopt;
    const size_t name_length = h[kNameLengthAt];
    if (name_length == 0 || name_length > kNameRoom || !all_zero(h + kNameAt + name_length, kNameRoom - name_length))
        return std::nullopt;
    const std::string name(reinterpret_cast<const char*>(h + kNameAt), name_length);
    if (decode_cp932(name) != entry_name) return std::nullopt;
    const uint64_t data_fork = be32(h + kDataForkAt), resource_fork = be32(h + kResourceForkAt);
    auto padded = [](uint64_t n) { return (n + 127) / 128 * 128; };
    // The forks fill the rest: MacLHA puts them one after the other and pads the
    // end to 128 bytes, MacBinary elsewhere pads each; anything between will do.
    if (original_size < kHeaderSize + data_fork + resource_fork ||
        original_size > kHeaderSize + padded(data_fork) + padded(resource_fork))
        return std::nullopt;
    if (data_fork) return MacBinaryFork{static_cast<uint32_t>(kHeaderSize), static_cast<uint32_t>(data_fork)};
    return MacBinaryFork{static_cast<uint32_t>(kHeaderSize), static_cast<uint32_t>(resource_fork)};
}

std::unique_ptr<OutputFile> strip_macbinary(std::unique_ptr<OutputFile> file, const EntryHeader& entry) {
    if (!file || entry.os_id != 'm' || entry.original_size < kHeaderSize) return file;
    return std::make_unique<MacBinaryFile>(std::move(file), entry);
}

}  // namespace lzh
