// The command language of the Unlha entry, parsed from text already turned from
// the system's code page into Unicode:
//
//   COMMAND [SWITCHES] ARCHIVE [DESTINATION\] [PATTERNS...]
//
//   COMMAND      x (extract with folders), e (without folders), t (test),
//                l or v (list); letter case ignored.
//   SWITCHES     words that start with '-', anywhere after the command, letter
//                case ignored: -n (no progress window) and -threads=N (decode
//                on at most N threads, 1 to 64; -threads=1 decodes every entry
//                on the calling thread; without it, one thread per core) are
//                known; others are accepted and reported.
//   ARCHIVE      quoted ("C:\dl\My file.lzh") or one word.
//   DESTINATION  the folder, which ends in '\' (or '/'). Quoted, it is the quoted
//                text. Unquoted, it runs to the last '\' that is followed by a
//                blank, a quote or the end, so it may hold blanks: the viewer's
//                `x "C:\dl\a.lzh" C:\tempa\my work\ *.*"` extracts into
//                "C:\tempa\my work\". Without one, the current folder.
//   PATTERNS     file names with * and ?, quoted or not; a lone unpaired quote is
//                ignored; "*.*" or none means every file.
#pragma once

#include "archiver/core/extractor.h"

#include <optional>
#include <string>
#include <vector>

namespace lzh {

struct Command {
    Mode mode = Mode::extract;
    std::wstring archive;
    std::wstring destination;  // empty: the current folder
    std::vector<std::wstring> patterns;
    bool show_progress = true;  // -n turns it off
    unsigned threads = 0;       // -threads=N; 0: one per core
    std::vector<std::wstring> ignored_switches;
};

struct ParsedCommand {
    std::optional<Command> command;
    std::wstring problem;  // when there is no command
};

ParsedCommand parse_command(const std::wstring& text);

// Takes one switch word ("-n") into `command`, or into its ignored switches.
void take_switch(Command& command, const std::wstring& word);

}  // namespace lzh
