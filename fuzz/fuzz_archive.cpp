// The whole reader over arbitrary bytes: finding the first header (as in a
// self-extracting file), every header level, the name rules, every decoder and
// extraction, into a file tree in memory that checks what a real one would be
// asked to create. Whatever the archive, the reader must not touch memory it
// does not own, must ask only for safe relative paths, must commit only files
// whose data came out whole, and must never put two entries at one name (letter
// case ignored) nor a file and a folder. Every line of its report is bounded,
// however long the names it holds. Extraction with workers for entries of any
// size must give exactly what one thread gives: the same report and the same
// files, whenever neither run met this target's bounds on work.
#include "base/rules/case_fold.h"
#include "archiver/core/extractor.h"
#include "archiver/core/command.h"
#include "archiver/core/display_name.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
// its cut note, around a few words. The lines are kept, for the comparison.
class BoundedLines : public lzh::Report {
public:
    std::vector<std::wstring> lines;

protected:
    void add(lzh::LineKind, const std::wstring& line) override {
        if (line.size() > 4 * lzh::kMaxShownNameCharacters) std::abort();
        lines.push_back(line);
    }
};

// What the tree holds, by path with letter case folded as Windows ignores it.
using Nodes = std::map<std::wstring, lzh::NodeKind>;

std::wstring folded(const lzh::PathComponents& path, size_t count) {
    std::wstring out;
    for (size_t i = 0; i < count; ++i) {
        out += L'/';
        for (wchar_t c : path[i]) out += base::fold_case(c);
    }
    return out;
}

// The folders on the way to `path` (all of it, for a folder) are made; no file
// may stand on the way, as on a real disk.
void make_folders(Nodes& nodes, const lzh::PathComponents& path, size_t count) {
    for (size_t i = 1; i <= count; ++i) {
        const auto [at, made] = nodes.emplace(folded(path, i), lzh::NodeKind::folder);
        if (!made && at->second != lzh::NodeKind::folder) std::abort();
    }
}

// The bytes every file of one run may still take, shared by the workers.
struct Budget {
    std::atomic<uint64_t> left{kMaxBytesPerInput};
    std::atomic<bool> spent{false};
    bool take(uint64_t size) {
        for (uint64_t now = left.load(); size <= now;)
            if (left.compare_exchange_weak(now, now - size)) return true;
        spent = true;
        return false;
    }
};

class MemoryFile : public lzh::OutputFile {
public:
    MemoryFile(Budget& budget, Nodes& nodes, std::wstring path)
            : budget_(budget), nodes_(nodes), path_(std::move(path)) {}
    bool write(const uint8_t* data, size_t size) override {
        if (size == 0 || !data) std::abort();
        if (committed_) std::abort();
        return budget_.take(size);  // false like a full disk
    }
    bool commit(const lzh::Timestamp&, std::wstring&) override {
        if (committed_) std::abort();
        committed_ = true;
        // Two entries never become one file, and no file replaces a folder.
        if (!nodes_.emplace(path_, lzh::NodeKind::file).second) std::abort();
        return true;
    }

private:
    Budget& budget_;
    Nodes& nodes_;
    std::wstring path_;
    bool committed_ = false;
};

class MemoryTree : public lzh::FileTree {
public:
    std::unique_ptr<lzh::OutputFile> create_file(const lzh::PathComponents& path, std::wstring&) override {
        check_path(path);
        make_folders(nodes_, path, path.size() - 1);
        return std::make_unique<MemoryFile>(budget_, nodes_, folded(path, path.size()));
    }
    bool make_folder(const lzh::PathComponents& path, std::wstring&) override {
        check_path(path);
        make_folders(nodes_, path, path.size());
        return true;
    }
    lzh::NodeKind kind_of(const lzh::PathComponents& path) override {
        check_path(path);
        const auto at = nodes_.find(folded(path, path.size()));
        return at == nodes_.end() ? lzh::NodeKind::missing : at->second;
    }

    const Nodes& nodes() const { return nodes_; }
    bool budget_spent() const { return budget_.spent; }

private:
    Budget budget_;
    Nodes nodes_;
};

struct Outcome {
    std::vector<std::wstring> lines;
    Nodes nodes;
    bool bounded = false;  // a bound on work stopped something
};

// One run in `mode` on `threads` (workers for entries of any size).
Outcome run(const uint8_t* data, size_t size, lzh::Mode mode, unsigned threads) {
    lzh::MemoryFile archive(data, size);
    MemoryTree tree;
    lzh::ExtractOptions options;
    options.mode = mode;
    options.threads = threads;
    options.least_packed_for_threads = 0;
    // Data decoded without being written (a folder's extended attributes)
    // meet no file budget: the decoded bytes are bounded here as well.
    uint64_t decoded = 0, entry_done = 0;
    bool stopped = false;
    options.entry_started = [&entry_done](const std::wstring&, uint64_t, uint64_t) { entry_done = 0; };
    options.progress = [&](uint64_t done, uint64_t total) {
        if (done == 0 || done > total || done < entry_done) std::abort();
        decoded += done - entry_done;
        entry_done = done;
        stopped = stopped || decoded > kMaxBytesPerInput;
        return decoded <= kMaxBytesPerInput;
    };
    BoundedLines report;
    lzh::run_archive(archive, &tree, options, report);
    return {std::move(report.lines), tree.nodes(), stopped || tree.budget_spent()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (lzh::Mode mode : {lzh::Mode::list, lzh::Mode::extract, lzh::Mode::extract_flat}) {
        const Outcome one = run(data, size, mode, 1);
        if (mode == lzh::Mode::extract && !one.bounded) {
            const Outcome many = run(data, size, mode, 4);
            if (many.lines != one.lines || many.nodes != one.nodes) std::abort();
        }
    }
    // The command language over the same bytes taken as text.
    std::wstring text(data, data + std::min<size_t>(size, 512));
    lzh::parse_command(text);
    return 0;
}
