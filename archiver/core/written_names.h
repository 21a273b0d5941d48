// The names one extraction has written, and the rule that keeps every entry's
// file apart from them: two entries of an archive never become one file.
//
// Archives hold names that Windows takes for one: "same.txt", "same.txt." and
// "same.txt " once made safe, "Readme.txt" and "README.TXT" (letter case is
// ignored, case_fold.h), "docs" as a file and "docs/a.txt", "longfilename.txt"
// and its short name "LONGFI~1.TXT". A later entry whose name is taken by a
// file or folder this extraction has made (or by what no file can replace on
// disk: a folder, a link, another file's short name) is kept under the first
// free name with " (2)", " (3)", ... before its extension: "same (2).txt",
// "README (2).TXT". The earlier file stays as it was, the report says where the
// later one went, and the run succeeds; the viewer still finds the first readme
// at its own name and pages through both texts. A folder on an entry's way that
// this extraction wrote as a file is renamed the same way, and every later entry
// of that folder follows it there. The same code runs in the tool and the DLL,
// so both keep the same files, on a disk that ignores case or not.
//
// Files that were in the destination before the extraction are no one's name:
// an entry overwrites them, under its own name or a numbered one, as extraction
// always has, so extracting an archive again gives the same files again.
//
// Memory: a key of the folded path (path_key.h) per file and folder written, in
// a flat table (key_table.h) of 9 bytes a slot, 12 to 24 bytes an entry; plus 16
// to 32 bytes per name that was taken, for the next number to try, so that
// 100,000 entries of one name cost one probe each, not 100,000. Folders are
// remembered up to 65,536 of them; a file that meets a folder past those is
// still kept apart by the disk check (on a disk that ignores case, as Windows
// does, whatever the spelling). A false match of two keys only numbers a name
// that was free: nothing is lost.
#pragma once

#include "archiver/core/file_system.h"
#include "archiver/core/key_table.h"
#include "archiver/core/path_key.h"

#include <cstdint>
#include <string>

namespace lzh {

// "same.txt" with number 2 is "same (2).txt"; "archive.tar.gz" gives
// "archive.tar (2).gz", ".profile" and "README" ".profile (2)" and "README (2)".
std::wstring numbered_name(const std::wstring& name, uint32_t number);

class WrittenNames {
public:
    // `disk` is asked what lies at a path; it may be null (nothing on disk).
    explicit WrittenNames(FileTree* disk) : disk_(disk) {}

    // Where an entry wanted at `path` goes: `path` itself unless it is taken.
    PathComponents place_file(const PathComponents& path) { return place(path, false); }
    PathComponents place_folder(const PathComponents& path) { return place(path, true); }
    // Whether `path` would be placed as it is, asking what placing asks and
    // remembering nothing.
    bool free_as_is(const PathComponents& path, bool is_folder);

    // `path`, as placed, now holds the entry's file or folder.
    void wrote_file(const PathComponents& path) { record(path, Kind::file); }
    void made_folder(const PathComponents& path) { record(path, Kind::folder); }

    size_t bytes() const { return names_.bytes() + next_number_.bytes() + folder_number_.bytes(); }

    static constexpr size_t kMaxFolders = 65536;

private:
    enum class Kind : uint8_t { none, file, folder };

    PathComponents place(const PathComponents& path, bool is_folder);
    std::wstring place_component(const PathComponents& parent, const PathKey& parent_key, const std::wstring& name,
                                 bool is_folder);
    bool component_free(const PathComponents& parent, const PathKey& key, const std::wstring& name, bool is_folder) {
        return is_folder ? kind(key) != Kind::file : !taken(parent, key, name, false);
    }
    bool taken(const PathComponents& parent, const PathKey& key, const std::wstring& name, bool by_folder);
    void record(const PathComponents& path, Kind last);
    Kind kind(const PathKey& key) const {
        const Kind* k = names_.find(key.value());
        return k ? *k : Kind::none;
    }

    FileTree* disk_;
    KeyTable<Kind> names_;
    KeyTable<uint32_t> next_number_;    // by a taken file name's key: the number to try next
    KeyTable<uint32_t> folder_number_;  // by a folder name taken by a file: where its entries went
    size_t folders_ = 0;
};

}  // namespace lzh
