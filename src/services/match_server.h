#pragma once

#include "core/child_process.h"

namespace toehold::services {

/// One toehold-server process, and what it has reported. It is sent "admit PASS" for each player to let in, and
/// answers "listening PORT" when ready, "left PASS" when a seat comes free and "closed" when its lobby closes.
class MatchServer {
public:
    enum class Stage { Starting, Lobby, Racing };

    /// Throws std::system_error when the program cannot start. Port 0 leaves the choice to the server.
    MatchServer(const std::filesystem::path& program, const std::string& host, int port,
                std::vector<std::string> options);

    /// Takes in the server's new reports, and returns the passes of the players who left.
    std::vector<std::string> listen();
    bool admit(const std::string& pass) { return process_.writeLine("admit " + pass); }

    Stage stage() const { return stage_; }
    int port() const { return port_; }
    bool hasEnded() { return process_.wait().has_value(); }

private:
    ChildProcess process_;
    int port_;
    Stage stage_ = Stage::Starting;
};

} // namespace toehold::services
