#pragma once

#include "core/child_process.h"
#include "online/answer.h"

namespace toehold {

/// A toehold-services on loopback that this process owns. It ends when this process does, even by `kill -9`.
class OwnServices {
public:
    /// `database` as for --db; `options` are passed on.
    OwnServices(std::filesystem::path program, std::string database, std::vector<std::string> options = {});
    ~OwnServices() { stop(); }

    /// Starts the program unless it is running. A later start reuses the port of the first when `keepPort` is set.
    Answer<std::string> url();
    /// Looks for news from a starting program, for at most `patience`.
    void update(std::chrono::milliseconds patience = {});
    bool isStarting() const { return process_ && !url_.isReady(); }

    /// Starts the program and waits for it; for tools and tests. Throws RequestFailure.
    std::string start();
    void stop();
    ChildProcess& process() { return process_.value(); }

    bool keepPort = false;

private:
    std::filesystem::path program_;
    std::string database_;
    std::vector<std::string> options_;
    std::string port_ = "0";
    std::optional<ChildProcess> process_;
    Answer<std::string> url_;
};

} // namespace toehold
