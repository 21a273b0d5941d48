// What a long run tells whoever shows its progress (the DLL's progress window):
// which entry it is on, and how far it has got. Returning false from advanced()
// cancels the run, which then fails like any other run whose entry failed.
#pragma once

#include <cstdint>
#include <string>

namespace lzh {

class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;
    // Before an entry's data is decoded: its name as shown, and where its packed
    // bytes lie in the archive.
    virtual void entry_started(const std::wstring& name, uint64_t data_offset, uint64_t packed_size) = 0;
    // As the entry's output grows: bytes done of its total.
    virtual bool advanced(uint64_t done, uint64_t total) = 0;
};

// The share of the whole archive done, in thousandths, taking the packed bytes
// as the measure: those before the entry, and the entry's part by its output.
inline unsigned permille_done(uint64_t archive_size, uint64_t data_offset, uint64_t packed_size, uint64_t done,
                              uint64_t total) {
    if (archive_size == 0) return 0;
    const double entry = total
                             ? static_cast<double>(packed_size) * static_cast<double>(done) / static_cast<double>(total)
                             : static_cast<double>(packed_size);
    const double share = (static_cast<double>(data_offset) + entry) / static_cast<double>(archive_size);
    return share >= 1 ? 1000u : share <= 0 ? 0u : static_cast<unsigned>(share * 1000);
}

}  // namespace lzh
