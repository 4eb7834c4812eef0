/*
 * Gathers what standard input has ready into `unread_` and hands it out by lines. A `poll` with no
 * timeout precedes each `read`, so neither blocks.
 */
#include "core/line_input.h"

#include <array>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace toehold {

bool LineInput::isOpen() {
    for (pollfd input{STDIN_FILENO, POLLIN, 0}; poll(&input, 1, 0) > 0;) {
        std::array<char, 512> buffer;
        const auto count = read(STDIN_FILENO, buffer.data(), buffer.size());
        // At the end of input `poll` still reports an event and `read` gives 0; a failed read
        // counts as the end too.
        if (count <= 0) return false;
        unread_.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return true;
}

std::optional<std::string> LineInput::next() {
    // The answer is ignored, since lines gathered before the end must still come out. An
    // unfinished line waits in `unread_`.
    isOpen();
    const std::size_t end = unread_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = unread_.substr(0, end);
    unread_.erase(0, end + 1);
    return line;
}

void printLine(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

} // namespace toehold
