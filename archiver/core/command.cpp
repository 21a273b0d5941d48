#include "archiver/core/command.h"

#include "base/rules/case_fold.h"

namespace lzh {
namespace {

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

class Scanner {
public:
    explicit Scanner(const std::wstring& text) : text_(text) {}

    void skip_blanks() {
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    }
    bool at_end() {
        skip_blanks();
        return pos_ >= text_.size();
    }
    wchar_t peek() const { return pos_ < text_.size() ? text_[pos_] : L'\0'; }

    // One word: a quoted run (the quotes dropped, an unpaired quote running to
    // the end) or a run up to the next blank.
    std::wstring word() {
        skip_blanks();
        std::wstring out;
        if (peek() == L'"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != L'"') out += text_[pos_++];
            if (pos_ < text_.size()) ++pos_;
            return out;
        }
        while (pos_ < text_.size() && !is_blank(text_[pos_])) {
            if (text_[pos_] != L'"') out += text_[pos_];
            ++pos_;
        }
        return out;
    }

    // The unquoted destination: up to the last separator followed by a blank,
    // a quote or the end. Empty (and nothing consumed) when there is none.
    std::wstring unquoted_folder() {
        skip_blanks();
        size_t end = std::wstring::npos;
        for (size_t i = pos_; i < text_.size(); ++i) {
            if (text_[i] != L'\\' && text_[i] != L'/') continue;
            if (i + 1 == text_.size() || is_blank(text_[i + 1]) || text_[i + 1] == L'"') end = i;
        }
        if (end == std::wstring::npos) return {};
        std::wstring out = text_.substr(pos_, end + 1 - pos_);
        pos_ = end + 1;
        return out;
    }

    std::wstring rest() const { return text_.substr(pos_); }
    size_t position() const { return pos_; }
    void set_position(size_t pos) { pos_ = pos; }

private:
    const std::wstring& text_;
    size_t pos_ = 0;
};

bool ends_with_separator(const std::wstring& s) { return !s.empty() && (s.back() == L'\\' || s.back() == L'/'); }

// The N of "-threads=N", or 0 when the word is not that switch with a number
// from 1 to the most.
unsigned thread_limit(const std::wstring& word) {
    static const std::wstring kName = L"-THREADS=";
    if (word.size() <= kName.size() || word.size() > kName.size() + 2 ||
        !base::same_ignoring_case(word.substr(0, kName.size()), kName))
        return 0;
    unsigned n = 0;
    for (size_t i = kName.size(); i < word.size(); ++i) {
        if (word[i] < L'0' || word[i] > L'9') return 0;
        n = n * 10 + static_cast<unsigned>(word[i] - L'0');
    }
    return n <= kMostDecodeThreads ? n : 0;
}

}  // namespace

void take_switch(Command& command, const std::wstring& word) {
    if (word == L"-n" || word == L"-N")
        command.show_progress = false;
    else if (const unsigned n = thread_limit(word))
        command.threads = n;
    else
        command.ignored_switches.push_back(word);
}

ParsedCommand parse_command(const std::wstring& text) {
    ParsedCommand result;
    Command command;
    Scanner scan(text);

    const std::wstring verb = scan.word();
    if (verb.size() != 1) {
        result.problem = L"no command: expected x, e, t or l";
        return result;
    }
    switch (verb[0] | 0x20) {
    case L'x':
        command.mode = Mode::extract;
        break;
    case L'e':
        command.mode = Mode::extract_flat;
        break;
    case L't':
        command.mode = Mode::test;
        break;
    case L'l':
    case L'v':
        command.mode = Mode::list;
        break;
    default:
        result.problem = L"unknown command: " + verb;
        return result;
    }

    // Switches come before the archive (and are also picked out of the patterns).
    for (;;) {
        if (scan.at_end()) {
            result.problem = L"no archive named";
            return result;
        }
        if (scan.peek() != L'-') break;
        take_switch(command, scan.word());
    }
    command.archive = scan.word();
    if (command.archive.empty()) {
        result.problem = L"no archive named";
        return result;
    }

    if (!scan.at_end()) {
        if (scan.peek() == L'"') {
            const size_t before = scan.position();
            std::wstring quoted = scan.word();
            if (ends_with_separator(quoted))
                command.destination = quoted;
            else
                scan.set_position(before);  // a quoted pattern, not a folder
        } else {
            command.destination = scan.unquoted_folder();
        }
    }
    while (!scan.at_end()) {
        std::wstring word = scan.word();
        if (word.empty()) continue;  // the viewer's unpaired final quote
        if (word[0] == L'-')
            take_switch(command, word);
        else
            command.patterns.push_back(word);
    }
    result.command = std::move(command);
    return result;
}

}  // namespace lzh
