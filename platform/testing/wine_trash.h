// Wine's Recycle Bin as the Windows tests look into it. Wine sends what the shell
// recycles to the freedesktop.org desktop trash, the one Linux file managers share,
// $XDG_DATA_HOME/Trash (~/.local/share/Trash when XDG_DATA_HOME is unset): each item
// in Trash\files, its original place in Trash\info\<name>.trashinfo. The tests point
// XDG_DATA_HOME at a folder of their own (CTest sets it for every Windows test), so
// that nothing of theirs reaches the trash of the user who runs them.
#pragma once

#include <string>
#include <vector>

namespace platform::testing {

bool UnderWine();

// $XDG_DATA_HOME\Trash as a Windows path, the data folder made when missing; empty
// when not under Wine or when XDG_DATA_HOME is unset.
std::wstring TestTrashFolder();

// Points XDG_DATA_HOME, for the programs that this process starts from now on, at a
// folder of the tests when it names none, and makes that folder. Gives TestTrashFolder().
std::wstring KeepTrashAwayFromHome();

struct TrashedItem {
    std::wstring path;          // where it lies in the trash (Windows path)
    std::wstring originalPath;  // where it was recycled from (Windows path), from its .trashinfo
};

// Everything in the test trash now.
std::vector<TrashedItem> TrashedItems();
// What is in the test trash now and was not in `before`, by the path it came from.
std::vector<TrashedItem> TrashedSince(const std::vector<TrashedItem>& before);

}  // namespace platform::testing
