#include "archiver/core/written_names.h"

namespace lzh {

std::wstring numbered_name(const std::wstring& name, uint32_t number) {
    const size_t dot = name.rfind(L'.');
    const size_t stem = dot == std::wstring::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, stem) + L" (" + std::to_wstring(number) + L")" + name.substr(stem);
}

PathComponents WrittenNames::place(const PathComponents& path, bool is_folder) {
    PathComponents placed;
    placed.reserve(path.size());
    PathKey key;
    for (size_t i = 0; i < path.size(); ++i) {
        const bool folder = i + 1 < path.size() || is_folder;
        std::wstring name = place_component(placed, key, path[i], folder);
        key = key.then(name);
        placed.push_back(std::move(name));
    }
    return placed;
}

bool WrittenNames::free_as_is(const PathComponents& path, bool is_folder) {
    PathComponents parent;
    PathKey key;
    for (size_t i = 0; i < path.size(); ++i) {
        key = key.then(path[i]);
        if (!component_free(parent, key, path[i], i + 1 < path.size() || is_folder)) return false;
        parent.push_back(path[i]);
    }
    return true;
}

// A folder's name is taken only by a file this extraction wrote: folders are
// shared, and asking the disk about every folder of every entry would cost a
// walk per folder. A file's name is taken by anything this extraction made and
// by whatever on disk is not a plain file (a folder, a link, another file's
// short name). A numbered name must also be free on disk of what it cannot
// replace.
std::wstring WrittenNames::place_component(const PathComponents& parent, const PathKey& parent_key,
                                           const std::wstring& name, bool is_folder) {
    const PathKey key = parent_key.then(name);
    if (component_free(parent, key, name, is_folder)) return name;
    KeyTable<uint32_t>& numbers = is_folder ? folder_number_ : next_number_;
    const uint32_t* known = numbers.find(key.value());
    uint32_t number = known ? *known : 2;
    std::wstring candidate;
    for (;; ++number) {
        candidate = numbered_name(name, number);
        if (!taken(parent, parent_key.then(candidate), candidate, is_folder)) break;
    }
    // A file's number is tried first next time, in case this entry fails and
    // never takes it; a folder's is where every later entry of it goes.
    numbers.set(key.value(), number);
    return candidate;
}

bool WrittenNames::taken(const PathComponents& parent, const PathKey& key, const std::wstring& name, bool by_folder) {
    const Kind known = kind(key);
    if (by_folder ? known == Kind::file : known != Kind::none) return true;
    if (!disk_) return false;
    PathComponents path = parent;
    path.push_back(name);
    const NodeKind on_disk = disk_->kind_of(path);
    return by_folder ? on_disk == NodeKind::file || on_disk == NodeKind::other
                     : on_disk == NodeKind::folder || on_disk == NodeKind::other;
}

void WrittenNames::record(const PathComponents& path, Kind last) {
    PathKey key;
    for (size_t i = 0; i < path.size(); ++i) {
        key = key.then(path[i]);
        const bool folder = i + 1 < path.size() || last == Kind::folder;
        if (!folder) {
            names_.set(key.value(), Kind::file);
        } else if (kind(key) == Kind::none && folders_ < kMaxFolders) {
            names_.set(key.value(), Kind::folder);
            ++folders_;
        }
    }
}

}  // namespace lzh
