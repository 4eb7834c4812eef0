#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace toehold {

/// Another program, started without a shell and spoken to in lines over its standard input and output.
/// Its input ends when this process does, however that happens: a child that watches for it is never left behind.
class ChildProcess {
public:
    /// A program named without a folder is looked for on the PATH. Throws std::system_error when it cannot start.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    /// False when the child no longer reads. Never blocks.
    bool writeLine(const std::string& line);
    /// The next whole line of output, when one arrives in time.
    std::optional<std::string> readLine(std::chrono::milliseconds patience = {});
    /// The exit code (128 + the signal for a killed child), when the child ends in time.
    std::optional<int> wait(std::chrono::milliseconds patience = {});

    /// Asks the child to end, and kills it when it has not after a few seconds.
    void stop();
    /// Ends the child with no chance to clean up.
    void kill();

    int id() const { return id_; }

private:
    int id_ = 0;
    int input_ = -1;
    int output_ = -1;
    std::string unread_;
    std::optional<int> exitCode_;
};

} // namespace toehold
