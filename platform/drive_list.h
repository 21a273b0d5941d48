// The drive list: a drop-down of the system's drives. Its drive text begins with the
// drive's letter and a colon ("c: [label]"). A new drive, chosen by the user or set
// by the program, raises its Change event.
#pragma once

#include "platform/controls.h"

#include <string>
#include <vector>

namespace platform {

class DriveList : public Control {
public:
    const std::wstring& drive() const { return drive_; }
    // Selects the drive whose letter the text begins with; raises Change when the
    // drive differs from the one selected. Fails for a text that names no drive.
    void setDrive(const std::wstring& text);
    void Refresh();
    void OnNotify(int notification) override;

protected:
    NativeStyle StyleFor(const ControlDesign& design) const override;
    void AfterCreate(const ControlDesign& design) override;

private:
    int IndexOf(const std::wstring& text) const;
    std::vector<std::wstring> texts_;
    std::wstring drive_;
};

}  // namespace platform
