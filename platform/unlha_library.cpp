#include "platform/unlha_library.h"

#include "base/rules/join_path.h"
#include "platform/error.h"
#include "platform/files.h"
#include "texts/rules/program_texts.h"

#include <algorithm>

namespace platform {

namespace {

std::wstring LibraryBesideProgram() { return base::join_path(ProgramFolder(), L"unlha32.dll"); }

}  // namespace

UnlhaLibrary::UnlhaLibrary() : UnlhaLibrary(LibraryBesideProgram()) {}

UnlhaLibrary::UnlhaLibrary(const std::wstring& libraryPath) {
    // A full path with LOAD_WITH_ALTERED_SEARCH_PATH: the library is this file and
    // no other, and its own dependencies are looked for beside it, never in the
    // current folder first.
    module_ = ModuleHandle(LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module_.valid()) {
        missing_ = texts::Fill(texts::kMissingLibrary, {libraryPath});
        return;
    }
    entry_ = reinterpret_cast<UnlhaEntry>(reinterpret_cast<void*>(GetProcAddress(module_.get(), "Unlha")));
    if (!entry_) missing_ = texts::Fill(texts::kMissingEntry, {libraryPath});
}

bool UnlhaLibrary::available() const { return entry_ != nullptr; }

std::wstring UnlhaLibrary::missingWhat() const { return missing_; }

int UnlhaLibrary::Call(HWND hwnd, const std::string& commandText, std::string& output, unsigned long size) {
    if (!entry_)
        throw Error(module_.valid() ? ERROR_PROC_NOT_FOUND : ERROR_MOD_NOT_FOUND,
                    "unlha32.dll or its Unlha is missing");
    // The archiver may fill all size bytes; one more keeps the buffer NUL-ended.
    std::string buffer = output;
    buffer.resize(std::max<size_t>(buffer.size(), size) + 1, '\0');
    const int result = entry_(hwnd, commandText.c_str(), buffer.data(), static_cast<DWORD>(size));
    output.assign(buffer.c_str());
    return result;
}

}  // namespace platform
