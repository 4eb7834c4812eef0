/*
 * Runs a child program and turns the port it reports into an address that callers await. url()
 * launches it and hands out a pending answer, update() has to be called again and again to resolve
 * that answer, and stop() fails it if it is still pending.
 */
#include "online/own_services.h"

#include <system_error>

namespace toehold {

OwnServices::OwnServices(std::filesystem::path program, std::string database, std::vector<std::string> options)
    : program_(std::move(program)), database_(std::move(database)), options_(std::move(options)) {}

Answer<std::string> OwnServices::url() {
    if (process_ && !process_->wait()) return url_;
    stop();
    // The game can't start without a sign-in, and a full disk must not keep the player out.
    std::vector<std::string> arguments{"--listen", "127.0.0.1:" + port_, "--db",
                                       database_,  "--or-in-memory",     "--managed"};
    arguments.insert(arguments.end(), options_.begin(), options_.end());
    url_ = {};
    try {
        process_.emplace(program_, arguments);
    } catch (const std::system_error& error) {
        // emplace() leaves process_ empty when it throws, so the next call of url() tries again.
        url_.resolve(RequestFailure(error.what()));
    }
    return url_;
}

void OwnServices::update(std::chrono::milliseconds patience) {
    if (!isStarting()) return;
    constexpr std::string_view report = "listening ";
    if (const auto line = process_->readLine(patience); line && line->starts_with(report)) {
        const std::string port = line->substr(report.size());
        // Port 0 lets the system choose, so the first start finds a free one and later starts can
        // ask for it again.
        if (keepPort) port_ = port;
        url_.resolve("http://127.0.0.1:" + port);
    } else if (process_->wait()) {
        stop();
    }
}

std::string OwnServices::start() {
    const Answer<std::string> answer = url();
    while (!answer.isReady()) update(std::chrono::milliseconds(100));
    return *answer.result();
}

void OwnServices::stop() {
    // Read before the reset, because isStarting() is false once process_ is empty.
    const bool wasStarting = isStarting();
    process_.reset();
    if (wasStarting) url_.resolve(RequestFailure("the game's own services did not start"));
}

} // namespace toehold
