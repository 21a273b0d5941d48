/*
 * Gives the archive tests a scratch folder, a way to run one command on the real file system, and
 * a snapshot of what it wrote. A test typically makes a TempDir, passes its path to run, and
 * compares files_below with the expected map.
 */
#include "test_support.h"

#include "archiver/core/kept_threads.h"
#include "archiver/core/text.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace lzh::test {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "lzh-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::map<std::string, std::string> files_below(const fs::path& root) {
    std::map<std::string, std::string> files;
    // A run that wrote nothing may leave no folder, and the iterator would throw on it.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Lexically: fs::relative would follow a link and name where it leads.
        const std::string name = entry.path().lexically_relative(root).generic_string();
        // Links are tested first because is_regular_file follows them.
        if (entry.is_symlink())
            files[name] = "<link>";
        else if (entry.is_regular_file())
            files[name] = read_file(entry.path());
    }
    return files;
}

std::string read_file(const fs::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string name_of_archive(std::string archive) {
    for (char& c : archive)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // gtest accepts only letters, digits and underscores in parameter names.
    return archive;
}

RunOutcome run(Mode mode, const fs::path& archive, const fs::path& destination) {
    Command command;
    command.mode = mode;
    command.archive = from_utf8(archive.string());
    command.destination = from_utf8(destination.string());
    KeptReport report;
    const ResultCode result = run_command(command, native_file_system(), report);
    return {result, report.text()};
}

void end_kept_threads() {
    const auto before = kept_threads_idle_end();
    set_kept_threads_idle_end(std::chrono::milliseconds(0));
    while (kept_threads_alive() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Restored only once the count is 0, so the zero idle time holds for the whole wait.
    set_kept_threads_idle_end(before);
}

}  // namespace lzh::test
