// The whole reader over arbitrary bytes: finding the first header (as in a
// self-extracting file), every header level, the name rules, every decoder and
// extraction, into a file tree in memory that checks what a real one would be
// asked to create. Whatever the archive, the reader must not touch memory it
// does not own, must ask only for safe relative paths, and must commit only
// files whose data came out whole. Every line of its report is bounded, however
// long the names it holds.
#include "archiver/core/extractor.h"
#include "archiver/core/command.h"
#include "archiver/core/display_name.h"

#include <cstdlib>
#include <memory>

namespace {

// Bounds the work of one input: a small archive may claim gigabytes.
constexpr uint64_t kMaxBytesPerInput = 8 << 20;

void check_path(const lzh::PathComponents& path) {
    if (path.empty()) std::abort();
    for (const std::wstring& c : path) {
        if (c.empty() || c == L"." || c == L"..") std::abort();
        if (c.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos) std::abort();
        for (wchar_t ch : c)
            if (ch < 0x20 || ch == 0x7F) std::abort();
        if (c.back() == L'.' || c.back() == L' ') std::abort();
    }
}

// A line names at most two entries, each shown in kMaxShownNameCharacters and
// its cut note, around a few words.
class BoundedLines : public lzh::Report {
protected:
    void add(lzh::LineKind, const std::wstring& line) override {
        if (line.size() > 4 * lzh::kMaxShownNameCharacters) std::abort();
    }
};

class MemoryFile : public lzh::OutputFile {
public:
    explicit MemoryFile(uint64_t& budget) : budget_(budget) {}
    bool write(const uint8_t* data, size_t size) override {
        if (size == 0 || !data) std::abort();
        if (committed_) std::abort();
        if (size > budget_) return false;  // like a full disk
        budget_ -= size;
        return true;
    }
    bool commit(const lzh::Timestamp&) override {
        if (committed_) std::abort();
        committed_ = true;
        return true;
    }

private:
    uint64_t& budget_;
    bool committed_ = false;
};

class MemoryTree : public lzh::FileTree {
public:
    std::unique_ptr<lzh::OutputFile> create_file(const lzh::PathComponents& path, std::wstring&) override {
        check_path(path);
        return std::make_unique<MemoryFile>(budget_);
    }
    bool make_folder(const lzh::PathComponents& path, std::wstring&) override {
        check_path(path);
        return true;
    }

private:
    uint64_t budget_ = kMaxBytesPerInput;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (lzh::Mode mode : {lzh::Mode::list, lzh::Mode::extract, lzh::Mode::extract_flat}) {
        lzh::MemoryFile archive(data, size);
        MemoryTree tree;
        lzh::ExtractOptions options;
        options.mode = mode;
        // Data decoded without being written (a folder's extended attributes)
        // meet no file budget: the decoded bytes are bounded here as well.
        uint64_t decoded = 0, entry_done = 0;
        options.entry_started = [&entry_done](const std::wstring&, uint64_t, uint64_t) { entry_done = 0; };
        options.progress = [&](uint64_t done, uint64_t total) {
            if (done == 0 || done > total || done < entry_done) std::abort();
            decoded += done - entry_done;
            entry_done = done;
            return decoded <= kMaxBytesPerInput;
        };
        BoundedLines report;
        lzh::run_archive(archive, &tree, options, report);
    }
    // The command language over the same bytes taken as text.
    std::wstring text(data, data + std::min<size_t>(size, 512));
    lzh::parse_command(text);
    return 0;
}
