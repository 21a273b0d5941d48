// The POSIX file system: names as UTF-8, folders walked with openat() and
// O_NOFOLLOW from the destination's own descriptor, so that no link, whether in
// the archive or already on disk, can lead a write outside the destination.
#include "archiver/core/file_system.h"

#include "archiver/core/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace lzh {
namespace {

std::wstring errno_text(int err) { return from_utf8(std::strerror(err)); }

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

class PosixArchive : public ReadableFile {
public:
    explicit PosixArchive(Descriptor fd) : fd_(std::move(fd)) {}
    long long read(uint8_t* dst, size_t n) override {
        for (;;) {
            const ssize_t got = ::read(fd_.get(), dst, n);
            if (got >= 0 || errno != EINTR) return got;
        }
    }
    bool seek(uint64_t offset) override {
        return ::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
    }

private:
    Descriptor fd_;
};

timespec to_timespec(const Timestamp& t) {
    timespec ts{};
    if (t.kind == Timestamp::Kind::dos_local) {
        std::tm tm{};
        const uint32_t date = t.dos >> 16, time = t.dos & 0xFFFF;
        tm.tm_year = 80 + static_cast<int>(date >> 9);
        tm.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
        tm.tm_mday = static_cast<int>(date & 31);
        tm.tm_hour = static_cast<int>(time >> 11);
        tm.tm_min = static_cast<int>((time >> 5) & 63);
        tm.tm_sec = static_cast<int>((time & 31) * 2);
        tm.tm_isdst = -1;
        ts.tv_sec = std::mktime(&tm);
    } else {
        ts.tv_sec = static_cast<time_t>((t.filetime - filetime_from_unix(0)) / 10000000);
    }
    return ts;
}

class PosixOutputFile : public OutputFile {
public:
    PosixOutputFile(Descriptor folder, std::string name, Descriptor fd)
        : folder_(std::move(folder)), name_(std::move(name)), fd_(std::move(fd)) {}
    ~PosixOutputFile() override {
        if (committed_) return;
        fd_.reset();
        ::unlinkat(folder_.get(), name_.c_str(), 0);
    }
    bool write(const uint8_t* data, size_t size) override {
        while (size > 0) {
            const ssize_t done = ::write(fd_.get(), data, size);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return false;
            data += done;
            size -= static_cast<size_t>(done);
        }
        return true;
    }
    bool commit(const Timestamp& modified) override {
        if (modified.kind != Timestamp::Kind::none) {
            const timespec mtime = to_timespec(modified);
            const timespec times[2] = {mtime, mtime};
            ::futimens(fd_.get(), times);  // a time that cannot be set loses no data
        }
        if (::close(fd_.release()) != 0) return false;
        committed_ = true;
        return true;
    }

private:
    Descriptor folder_;
    std::string name_;
    Descriptor fd_;
    bool committed_ = false;
};

class PosixTree : public FileTree {
public:
    explicit PosixTree(Descriptor root) : root_(std::move(root)) {}

    std::unique_ptr<OutputFile> create_file(const PathComponents& path, std::wstring& error) override {
        Descriptor folder = open_folders(path, path.size() - 1, error);
        if (!folder) return nullptr;
        const std::string name = to_utf8(path.back());
        Descriptor fd(::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd) {
            error = errno_text(errno);
            return nullptr;
        }
        return std::make_unique<PosixOutputFile>(std::move(folder), name, std::move(fd));
    }

    bool make_folder(const PathComponents& path, std::wstring& error) override {
        return static_cast<bool>(open_folders(path, path.size(), error));
    }

private:
    // Opens (making them when missing) the first `count` components as folders.
    Descriptor open_folders(const PathComponents& path, size_t count, std::wstring& error) {
        Descriptor current(::dup(root_.get()));
        for (size_t i = 0; i < count && current; ++i) {
            const std::string name = to_utf8(path[i]);
            if (::mkdirat(current.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
                error = errno_text(errno);
                return Descriptor();
            }
            Descriptor next(::openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!next) {
                error = errno == ELOOP ? L"a link is in the way" : errno_text(errno);
                return Descriptor();
            }
            current = std::move(next);
        }
        if (!current) error = errno_text(errno);
        return current;
    }

    Descriptor root_;
};

class PosixFileSystem : public FileSystem {
public:
    std::unique_ptr<ReadableFile> open_archive(const std::wstring& path, std::wstring& error) override {
        Descriptor fd(::open(to_utf8(path).c_str(), O_RDONLY | O_CLOEXEC));
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0) {
            error = errno_text(errno);
            return nullptr;
        }
        if (!S_ISREG(st.st_mode)) {
            error = L"not a file";
            return nullptr;
        }
        return std::make_unique<PosixArchive>(std::move(fd));
    }

    std::unique_ptr<FileTree> open_destination(const std::wstring& path, std::wstring& error) override {
        const std::string utf8 = to_utf8(path);
        // Make every missing parent, like mkdir -p; the user named this folder,
        // so links on the way to it are the user's own.
        for (size_t i = 1; i <= utf8.size(); ++i) {
            if (i == utf8.size() || utf8[i] == '/') ::mkdir(utf8.substr(0, i).c_str(), 0777);
        }
        Descriptor fd(::open(utf8.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd) {
            error = errno_text(errno);
            return nullptr;
        }
        return std::make_unique<PosixTree>(std::move(fd));
    }
};

}  // namespace

FileSystem& native_file_system() {
    static PosixFileSystem files;
    return files;
}

}  // namespace lzh
