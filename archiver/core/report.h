// What one run of the reader tells its caller, a line at a time as it goes: the
// listing, each entry extracted or tested, warnings and errors, and the count of
// errors behind the result. Where the lines go is the caller's: the tool writes
// each one out at once, the DLL keeps what fits in its caller's buffer
// (bounded_report.h), so nothing here grows with the archive.
#pragma once

#include <string>

namespace lzh {

// The kinds of line, in rising order of importance.
enum class LineKind { info, warning, error };

class Report {
public:
    virtual ~Report() = default;

    void info(const std::wstring& line) { add(LineKind::info, line); }
    void warning(const std::wstring& line) { add(LineKind::warning, L"warning: " + line); }
    // An error about one entry or the whole archive; any error fails the run.
    void error(const std::wstring& line) {
        ++errors_;
        add(LineKind::error, L"error: " + line);
    }
    int errors() const { return errors_; }

protected:
    // One whole line, without its line end.
    virtual void add(LineKind kind, const std::wstring& line) = 0;

private:
    int errors_ = 0;
};

// Every line kept, each ended by '\n': for runs known to be small, such as
// tests and the fuzz target's.
class KeptReport : public Report {
public:
    const std::wstring& text() const { return text_; }

protected:
    void add(LineKind, const std::wstring& line) override {
        text_ += line;
        text_ += L'\n';
    }

private:
    std::wstring text_;
};

}  // namespace lzh
