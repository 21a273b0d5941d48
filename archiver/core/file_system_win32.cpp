// The Win32 file system, with the W functions only. Paths are built as
// "\\?\C:\dest\a\b" from the destination's full path, so Windows applies none of
// its own name rewriting (the names are already safe), and long paths work.
// Every folder on the way is checked not to be a reparse point (a junction or
// link), and no file is written over one. Files are written under a temporary
// name and moved into place.
#include "archiver/core/file_system.h"

#include "base/rules/case_fold.h"

#include <windows.h>

#include <new>
#include <vector>

namespace lzh {
namespace {

std::wstring win32_error_text(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring out = n ? std::wstring(text, n) : L"Windows error " + std::to_wstring(code);
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L' ')) out.pop_back();
    return out;
}

class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    bool close() {
        const bool ok = !valid() || CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

class Win32Archive : public ReadableFile {
public:
    explicit Win32Archive(HANDLE h) : file_(h) {}
    // The offset goes in an OVERLAPPED, which a synchronous handle reads at
    // and waits for; the handle's own file pointer is never relied on.
    long long read_at(uint64_t offset, uint8_t* dst, size_t n) override {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        const DWORD ask = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
        if (!ReadFile(file_.get(), dst, ask, &got, &at)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
        return got;
    }
    // Every ReadFile is a call into the system (under Wine tens of microseconds):
    // reads of 256 KiB make that a small share of decoding them.
    size_t preferred_read_size() const override { return 256 * 1024; }

private:
    Handle file_;
};

FILETIME to_filetime(const Timestamp& t, bool& ok) {
    FILETIME ft{};
    ok = true;
    if (t.kind == Timestamp::Kind::dos_local) {
        FILETIME local{};
        ok = DosDateTimeToFileTime(static_cast<WORD>(t.dos >> 16), static_cast<WORD>(t.dos & 0xFFFF), &local) &&
             LocalFileTimeToFileTime(&local, &ft);
    } else {
        ft.dwLowDateTime = static_cast<DWORD>(t.filetime & 0xFFFFFFFF);
        ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(t.filetime) >> 32);
    }
    return ft;
}

// A new file: `written` is its own path, or a temporary one beside it that
// commit() moves over the path. The move replaces the directory entry, so a hard
// link there keeps the bytes of the file it shares with a place outside the
// destination.
class Win32OutputFile : public OutputFile {
public:
    Win32OutputFile(std::wstring written, std::wstring path, HANDLE h)
            : written_(std::move(written)), path_(std::move(path)), file_(h) {}
    ~Win32OutputFile() override {
        if (placed_) return;
        file_.close();
        DeleteFileW(written_.c_str());
    }
    bool write(const uint8_t* data, size_t size) override {
        while (size > 0) {
            const DWORD ask = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
            DWORD done = 0;
            if (!WriteFile(file_.get(), data, ask, &done, nullptr) || done == 0) return false;
            data += done;
            size -= done;
        }
        return true;
    }
    bool commit(const Timestamp& modified, std::wstring& error) override {
        if (modified.kind != Timestamp::Kind::none) {
            bool ok = false;
            const FILETIME ft = to_filetime(modified, ok);
            if (ok) SetFileTime(file_.get(), nullptr, nullptr, &ft);  // a time that cannot be set loses no data
        }
        if (!file_.close()) {
            error = win32_error_text(GetLastError());
            return false;
        }
        if (written_ == path_) {
            placed_ = true;
            return true;
        }
        // A read-only file of the name is replaced like any other, as archivers
        // always have: its attribute is cleared only now that the new file is
        // whole, and set again if the move fails, so a failure leaves it as it was.
        const DWORD existing = GetFileAttributesW(path_.c_str());
        if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_REPARSE_POINT)) {
            error = L"a link is in the way";
            return false;
        }
        const bool read_only = existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY);
        if (read_only) {
            const DWORD writable = existing & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
            SetFileAttributesW(path_.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL);
        }
        if (!MoveFileExW(written_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            const DWORD code = GetLastError();
            if (read_only) SetFileAttributesW(path_.c_str(), existing);
            error = win32_error_text(code);
            return false;
        }
        placed_ = true;
        return true;
    }

private:
    std::wstring written_;
    std::wstring path_;
    Handle file_;
    bool placed_ = false;
};

class Win32Tree : public FileTree {
public:
    explicit Win32Tree(std::wstring root) : root_(std::move(root)) {}

