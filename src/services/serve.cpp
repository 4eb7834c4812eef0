/*
 * Runs one instance: it sets up the API, the matchmaker and the HTTP server, then uses the calling
 * thread for matchmaking rounds until it is asked to stop. The pause between rounds is itself the
 * wait for that request, so stopping cuts it short. On return the server goes first, then the
 * matchmaker with its matches, then the API.
 */
#include "services/serve.h"

#include "core/log.h"
#include "services/api.h"
#include "services/database.h"
#include "services/http_server.h"

#include <csignal>
#include <iostream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace toehold::services {

namespace {

using namespace std::chrono_literals;

constexpr auto matchmakingInterval = 100ms;
constexpr auto pauseAfterFailure = 2s;

/// The reasons to end: a signal, or the end of the input of a managed instance.
class StopRequest {
public:
    explicit StopRequest(bool watchInput) {
        sigset_t signals;
        sigemptyset(&signals);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
        // New threads inherit this mask, so it must be set before any start; a thread without it
        // could take the signal and end the process at once.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
        // poll() ignores a negative descriptor, which turns the input watch off. POLLRDHUP asks
        // for the end of the input, so data waiting there doesn't count.
        watched_ = {{{signalfd(-1, &signals, SFD_CLOEXEC), POLLIN, 0}, {watchInput ? STDIN_FILENO : -1, POLLRDHUP, 0}}};
    }
    ~StopRequest() { close(watched_[0].fd); }

    bool comesWithin(std::chrono::milliseconds time) {
        // The signal is never read from its descriptor, so once one has come, later calls return
        // true too.
        return poll(watched_.data(), watched_.size(), static_cast<int>(time.count())) > 0;
    }

private:
    std::array<pollfd, 2> watched_;
};

/// Each connection holds a descriptor while it waits, though no thread: let the services keep as many as they may.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

void serve(Database& database, const ServeOptions& options) {
    StopRequest stop(options.managed);
    raiseDescriptorLimit();
    Api api(database, options.clock);
    Matchmaker matchmaker(database, options.clock, options.matchmaking);
    const HttpServer server(api, options.host, options.port, options.limits);
    log::info("the services are listening on {}:{}", options.host, server.port());
    // std::endl also flushes, so a reader at the other end of a pipe gets the port at once.
    if (options.managed) std::cout << "listening " << server.port() << std::endl;

    // The first pause is zero, so matchmaking begins without delay unless a stop is already
    // pending.
    for (std::chrono::milliseconds pause = 0ms; !stop.comesWithin(pause);) {
        try {
            matchmaker.step();
            pause = matchmakingInterval;
        } catch (const DatabaseError& error) {
            log::error("matchmaking waits for the database: {}", error.what());
            pause = pauseAfterFailure;
        }
    }
}

} // namespace toehold::services
