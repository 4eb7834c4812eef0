/*
 * Measures the services program over HTTP, on SQLite and on PostgreSQL. A Host starts the program
 * on a database of its own, addProfiles fills that database directly, and signed-in clients send
 * the timed requests. The leaderboards are timed over a small and a large database, which shows
 * how the time grows with the number of profiles. The uploads come from many threads at once and
 * are checked afterwards against what the server kept.
 */
#include "core/assets.h"
#include "figures.h"
#include "online/own_services.h"
#include "services/documents.h"
#include "support/postgres.h"
#include "support/services_client.h"

#include <random>
#include <thread>

namespace toehold::bench {
namespace {

using nlohmann::json;
using Stopwatch = std::chrono::steady_clock;

double secondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

/// The real program on an empty database.
struct Host {
    // The order of the members matters. The database needs the folder or the PostgreSQL server,
    // and the services need the database; on destruction the services go first and the folder
    // last.
    TemporaryFolder folder;
    std::unique_ptr<Postgres> postgres;
    std::string database = postgres ? postgres->address() : "sqlite:" + (folder.path() / "services.db").string();
    // Every client comes from this machine's one address, as from a proxy's.
    OwnServices services{programFolder() / "toehold-services", database, {"--proxy", "127.0.0.1"}};
    std::string url = services.start();

    explicit Host(std::string_view kind) : postgres(kind == "PostgreSQL" ? std::make_unique<Postgres>() : nullptr) {}

    ServicesClient newPlayer() const {
        ServicesClient player(url);
        player.signIn();
        return player;
    }
};

/// As in real life, most players have won no race, and many have never reached the top.
json someProfile(std::mt19937& random) {
    const auto upTo = [&](int most) { return std::uniform_int_distribution(0, most)(random); };
    // About 9 in 10 profiles have an lbversion of 1 and about half have a speedrun, so some 450 of
    // 1,000 pass the speedrun board's filter, far more than the 50 rows it must return.
    return {{"username", "Climber " + std::to_string(upTo(99'999))},
            {"url", ""},
            {"lbversion", upTo(9) > 0 ? 1 : 0},
            {"speedrun", upTo(1) * (400 + upTo(3000))},
            {"multiplayerwin", upTo(4) > 0 ? 0 : upTo(300)},
            {"CharacterString", "0_1_2_4_"},
            {"AchievementString", "jump1_fall1_grab1_"},
            {"win", upTo(50)},
            {"character", upTo(9)},
            {"achievement", 3},
            {"Coin", upTo(5000)},
            {"Fallinwater", upTo(500)},
            {"Jumpingg", upTo(9000)},
            {"LedgeGrab", upTo(9000)},
            {"TotalFeetDitance", upTo(90'000)}};
}

void addProfiles(const Host& host, int count) {
    std::mt19937 random(count);
    services::Database(host.database).transaction([&](services::Sql& sql) {
        for (int i = 0; i < count; ++i)
            services::Documents(sql).write(services::collectionNamed("users2"), randomHex(16), someProfile(random));
    });
}

/// Milliseconds from the request to the 50 parsed rows, over HTTP.
double timeBoard(ServicesClient& player, const char* query) {
    const auto start = Stopwatch::now();
    if (player.send("POST", "/v1/queries/users2", query).json.at("documents").size() != 50)
        throw std::runtime_error("the board is not full");
    return secondsSince(start) * 1000;
}

void leaderboards(benchmark::State& state, const std::string& kind) {
    constexpr const char* queries[] = {
        R"({"orderBy": "multiplayerwin", "descending": true, "limit": 50})",
        R"({"where": [{"field": "lbversion", "is": "==", "value": 1}, {"field": "speedrun", "is": ">", "value": 0}],
            "orderBy": "speedrun", "limit": 50})",
    };
    const Host small(kind), large(kind);
    addProfiles(small, 1000);
    addProfiles(large, 100'000);
    ServicesClient players[] = {small.newPlayer(), large.newPlayer()};

    std::vector<double> times[2][2]; // by size and by board; taken in turns, so that other load falls on all alike
    for (auto _ : state)
        for (const int size : {0, 1})
            for (const int board : {0, 1}) times[size][board].push_back(timeBoard(players[size], queries[board]));

    const auto median = [&](int size, int board) { return percentile(times[size][board], 0.5); };
    report({"the slower leaderboard over 100,000 profiles on " + kind, std::max(median(1, 0), median(1, 1)), 5, "ms"});
    // Each board is compared with itself: 3 ms against 2 ms makes 1.5, and the worse of the two
    // ratios counts.
    report({"the same against 1,000 profiles", std::max(median(1, 0) / median(0, 0), median(1, 1) / median(0, 1)), 2,
            "×"});
}
BENCHMARK_CAPTURE(leaderboards, sqlite, "SQLite")->Iterations(500);
BENCHMARK_CAPTURE(leaderboards, postgres, "PostgreSQL")->Iterations(500);

void uploads(benchmark::State& state) {
    constexpr int clients = 64, uploadsEach = 200;
    const Host host("PostgreSQL");
    addProfiles(host, 10'000);
    // Filled before any thread starts, since growing the vector would move clients in use. After
    // that each thread touches only its own player and its own entry of lastSent.
    std::vector<ServicesClient> players;
    for (int i = 0; i < clients; ++i) players.push_back(host.newPlayer());

    std::atomic<int> lost = 0;
    std::vector<json> lastSent(clients);
    const auto start = Stopwatch::now();
    for (auto _ : state) {
        // The threads join as this vector goes out of scope, so the rate below covers finished
        // uploads only.
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                std::mt19937 random(i);
                for (int upload = 0; upload < uploadsEach; ++upload)
                    lost += players[i].upload(lastSent[i] = someProfile(random)) != 200;
            });
    }
    // This counts 12,800 uploads, which holds for a single iteration. The rate is taken before the
    // profiles are read back, or that would count as upload time.
    const double rate = clients * uploadsEach / secondsSince(start);
    // Finds an upload that was answered with 200 but not kept, as far as each client's last one
    // shows.
    for (unsigned i = 0; i < clients; ++i) lost += players[i].profile() != lastSent[i];

    report({"profile uploads from 64 clients at once, on PostgreSQL", rate, 1000, "a second", Figure::Goal::AtLeast});
    report({"of those, refused or lost", double(lost), 0, "uploads"});
}
BENCHMARK(uploads)->Iterations(1)->UseRealTime();

} // namespace
} // namespace toehold::bench
