// The file list: the plain files of one folder whose long names match its patterns
// ("*.lzh;*.LZH;*.exe;*.EXE"), hidden and system files left out. A new selection by
// the user raises its Click event.
#pragma once

#include "platform/controls.h"

#include <string>
#include <vector>

namespace platform {

class FileList : public Control {
public:
    // No trailing backslash except at a drive's root ("C:\").
    const std::wstring& folder() const { return folder_; }
    // Fails with platform::Error when the folder cannot be read; the list then stays.
    void setFolder(const std::wstring& folder);
    const std::wstring& patterns() const { return patterns_; }
    void setPatterns(const std::wstring& patterns);
    // The selected file's name, without folder; empty when none is selected.
    std::wstring fileName() const;
    const std::vector<std::wstring>& names() const { return names_; }
    void Refresh();
    void OnNotify(int notification) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;

private:
    std::wstring folder_;
    std::wstring patterns_ = L"*.*";
    std::vector<std::wstring> names_;
};

}  // namespace platform
