// What a drop on a window or control carries to its OLEDragDrop handler: the list of
// dropped files (empty when the drop holds no files), and the drop's effect, mouse
// buttons, shift keys and place, which the program's handlers pass on unused.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct DropData {
    std::vector<std::wstring> files;
};

}  // namespace platform
