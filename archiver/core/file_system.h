// What the reader needs of a file system, behind one interface with two
// implementations: POSIX (file_system_posix.cpp: the native tool and tests) and
// Win32 with the W functions (file_system_win32.cpp), so Japanese names survive
// whatever the system's code page is.
//
// Every path handed to a FileTree is a list of components already made safe by
// safe_name.h; the implementations create them below the destination folder and
// nowhere else, and never follow a link or reparse point met on the way.
#pragma once

#include "archiver/core/header.h"
#include "archiver/core/readable_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lzh {

using PathComponents = std::vector<std::wstring>;

// One file being written, always as a new file. When a file of its name is
// there already, the bytes go to a temporary name in the same folder and only
// commit() puts them in place, by renaming over the name, so the old file (or a
// hard link to one elsewhere) is replaced whole and never written into. Unless
// committed, the new file is removed when this is destroyed, so an entry that
// fails (bad data, a full disk, a cancel, an exception) leaves the old file
// exactly as it was and nothing else.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // False when the bytes could not be written (a full disk, say).
    virtual bool write(const uint8_t* data, size_t size) = 0;
    // A file written on another thread may be lent the bytes where they lie
    // instead, with OutputStream's promise (decoder.h): it reads them until
    // the next lend() returns or reclaim() does, and it keeps their room.
    virtual uint8_t* room_for_lent_bytes(size_t /*size*/) { return nullptr; }
    virtual bool lend(const uint8_t* data, size_t size) { return write(data, size); }
    virtual void reclaim() noexcept {}
    virtual void end_lending() noexcept { reclaim(); }
    // Waits until every byte given to write() is in the file (a file written on
    // another thread lags behind); false when any could not be written.
    virtual bool finish() { return true; }
    // Sets the time, closes the file and renames it over its name; false, with
    // `error` set, when any of that failed (the new file is then removed).
    virtual bool commit(const Timestamp& modified, std::wstring& error) = 0;
};

// What lies at a path below the destination, links not followed. `other` is
// what no file may be written over: a link, a device, or on Windows a short
// (8.3) name that opens a file of another name.
enum class NodeKind { missing, file, folder, other };

// The destination folder.
class FileTree {
public:
    virtual ~FileTree() = default;
    // Starts the file at `path`, making the folders on its way. Null, with
    // `error` set, when it cannot.
    virtual std::unique_ptr<OutputFile> create_file(const PathComponents& path, std::wstring& error) = 0;
    virtual bool make_folder(const PathComponents& path, std::wstring& error) = 0;
    // Makes nothing, not even the folders on the way.
    virtual NodeKind kind_of(const PathComponents& path) = 0;
};

// A temporary file's name: ".unlha-" and a serial number in hexadecimal, from a
// random start, created exclusively (another serial when one exists), so it is
// new in its folder. One exists for each entry being written, and an entry of
// a name that begins ".unlha-" is placed and written while no other is
// (paths_in_flight.h), so an archive name that happens to look the same never
// meets one.
std::wstring temporary_file_name(uint64_t serial);
uint64_t random_serial();

// Memory in whole pages from the system, given back to it when freed, for a
// buffer made afresh for each large file: the heap would keep one after the
// first, so that the process stays as large as while it was writing. The
// pages are freed by the deleter; std::bad_alloc when none can be had.
struct PagesDeleter {
    size_t size;
    void operator()(uint8_t* pages) const;
};
using Pages = std::unique_ptr<uint8_t[], PagesDeleter>;
Pages allocate_pages(size_t size);

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::unique_ptr<ReadableFile> open_archive(const std::wstring& path, std::wstring& error) = 0;
    // The destination, made (with its parents) when missing.
    virtual std::unique_ptr<FileTree> open_destination(const std::wstring& path, std::wstring& error) = 0;
};

// The platform's own file system: POSIX natively, Win32 on Windows.
FileSystem& native_file_system();

}  // namespace lzh
