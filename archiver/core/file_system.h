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

// One file being written. Unless committed, it is removed when destroyed, so a
// file cut short by an error never stays behind.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // False when the bytes could not be written (a full disk, say).
    virtual bool write(const uint8_t* data, size_t size) = 0;
    // Flushes and closes the file and sets its time; false when that failed
    // (the file is then removed).
    virtual bool commit(const Timestamp& modified) = 0;
};

// The destination folder.
class FileTree {
public:
    virtual ~FileTree() = default;
    // Creates the file, or empties the one already there, making the folders on
    // its way. Null, with `error` set, when it cannot.
    virtual std::unique_ptr<OutputFile> create_file(const PathComponents& path, std::wstring& error) = 0;
    virtual bool make_folder(const PathComponents& path, std::wstring& error) = 0;
};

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
