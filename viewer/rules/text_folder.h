// Where the texts of an unpacked archive lie. Most archives put their readme at the
// top of the work folder; many others hold one folder with everything inside
// (soft\readme.txt, soft\soft.exe). When a level holds no "*.txt" (the readme among
// them) and exactly one folder, the texts are looked for in that folder, and so on
// down, at most kTextFolderDepth folders deep.
//
// Hidden and system folders are neither counted nor entered, as the file search
// (MatchFirst) never gives hidden or system files: a level with one plain folder and a
// hidden one still leads into the plain one.
#pragma once

#include "platform/rules/folder_entry.h"

#include <functional>
#include <string>
#include <vector>

namespace viewer {

// What one level holds, as far as the search asks.
struct ArchiveLevel {
    bool holdsText = false;                      // a "*.txt" that the file search finds
    std::vector<platform::FolderEntry> entries;  // everything directly in it
};

// The level at a folder relative to the work folder ("" for the work folder itself,
// else names each ended by a backslash, "soft\").
using LookAtLevel = std::function<ArchiveLevel(const std::wstring& relativeFolder)>;

constexpr int kTextFolderDepth = 4;

// The levels the search went through, relative to the work folder: "" first, then
// each folder it went down into ("soft\", "soft\bin\"). The last is where the texts
// are looked for; the help file is looked for in each, from the top.
std::vector<std::wstring> TextFolderLevels(const LookAtLevel& look);

}  // namespace viewer
