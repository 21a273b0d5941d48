#include "archiver/core/paths_in_flight.h"

#include "archiver/core/path_key.h"
#include "base/rules/case_fold.h"

namespace lzh {

void PathsInFlight::add(const PathComponents& file) { count(file, +1); }
void PathsInFlight::remove(const PathComponents& file) { count(file, -1); }

void PathsInFlight::count(const PathComponents& file, int step) {
    const auto bump = [step](std::unordered_map<uint64_t, unsigned>& table, uint64_t key) {
        if (step > 0) {
            ++table[key];
        } else if (const auto at = table.find(key); at != table.end() && --at->second == 0) {
            table.erase(at);
        }
    };
    PathKey key;
    for (size_t i = 0; i < file.size(); ++i) {
        key = key.then(file[i]);
        bump(i + 1 < file.size() ? folders_ : files_, key.value());
    }
}

bool PathsInFlight::touch(const PathComponents& path, bool is_folder) const {
    PathKey key;
    for (const std::wstring& component : path) {
        key = key.then(component);
        if (files_.count(key.value())) return true;
    }
    return !is_folder && folders_.count(key.value());
}

bool must_be_written_alone(const PathComponents& path) {
    static const std::wstring kTemporary = L".UNLHA-";
    for (const std::wstring& component : path) {
        if (component.find(L'~') != std::wstring::npos) return true;
        if (component.size() >= kTemporary.size() &&
            base::same_ignoring_case(component.substr(0, kTemporary.size()), kTemporary))
            return true;
    }
    return false;
}

}  // namespace lzh
