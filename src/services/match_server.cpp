/*
 * Runs a match server as a child process and turns the lines it prints into a stage, a port and a
 * list of passes.
 */
#include "services/match_server.h"

#include <sstream>

namespace toehold::services {

namespace {

std::vector<std::string> commandLine(const std::string& host, int port, std::vector<std::string> options) {
    options.insert(options.begin(), {"--port", std::to_string(port), "--listen", host, "--managed"});
    return options;
}

} // namespace

MatchServer::MatchServer(const std::filesystem::path& program, const std::string& host, int port,
                         std::vector<std::string> options)
    : process_(program, commandLine(host, port, std::move(options))), port_(port) {}

std::vector<std::string> MatchServer::listen() {
    std::vector<std::string> left;
    // Takes the lines that are there and stops when readLine gives none. Lines with an unknown
    // first word are skipped.
    while (const auto line = process_.readLine()) {
        std::istringstream words(*line);
        std::string report;
        words >> report;
        // The reported port replaces the wanted one, which may have been 0.
        if (report == "listening" && words >> port_) stage_ = Stage::Lobby;
        else if (report == "closed") stage_ = Stage::Racing;
        else if (std::string pass; report == "left" && words >> pass) left.push_back(pass);
    }
    return left;
}

} // namespace toehold::services
