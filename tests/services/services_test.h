#pragma once

#include "services/api.h"
#include "services/http_server.h"
#include "services/schema.h"
#include "support/postgres.h"
#include "support/services_client.h"

#include <gmock/gmock.h>

namespace toehold::services {

using namespace std::chrono_literals;

/// One instance inside the test's own process.
struct Instance {
    Database database;
    Api api;
    HttpServer server;

    Instance(const std::string& address, const Clock& clock)
        : database(address), api(database, clock), server(api, "127.0.0.1", 0) {
        createSchema(database);
    }
};

/// Every test runs on both databases, with a clock that moves only when it is told to.
class Services : public testing::TestWithParam<std::string> {
protected:
    TemporaryFolder folder;
    std::unique_ptr<Postgres> postgres = GetParam() == "PostgreSQL" ? std::make_unique<Postgres>() : nullptr;
    std::string address = postgres ? postgres->address() : "sqlite:" + (folder.path() / "a b.db").string();
    std::atomic<std::int64_t> time = 1'709'251'199'250; // the last second of 29 February 2024
    Clock clock = [this] { return time.load(); };
    Instance instance{address, clock};

    void pass(std::chrono::milliseconds duration) { time += duration.count(); }

    static ServicesClient playerAt(int port) {
        ServicesClient player(port);
        player.signIn();
        return player;
    }
    ServicesClient newPlayer() const { return playerAt(instance.server.port()); }
};

/// For what happens in another process.
inline bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

} // namespace toehold::services
