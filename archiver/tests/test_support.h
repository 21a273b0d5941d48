// Helpers of the native archive tests: fixture paths, a temporary folder on
// disk, the regular files below a folder, and one run of the reader.
#pragma once

#include "archiver/core/session.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace lzh::test {

namespace fs = std::filesystem;

inline fs::path fixture(const std::string& name) { return fs::path(LZH_FIXTURES_DIR) / name; }

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Regular files below `root` by their '/' path, with their contents. Symbolic
// links, which the reader must never create, are listed as "<link>".
std::map<std::string, std::string> files_below(const fs::path& root);

struct RunOutcome {
    ResultCode result;
    std::wstring report;
};

// Runs one command over the real POSIX file system.
RunOutcome run(Mode mode, const fs::path& archive, const fs::path& destination = {});

std::string read_file(const fs::path& path);

// Ends the threads earlier runs keep, so that a fork() that follows forks one
// thread only (a sanitizer's child makes no thread after a fork of several).
void end_kept_threads();

// A test's name after the archive of its table row: "os2_folders.lzh" gives
// "os2_folders_lzh". For INSTANTIATE_TEST_SUITE_P over rows with an `archive`.
std::string name_of_archive(std::string archive);
inline constexpr auto kArchiveRowName = [](const auto& info) { return name_of_archive(info.param.archive); };

}  // namespace lzh::test

namespace lzh {
inline void PrintTo(ResultCode code, std::ostream* os) { *os << "ResultCode " << static_cast<int>(code); }
}  // namespace lzh

namespace lzh::test {}  // namespace lzh::test
