#pragma once

#include "services/peer_limits.h"

#include <memory>
#include <string>

namespace toehold::services {

class Api;

/// Serves the API over HTTP from construction to destruction, with a thread for each request while it is answered, and
/// within the limits of each client's address.
class HttpServer {
public:
    /// Port 0 takes any free one. Throws std::runtime_error when the address cannot be had.
    HttpServer(Api& api, const std::string& host, int port, const PeerLimits::Settings& limits = {});
    ~HttpServer();

    int port() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace toehold::services
