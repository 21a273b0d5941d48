// The report as the DLL hands it back: as much as fits in its caller's buffer,
// in the system's code page with CR LF line ends, held in no more memory than
// that buffer's size whatever the archive.
//
// A caller shows the buffer when a call fails (the viewer gives 1024 bytes), so
// when the whole report does not fit, what stays is what explains a failure:
//   - errors before warnings, warnings before the other lines (the listing,
//     each entry extracted or tested): a line that does not fit displaces the
//     latest kept lines of lesser kinds, and a line that even that leaves no
//     room for is left out, and so is every later line of its kind or a lesser
//     one; of each kind, the earliest lines stay;
//   - the kept lines in the order they came, so the report's start is there;
//   - last, a line that counts what was left out, "... 69950 more lines not
//     shown (errors: 2, warnings: 0)", and the closing line ("done" after a
//     success); room is made for those two before any other line.
#pragma once

#include "archiver/core/report.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lzh {

class BoundedReport : public Report {
public:
    // `capacity`: the buffer's bytes, its final NUL not counted.
    explicit BoundedReport(size_t capacity) : capacity_(capacity) {}

    // The kept lines, the count of the left-out ones when there are any, and
    // `closing` when it is not empty. At most `capacity` bytes, unless the
    // last two lines alone are longer: the caller then cuts their end.
    std::string finish(const std::wstring& closing);

protected:
    void add(LineKind kind, const std::wstring& line) override;

private:
    struct KeptLine {
        uint64_t order;  // place in the whole report
        size_t end;      // one past its last byte in its kind's `bytes`
    };
    struct Kind {
        std::string bytes;  // the kept lines of this kind, one after the other
        std::vector<KeptLine> lines;
        uint64_t left_out = 0;
    };
    static constexpr size_t kKinds = 3;

    size_t bytes_kept() const;
    size_t bytes_kept_below(size_t kind) const;
    // Leaves out the latest kept line of the least kind below `kind`; false
    // when there is none.
    bool leave_out_latest_below(size_t kind);
    std::string left_out_line() const;

    std::array<Kind, kKinds> kinds_;
    size_t capacity_;
    uint64_t next_order_ = 0;
};

}  // namespace lzh
