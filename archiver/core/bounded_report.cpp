#include "archiver/core/bounded_report.h"

#include "archiver/core/text.h"

namespace lzh {
namespace {

std::string windows_line(const std::wstring& line) { return to_system_codepage(line) + "\r\n"; }

}  // namespace

size_t BoundedReport::bytes_kept_below(size_t kind) const {
    size_t total = 0;
    for (size_t k = 0; k < kind && k < kKinds; ++k) total += kinds_[k].bytes.size();
    return total;
}

size_t BoundedReport::bytes_kept() const { return bytes_kept_below(kKinds); }

bool BoundedReport::leave_out_latest_below(size_t kind) {
    for (size_t k = 0; k < kind && k < kKinds; ++k) {
        Kind& lesser = kinds_[k];
        if (lesser.lines.empty()) continue;
        lesser.lines.pop_back();
        lesser.bytes.resize(lesser.lines.empty() ? 0 : lesser.lines.back().end);
        ++lesser.left_out;
        return true;
    }
    return false;
}

void BoundedReport::add(LineKind line_kind, const std::wstring& line) {
    const size_t kind = static_cast<size_t>(line_kind);
    const uint64_t order = next_order_++;
    const std::string bytes = windows_line(line);
    // Once a line is left out, no later line of its kind or a lesser one takes
    // the room it would have needed. Only lesser lines can make room, and only
    // when they make enough.
    bool after_a_gap = false;
    for (size_t k = kind; k < kKinds; ++k) after_a_gap = after_a_gap || kinds_[k].left_out > 0;
    if (after_a_gap || bytes_kept() - bytes_kept_below(kind) + bytes.size() > capacity_) {
        ++kinds_[kind].left_out;
        return;
    }
    while (bytes_kept() + bytes.size() > capacity_) leave_out_latest_below(kind);
    Kind& own = kinds_[kind];
    own.bytes += bytes;
    own.lines.push_back({order, own.bytes.size()});
}

std::string BoundedReport::left_out_line() const {
    const uint64_t all = kinds_[0].left_out + kinds_[1].left_out + kinds_[2].left_out;
    if (all == 0) return {};
    return windows_line(L"... " + std::to_wstring(all) + L" more lines not shown (errors: " +
                        std::to_wstring(kinds_[static_cast<size_t>(LineKind::error)].left_out) + L", warnings: " +
                        std::to_wstring(kinds_[static_cast<size_t>(LineKind::warning)].left_out) + L")");
}

std::string BoundedReport::finish(const std::wstring& closing) {
    const std::string last = closing.empty() ? std::string() : windows_line(closing);
    std::string count = left_out_line();
    // Each line left out to make room changes the count, which may then need a
    // digit more.
    while (bytes_kept() + count.size() + last.size() > capacity_ && leave_out_latest_below(kKinds))
        count = left_out_line();

    std::string out;
    out.reserve(bytes_kept() + count.size() + last.size());
    std::array<size_t, kKinds> next{};  // each kind's next line to write
    for (;;) {
        size_t pick = kKinds;
        for (size_t k = 0; k < kKinds; ++k)
            if (next[k] < kinds_[k].lines.size() &&
                (pick == kKinds || kinds_[k].lines[next[k]].order < kinds_[pick].lines[next[pick]].order))
                pick = k;
        if (pick == kKinds) break;
        const Kind& kind = kinds_[pick];
        const size_t begin = next[pick] == 0 ? 0 : kind.lines[next[pick] - 1].end;
        out.append(kind.bytes, begin, kind.lines[next[pick]].end - begin);
        ++next[pick];
    }
    return out + count + last;
}

}  // namespace lzh
