// The POSIX file system: names as UTF-8, folders walked with openat() and
// O_NOFOLLOW from the destination's own descriptor, so that no link, whether in
// the archive or already on disk, can lead a write outside the destination.
// Files are written under a temporary name and renamed into place.
#include "archiver/core/file_system.h"

#include "archiver/core/text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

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
    long long read_at(uint64_t offset, uint8_t* dst, size_t n) override {
        for (;;) {
            const ssize_t got = ::pread(fd_.get(), dst, n, static_cast<off_t>(offset));
            if (got >= 0 || errno != EINTR) return got;
        }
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

// A new file: `written` is its own name, or a temporary name beside it that
// commit() renames over the name. Rename replaces the directory entry, so a
// hard link there keeps the bytes of the file it shares with a place outside
// the destination.
class PosixOutputFile : public OutputFile {
public:
    PosixOutputFile(Descriptor folder, std::string written, std::string name, Descriptor fd)
            : folder_(std::move(folder)), written_(std::move(written)), name_(std::move(name)), fd_(std::move(fd)) {}
    ~PosixOutputFile() override {
        if (placed_) return;
        fd_.reset();
        ::unlinkat(folder_.get(), written_.c_str(), 0);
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
    bool commit(const Timestamp& modified, std::wstring& error) override {
        if (modified.kind != Timestamp::Kind::none) {
            const timespec mtime = to_timespec(modified);
            const timespec times[2] = {mtime, mtime};
            ::futimens(fd_.get(), times);  // a time that cannot be set loses no data
        }
        if (::close(fd_.release()) != 0 ||
            (written_ != name_ && ::renameat(folder_.get(), written_.c_str(), folder_.get(), name_.c_str()) != 0)) {
            error = errno_text(errno);
            return false;
        }
        placed_ = true;
        return true;
    }

private:
    Descriptor folder_;
    std::string written_;
    std::string name_;
    Descriptor fd_;
    bool placed_ = false;
};

class PosixTree : public FileTree {
    static constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

public:
    explicit PosixTree(Descriptor root) : root_(std::move(root)) {}

    std::unique_ptr<OutputFile> create_file(const PathComponents& path, std::wstring& error) override {
        Descriptor folder = open_folders(path, path.size() - 1, true, error);
        if (!folder) return nullptr;
        const std::string name = to_utf8(path.back());
        struct stat st {};
        const bool taken = ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (taken && S_ISLNK(st.st_mode)) {
            error = L"a link is in the way";
            return nullptr;
        }
        // With nothing of the name there, the file is made under the name itself,
        // exclusively: there is nothing to keep, and no rename to pay for.
        if (!taken) {
            const int fd = ::openat(folder.get(), name.c_str(), kNewFile, 0666);
            if (fd >= 0) return std::make_unique<PosixOutputFile>(std::move(folder), name, name, Descriptor(fd));
            if (errno != EEXIST) {
                error = errno_text(errno);
                return nullptr;
            }
        }
        for (int attempt = 1;; ++attempt) {
            std::string temporary = to_utf8(temporary_file_name(serial_++));
            const int fd = ::openat(folder.get(), temporary.c_str(), kNewFile, 0666);
            if (fd >= 0)
                return std::make_unique<PosixOutputFile>(std::move(folder), std::move(temporary), name, Descriptor(fd));
            if (errno != EEXIST || attempt == 100) {
                error = errno_text(errno);
                return nullptr;
            }
        }
    }

    bool make_folder(const PathComponents& path, std::wstring& error) override {
        return static_cast<bool>(open_folders(path, path.size(), true, error));
    }

    NodeKind kind_of(const PathComponents& path) override {
        std::wstring ignored;
        int code = 0;
        Descriptor folder = open_folders(path, path.size() - 1, false, ignored, &code);
        if (!folder) return code == ENOENT || code == ENOTDIR ? NodeKind::missing : NodeKind::other;
        struct stat st {};
        if (::fstatat(folder.get(), to_utf8(path.back()).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? NodeKind::missing : NodeKind::other;
        return S_ISREG(st.st_mode) ? NodeKind::file : S_ISDIR(st.st_mode) ? NodeKind::folder : NodeKind::other;
    }

private:
    // Opens the first `count` components as folders, making them when missing
    // if `make` says so. On failure `error` tells why, and `code` the errno.
    Descriptor open_folders(const PathComponents& path, size_t count, bool make, std::wstring& error,
                            int* code = nullptr) {
        const auto fail = [&](int err) {
            error = err == ELOOP ? L"a link is in the way" : errno_text(err);
            if (code) *code = err;
            return Descriptor();
        };
        Descriptor current(::dup(root_.get()));
        if (!current) return fail(errno);
        for (size_t i = 0; i < count; ++i) {
            const std::string name = to_utf8(path[i]);
            if (make && ::mkdirat(current.get(), name.c_str(), 0777) != 0 && errno != EEXIST) return fail(errno);
            Descriptor next(::openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!next) return fail(errno);
            current = std::move(next);
        }
        return current;
    }

    Descriptor root_;
    uint64_t serial_ = random_serial();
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

void PagesDeleter::operator()(uint8_t* pages) const { ::munmap(pages, size); }

Pages allocate_pages(size_t size) {
    void* const pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    return Pages(static_cast<uint8_t*>(pages), PagesDeleter{size});
}

FileSystem& native_file_system() {
    static PosixFileSystem files;
    return files;
}

}  // namespace lzh
