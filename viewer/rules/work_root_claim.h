// What of "\tempa" is the program's to delete. "\tempa" is a common name: a user may
// keep a folder of that name with files of their own. A work root that the program
// makes is marked as its own by a hidden, system file inside (MatchFirst never
// matches one, so the start-up test sees the program's leftovers as before), and
// only a marked root is deleted whole. A \tempa without the mark (the user's, or one
// made by an older run, which cannot be told apart) is used all the same, but only
// the work folders that the program made in it are ever deleted; and where the
// archive's own name is taken there, the program unpacks into a new folder beside it
// rather than into the user's.
#pragma once

#include <string>
#include <vector>

namespace viewer {

// The mark: its name, and the one line it holds, for whoever looks inside.
extern const wchar_t kWorkRootMarkName[];
extern const wchar_t kWorkRootMarkLine[];
// The mark in that work root (with or without a final backslash).
std::wstring WorkRootMarkPath(const std::wstring& workRoot);

// The n-th folder tried for an archive's work folder in a work root that is not the
// program's own, n counting from 1: the work folder by its rule, then the base name
// followed by "_2", "_3", ... (no blank, since the work folder reaches the archiver
// unquoted).
std::wstring WorkFolderCandidate(const std::wstring& workRoot, const std::wstring& baseName, int n);
// How many are tried before the opening gives up rather than unpack into the user's.
constexpr int kWorkFolderCandidates = 1000;

// The program's claim on the work root of its last opening.
class WorkRootClaim {
public:
    // The work root of an opening; `own` when the program made it or found its mark.
    // A different work root than before starts a fresh claim.
    void Take(const std::wstring& workRoot, bool own);
    bool Own() const { return own_; }

    // A work folder that the program made in a work root that is not its own.
    void Made(const std::wstring& workFolder);
    bool MadeHere(const std::wstring& workFolder) const;
    // A work folder that has been moved out (to the desktop): it is the user's now.
    void Release(const std::wstring& workFolder);

    // What clearing that work root deletes: all of it when it is the program's own,
    // else the work folders that the program made in it; nothing for a root it has
    // not taken.
    std::vector<std::wstring> ToDelete(const std::wstring& workRoot) const;
    // The clearing has deleted them.
    void Cleared() { made_.clear(); }
    // Whether closing may remove that work root once it holds nothing but the mark.
    bool MayRemove(const std::wstring& workRoot) const { return own_ && workRoot == root_; }

private:
    std::wstring root_;
    bool own_ = false;
    std::vector<std::wstring> made_;
};

}  // namespace viewer
