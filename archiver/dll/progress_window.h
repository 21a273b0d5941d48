// The progress window of a long Unlha call: once the call has run for half a
// second, a small window owned by the caller's window shows the archive, the
// entry being unpacked and the share of the archive done, with a Cancel button.
// It lives on the calling thread and is driven by the reader's progress calls:
// those create it when it is due, update it now and then, and dispatch the
// messages of this window and its controls only, without ever waiting. A call
// that ends sooner never shows it. Cancel, Escape or closing it makes the next
// progress call stop the run.
#pragma once

#include "archiver/core/progress.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace lzh {

class ProgressWindow : public ProgressObserver {
public:
    static constexpr const wchar_t* kClassName = L"KapeluUnlhaProgress";
    enum ControlId : int { kArchiveText = 101, kEntryText = 102, kBar = 103, kShareText = 104 };

    ProgressWindow(HWND owner, std::wstring archive_path);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void entry_started(const std::wstring& name, uint64_t data_offset, uint64_t packed_size) override;
    bool advanced(uint64_t done, uint64_t total) override;

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    void create();
    void show_state();
    void pump();

    HWND owner_;
    std::wstring archive_path_;
    uint64_t archive_size_ = 0;
    ULONGLONG started_at_;
    ULONGLONG last_update_ = 0;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    bool unavailable_ = false;  // the window could not be made: the run goes on without
    bool cancelled_ = false;

    std::wstring entry_;
    uint64_t data_offset_ = 0, packed_size_ = 0, done_ = 0, total_ = 0;
};

}  // namespace lzh
