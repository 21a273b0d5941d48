// The folder list: the chain of folders from the drive's root down to the current
// folder, then the folders inside it; a double click opens one. A new path, opened
// by the user or set by the program, raises its Change event.
#pragma once

#include "platform/controls.h"

#include <string>
#include <vector>

namespace platform {

class FolderList : public Control {
public:
    const std::wstring& path() const { return path_; }
    // A full folder path, or a drive list's text ("c: [label]"), which stands for that
    // drive's current folder. Fails with platform::Error when the drive is not ready
    // or the folder cannot be read; the list then stays as it was.
    void setPath(const std::wstring& path);
    void OnNotify(int notification) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;
    void AfterCreate(const ControlDesign& design) override;

private:
    void Fill(const std::wstring& folder, const std::vector<std::wstring>& subfolders);
    std::wstring path_;
    std::vector<std::wstring> entries_;  // the full path behind each line of the list
};

}  // namespace platform
