/*
 * Sends lines to standard error through one spdlog logger and copies them to every living
 * `Recorder`. A single `Output` holds the logger, the list of recorders and the mutex that guards
 * both that list and the recorders' lines.
 */
#include "core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <mutex>

namespace toehold::log {
namespace {

struct Output {
    std::mutex mutex;
    std::vector<Recorder*> recorders;
    spdlog::logger logger{"toehold", std::make_shared<spdlog::sinks::stderr_sink_mt>()};

    Output() { logger.set_pattern("%T.%e %l: %v"); }
};

/// Never destroyed, so that destructors of statics may still log.
Output& output() {
    static auto* instance = new Output;
    return *instance;
}

spdlog::level::level_enum translate(Level level) {
    // Indexed by `Level`, so the order must match the enum.
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return levels[static_cast<int>(level)];
}

} // namespace

void write(Level level, std::string_view line) {
    output().logger.log(translate(level), line);
    // The logger's sink has its own lock; this one is for the recorders. They also get lines that
    // the threshold keeps from standard error.
    const std::lock_guard lock(output().mutex);
    for (Recorder* recorder : output().recorders) recorder->lines_.emplace_back(line);
}

void setThreshold(Level level) { output().logger.set_level(translate(level)); }

Recorder::Recorder() {
    const std::lock_guard lock(output().mutex);
    output().recorders.push_back(this);
}

Recorder::~Recorder() {
    // Under the lock, `write` can't be halfway through adding to this recorder as it goes away.
    const std::lock_guard lock(output().mutex);
    std::erase(output().recorders, this);
}

std::vector<std::string> Recorder::lines() const {
    const std::lock_guard lock(output().mutex);
    return lines_;
}

int Recorder::count(std::string_view text) const {
    // `lines` takes the mutex and returns a copy. Locking here as well would deadlock, as the
    // mutex is not recursive.
    return static_cast<int>(
        std::ranges::count_if(lines(), [&](const std::string& line) { return line.find(text) != line.npos; }));
}

} // namespace toehold::log
