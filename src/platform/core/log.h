#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

/// Lines go to standard error. Any thread may log.
namespace toehold::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view line);

/// Drops the lines below `level`.
void setThreshold(Level level);

template <class... Args> void info(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void warn(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args> void error(fmt::format_string<Args...> format, Args&&... args) {
    write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Keeps the lines that are logged while it exists.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<std::string> lines() const;
    /// How many lines contain `text`.
    int count(std::string_view text) const;

private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
};

} // namespace toehold::log
