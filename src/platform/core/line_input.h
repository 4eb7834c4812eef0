#pragma once

#include <optional>
#include <string>

namespace toehold {

/// This process's standard input, a line at a time and without ever waiting: the other end of a `ChildProcess`.
class LineInput {
public:
    /// False once the input has ended. Lines that came before the end can still be taken.
    bool isOpen();
    std::optional<std::string> next();

private:
    std::string unread_;
};

/// Writes a line to standard output at once.
void printLine(const std::string& line);

} // namespace toehold
