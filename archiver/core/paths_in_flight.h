// The files that entries decoded side by side are still writing, and the rule
// that tells when a later entry may be placed beside them.
//
// Where an entry goes depends on what earlier entries made (written_names.h),
// and an entry still being decoded may yet fail and make nothing. A later
// entry is placed while earlier ones are in flight only when neither outcome
// could change its place: its path is free as it stands, no file in flight is
// at its path or on its way, and it is not a folder on a file in flight's way.
// Otherwise the walk first lets every earlier entry end, and places it as a
// walk of one thread would. Letter case is folded as in the names' keys
// (path_key.h); a false match of two keys only makes the walk wait.
#pragma once

#include "archiver/core/file_system.h"

#include <cstdint>
#include <unordered_map>

namespace lzh {

class PathsInFlight {
public:
    void add(const PathComponents& file);
    void remove(const PathComponents& file);
    bool empty() const { return files_.empty(); }

    // Whether placing `path`, a file or a folder, could come out otherwise
    // once the files in flight have ended.
    bool touch(const PathComponents& path, bool is_folder) const;

private:
    void count(const PathComponents& file, int step);

    std::unordered_map<uint64_t, unsigned> files_;    // by a file's key: how many in flight
    std::unordered_map<uint64_t, unsigned> folders_;  // by the key of each folder on their way
};

// Names that the disk may take for another file of the moment: a short 8.3
// name ("LONGFI~1.TXT") may be a file in flight's, and ".unlha-" begins the
// temporary names of the files in flight. An entry with such a component is
// placed and written with nothing else in flight.
bool must_be_written_alone(const PathComponents& path);

}  // namespace lzh
