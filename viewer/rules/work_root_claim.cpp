/*
 * Builds the paths used inside a work root and tracks what may be deleted there. Take has to come
 * first, since a change of root drops the list; Made and Release then edit that list, which
 * ToDelete returns when the root is not the program's own.
 */
#include "viewer/rules/work_root_claim.h"

#include "viewer/rules/archive_names.h"

#include <algorithm>

namespace viewer {

const wchar_t kWorkRootMarkName[] = L"kapelu-work-root.txt";
const wchar_t kWorkRootMarkLine[] = L"カペルが作った作業フォルダです。カペルを閉じるときに削除します。";

std::wstring WorkRootMarkPath(const std::wstring& workRoot) {
    const bool ended = !workRoot.empty() && workRoot.back() == L'\\';
    return workRoot + (ended ? L"" : L"\\") + kWorkRootMarkName;
}

std::wstring WorkFolderCandidate(const std::wstring& workRoot, const std::wstring& baseName, int n) {
    const std::wstring folder = WorkFolderOf(workRoot, baseName);
    return n <= 1 ? folder : folder + L"_" + std::to_wstring(n);
}

void WorkRootClaim::Take(const std::wstring& workRoot, bool own) {
    // Compared before root_ changes: taking the same root again keeps its made folders, so a later
    // clearing still deletes them.
    if (workRoot != root_) made_.clear();
    root_ = workRoot;
    own_ = own;
}

void WorkRootClaim::Made(const std::wstring& workFolder) {
    if (!MadeHere(workFolder)) made_.push_back(workFolder);
}

bool WorkRootClaim::MadeHere(const std::wstring& workFolder) const {
    return std::find(made_.begin(), made_.end(), workFolder) != made_.end();
}

void WorkRootClaim::Release(const std::wstring& workFolder) {
    made_.erase(std::remove(made_.begin(), made_.end(), workFolder), made_.end());
}

std::vector<std::wstring> WorkRootClaim::ToDelete(const std::wstring& workRoot) const {
    // Before any Take root_ is empty, so an empty workRoot would pass the comparison alone.
    if (root_.empty() || workRoot != root_) return {};
    if (own_) return {root_};
    return made_;
}

}  // namespace viewer
