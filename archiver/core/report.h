// What one run of the reader tells its caller: lines of text for the DLL's
// output buffer or the tool's standard streams, and the counts behind them.
#pragma once

#include <string>

namespace lzh {

class Report {
public:
    void info(const std::wstring& line) { append(line); }
    // An error about one entry or the whole archive; any error fails the run.
    void error(const std::wstring& line) {
        ++errors_;
        append(L"error: " + line);
    }
    void warning(const std::wstring& line) { append(L"warning: " + line); }

    const std::wstring& text() const { return text_; }
    int errors() const { return errors_; }

private:
    void append(const std::wstring& line) {
        text_ += line;
        text_ += L'\n';
    }

    std::wstring text_;
    int errors_ = 0;
};

}  // namespace lzh