    std::unique_ptr<OutputFile> create_file(const PathComponents& path, std::wstring& error) override {
        std::wstring folder;
        if (!make_folders(path, path.size() - 1, folder, error)) return nullptr;
        const std::wstring full = folder + L'\\' + path.back();
        const DWORD existing = GetFileAttributesW(full.c_str());
        if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_REPARSE_POINT)) {
            error = L"a link is in the way";
            return nullptr;
        }
        // With nothing of the name there, the file is made under the name itself,
        // exclusively: there is nothing to keep, and no move to pay for.
        if (existing == INVALID_FILE_ATTRIBUTES) {
            HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) return std::make_unique<Win32OutputFile>(full, full, h);
            const DWORD code = GetLastError();
            if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
                error = win32_error_text(code);
                return nullptr;
            }
        }
        for (int attempt = 1;; ++attempt) {
            std::wstring temporary = folder + L'\\' + temporary_file_name(serial_++);
            HANDLE h =
                CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) return std::make_unique<Win32OutputFile>(std::move(temporary), full, h);
            const DWORD code = GetLastError();
            if ((code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) || attempt == 100) {
                error = win32_error_text(code);
                return nullptr;
            }
        }
    }

    bool make_folder(const PathComponents& path, std::wstring& error) override {
        std::wstring full;
        return make_folders(path, path.size(), full, error);
    }

    NodeKind kind_of(const PathComponents& path) override {
        std::wstring full = root_;
        for (const std::wstring& component : path) {
            full += L'\\';
            full += component;
        }
        const DWORD attributes = GetFileAttributesW(full.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD code = GetLastError();
            return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? NodeKind::missing : NodeKind::other;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return NodeKind::other;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return NodeKind::folder;
        // "LONGFI~1.TXT" opens longfilename.txt, "LONGFO~1\\a.txt" the a.txt of
        // longfoldername: a short (8.3) name on the way names another file,
        // which writing there would replace. Each component is looked up as
        // the disk spells it (GetLongPathNameW does not, under Wine, for "\\?\").
        std::wstring on_the_way = root_;
        for (const std::wstring& component : path) {
            on_the_way += L'\\';
            on_the_way += component;
            WIN32_FIND_DATAW found;
            const HANDLE find = FindFirstFileW(on_the_way.c_str(), &found);
            if (find == INVALID_HANDLE_VALUE) return NodeKind::other;
            FindClose(find);
            if (!base::same_ignoring_case(found.cFileName, component)) return NodeKind::other;
        }
        return NodeKind::file;
    }

private:
    bool make_folders(const PathComponents& path, size_t count, std::wstring& full, std::wstring& error) {
        full = root_;
        for (size_t i = 0; i < count; ++i) {
            full += L'\\';
            full += path[i];
            if (!CreateDirectoryW(full.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
                error = win32_error_text(GetLastError());
                return false;
            }
            const DWORD attributes = GetFileAttributesW(full.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                error = L"a file of that name is in the way";
                return false;
            }
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                error = L"a link is in the way";
                return false;
            }
        }
        return true;
    }

    std::wstring root_;
    uint64_t serial_ = random_serial();
};

// "\\?\" plus the full path, without its trailing separator.
std::wstring extended_path(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::vector<wchar_t> buffer(n + 1);
    const DWORD got = GetFullPathNameW(path.c_str(), n + 1, buffer.data(), nullptr);
    std::wstring full(buffer.data(), got);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    if (full.compare(0, 4, L"\\\\?\\") == 0) return full;
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

class Win32FileSystem : public FileSystem {
public:
    std::unique_ptr<ReadableFile> open_archive(const std::wstring& path, std::wstring& error) override {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            error = win32_error_text(GetLastError());
            return nullptr;
        }
        return std::make_unique<Win32Archive>(h);
    }

    std::unique_ptr<FileTree> open_destination(const std::wstring& path, std::wstring& error) override {
        const std::wstring root = extended_path(path);
        // Make every missing parent; "\\?\C:" itself, and shares, exist already.
        for (size_t i = 4; i <= root.size(); ++i) {
            if (i == root.size() || root[i] == L'\\') CreateDirectoryW(root.substr(0, i).c_str(), nullptr);
        }
        const DWORD attributes = GetFileAttributesW(root.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error = attributes == INVALID_FILE_ATTRIBUTES ? win32_error_text(GetLastError()) : L"not a folder";
            return nullptr;
        }
        return std::make_unique<Win32Tree>(root);
    }
};

}  // namespace

void PagesDeleter::operator()(uint8_t* pages) const { VirtualFree(pages, 0, MEM_RELEASE); }

Pages allocate_pages(size_t size) {
    void* const pages = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!pages) throw std::bad_alloc();
    return Pages(static_cast<uint8_t*>(pages), PagesDeleter{size});
}

FileSystem& native_file_system() {
    static Win32FileSystem files;
    return files;
}

}  // namespace lzh
