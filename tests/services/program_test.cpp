#include "services_test.h"

#include "core/assets.h"
#include "services/client_stream.h"
#include "support/raw_connection.h"
#include "support/release_archive.h"

#include <sys/resource.h>

namespace toehold::services {
namespace {

namespace fs = std::filesystem;

const std::filesystem::path program = programFolder() / "toehold-services";

int exitCodeOf(const std::vector<std::string>& arguments) { return ChildProcess(program, arguments).wait(60s).value(); }

struct Running {
    ChildProcess process;
    int port = std::stoi(process.readLine(60s).value().substr(sizeof "listening"));

    explicit Running(const std::string& database)
        : process(program, {"--listen", "127.0.0.1:0", "--db", database, "--managed"}) {}
};

TEST_P(Services, AnAcknowledgedWriteSurvivesAKill) {
    Running first(address);
    ServicesClient player = playerAt(first.port);
    std::atomic<int> acknowledged = 0;
    std::jthread writer([&] {
        while (player.upload({{"Coin", acknowledged + 1}}) == 200) ++acknowledged;
    });
    EXPECT_TRUE(eventually([&] { return acknowledged >= 20; }));
    first.process.kill();
    writer.join();

    Running second(address);
    player.connectTo(second.port);
    EXPECT_GE(player.profile()["Coin"].get<int>(), acknowledged);
    second.process.stop();
    EXPECT_EQ(second.process.wait(), 0);
}

/// Runs a command of the host's, and gives its exit code and all that it printed, errors too.
std::pair<int, std::string> hostRuns(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"-c", "exec \"$0\" \"$@\" 2>&1", program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess process("sh", command);
    std::string printed;
    while (const auto line = process.readLine(60s)) printed += *line + '\n';
    return {process.wait(60s).value(), printed};
}

TEST_P(Services, TheOperatorSwitchesMaintenanceAndAsksWhichItIs) {
    const struct {
        std::vector<std::string> arguments;
        const char* printed;
        bool on;
    } steps[] = {
        {{"maintenance"}, "maintenance is off\n", false},
        {{"maintenance", "on"}, "maintenance is now on: games that start from now on show the race as closed\n", true},
        {{"maintenance", "on"}, "maintenance was on already\n", true},
        {{"maintenance"}, "maintenance is on\n", true},
        {{"maintenance", "off"}, "maintenance is now off: games that start from now on open the race\n", false},
    };
    for (auto [arguments, printed, on] : steps) {
        arguments.insert(arguments.end(), {"--db", address});
        EXPECT_EQ(hostRuns(arguments), std::pair(0, std::string(printed)));
        EXPECT_EQ(newPlayer().send("GET", "/v1/documents/GameSettings/setting").json["document"]["Maintenance"], on);
    }
}

TEST_P(Services, TheOperatorPublishesAndWithdrawsARelease) {
    const std::string key = folder.path() / "release.key";
    const std::string publicKey = ChildProcess(program, {"release-key", key}).readLine(60s).value();
    const std::string archive = packRelease(folder.path(), "1.2.0", publicKey, *fromHex(randomHex(600'000)));
    const std::string bytes = readFile(archive);
    const auto offered = [&] {
        return ServicesClient(instance.server.port()).send("GET", "/v1/release").json["release"];
    };

    EXPECT_EQ(offered(), nullptr);
    const Release release{"1.2.0", std::ssize(bytes), digestOf(bytes)};
    EXPECT_EQ(hostRuns({"publish", "1.2.0", archive, "--key", key, "--db", address}),
              std::pair(0, fmt::format("published 1.2.0, {} bytes, digest {}\n", release.size, release.digest)));
    const Json json = offered();
    EXPECT_TRUE(isSignedBy(publicKey, release.statement(), json["signature"].get<std::string>()));
    EXPECT_TRUE(httplib::Client("127.0.0.1", instance.server.port()).Get("/v1/release/" + release.digest)->body ==
                bytes);
    EXPECT_THAT(
        hostRuns({"publish", "1.2.1", packRelease(folder.path(), "1.2.1", publicKey), "--key", key, "--db", address}),
        testing::Pair(0, testing::EndsWith(", in place of 1.2.0\n")));

    EXPECT_EQ(hostRuns({"withdraw", "--db", address}),
              std::pair(0, std::string("withdrew 1.2.1: games are offered no update\n")));
    EXPECT_EQ(offered(), nullptr);
    EXPECT_EQ(hostRuns({"withdraw", "--db", address}),
              std::pair(0, std::string("no release was on offer, and none is\n")));
}

TEST_P(Services, PublishRefusesWhatNoGameCouldInstallOrUpdateFrom) {
    const std::string key = folder.path() / "release.key";
    const std::string publicKey = ChildProcess(program, {"release-key", key}).readLine(60s).value();
    const std::string text = folder.path() / "notes.txt";
    writeFile(text, "the new version has a longer ladder\n");
    const fs::path unrunnable = packRelease(folder.path(), "1.0.1", publicKey);
    writeFile(folder.path() / "release-1.0.1/bin/toehold-server", "#!/bin/sh\nexit 127\n");
    fs::permissions(folder.path() / "release-1.0.1/bin/toehold-server", fs::perms::owner_all);
    ChildProcess("tar", {"-czf", unrunnable, "-C", folder.path() / "release-1.0.1", "bin", "assets"}).wait(60s);

    const std::pair<std::string, std::string> cases[] = {
        {text, "notes.txt is not a release: tar cannot unpack it"},
        {unrunnable, "is not a release: bin/toehold-server does not run on this machine (it ends with 127)"},
        {packRelease(folder.path(), "1.0.2", ""), "its assets/online.json has no releaseKey"},
        {packRelease(folder.path(), "1.0.3", KeyPair::generate().publicKey()),
         "but the key given to sign it is " + publicKey},
    };
    for (const auto& [archive, reason] : cases) {
        const auto [exitCode, printed] = hostRuns({"publish", "1.0.0", archive, "--key", key, "--db", address});
        EXPECT_EQ(exitCode, 1) << reason;
        EXPECT_THAT(printed, testing::HasSubstr(reason));
    }
    EXPECT_EQ(ServicesClient(instance.server.port()).send("GET", "/v1/release").json["release"], nullptr);
}

TEST(ServicesProgram, TheHostsCommandsOpenOnlyAnInstancesDatabase) {
    const TemporaryFolder folder;
    const fs::path missing = folder.path() / "tohold.db", empty = folder.path() / "empty.db";
    Database("sqlite:" + empty.string()); // a database, but no instance's
    const Postgres postgres;
    Database(postgres.address()).execute(R"(CREATE DATABASE "other")");
    const std::string otherPostgres = "postgresql:///other?user=toehold&host=" + postgres.socketFolder();
    writeFile(folder.path() / "game.tar", "");

    const std::pair<std::string, const char*> databases[] = {
        {"sqlite:" + missing.string(), "there is no database at "},
        {"sqlite:" + empty.string(), "the database holds no instance's tables"},
        {otherPostgres, "the database holds no instance's tables"},
        {"postgresql:///missing?user=toehold&host=" + postgres.socketFolder(), "\"missing\" does not exist"},
    };
    const std::vector<std::string> commands[] = {
        {"maintenance", "on"},
        {"maintenance"},
        {"withdraw"},
        {"publish", "1.0.0", folder.path() / "game.tar", "--key", folder.path() / "release.key"}};
    for (const auto& [database, reason] : databases)
        for (auto command : commands) {
            command.insert(command.end(), {"--db", database});
            const auto [exitCode, printed] = hostRuns(command);
            EXPECT_EQ(exitCode, 1) << command[0] << ' ' << database;
            EXPECT_THAT(printed, testing::HasSubstr(reason)) << command[0];
        }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Database("sqlite:" + empty.string()).selectValue<std::int64_t>("SELECT COUNT(*) FROM sqlite_master"), 0);
    EXPECT_EQ(
        Database(otherPostgres)
            .selectValue<std::int64_t>("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'"),
        0);
}

/// A client of the services from another loopback address than the players' 127.0.0.1.
std::unique_ptr<httplib::Client> clientFrom(const char* from, int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_read_timeout(10);
    client->set_socket_options([from](socket_t socket) {
        sockaddr_in address{AF_INET, 0, {}};
        inet_pton(AF_INET, from, &address.sin_addr);
        bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    });
    return client;
}

/// What the players at the other addresses do meanwhile: each request must be answered within a second.
void expectOthersServed(ServicesClient& player, httplib::Client& neighbour) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(player.upload({{"Coin", 5}}), 200);
    const auto result = neighbour.Get("/health");
    EXPECT_TRUE(result && result->status == 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(ServicesProgram, OneAddressKeepsNoOtherOut) {
    const TemporaryFolder folder;
    const std::string database = "sqlite:" + (folder.path() / "services.db").string();
    Running services(database);
    ServicesClient player(services.port);
    player.signIn();
    const auto neighbour = clientFrom("127.0.0.3", services.port);

    // More stalled connections than an instance has threads: half the start of a request, half a body that never
    // comes, and one that trickles in a byte at a time, as if each byte were the last before a timeout.
    std::list<RawConnection> stalled;
    stalled.emplace_back(services.port, "GET /health HTTP/1.1\r\nX: ", "127.0.0.2");
    std::jthread trickle([&trickler = stalled.front()](std::stop_token stop) {
        while (!stop.stop_requested() && trickler.sendMore("a")) std::this_thread::sleep_for(250ms);
    });
    for (int i = 0; i < 1000; ++i)
        stalled.emplace_back(services.port,
                             i % 2 ? "GET /hea" : "PUT /v1/documents/users2/a HTTP/1.1\r\nContent-Length: 9\r\n\r\n{",
                             "127.0.0.2");
    const auto stalledAt = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) expectOthersServed(player, *neighbour);
    const auto deadline = stalledAt + ClientStream::patience + 3s;
    EXPECT_EQ(std::ranges::count_if(stalled, [&](const RawConnection& each) { return !each.endsBy(deadline); }), 0)
        << "a request too slow to finish was let go on";
    trickle.request_stop();

    // Then a flood of sign-in challenges, which are written to the database.
    const auto floodStart = std::chrono::steady_clock::now();
    std::atomic<int> written = 0, refused = 0;
    {
        std::vector<std::jthread> flood;
        for (int i = 0; i < 4; ++i)
            flood.emplace_back([&, port = services.port] {
                const auto client = clientFrom("127.0.0.2", port);
                for (int request = 0; request < 2000 && std::chrono::steady_clock::now() < floodStart + 2s; ++request) {
                    const auto result = client->Post("/v1/challenges");
                    ++(result && result->status == 200 ? written : refused);
                }
            });
        while (std::chrono::steady_clock::now() < floodStart + 2s) {
            expectOthersServed(player, *neighbour);
            std::this_thread::sleep_for(100ms);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - floodStart).count();
    const PeerLimits::Settings limits;
    EXPECT_GT(refused, 0);
    EXPECT_LE(written, limits.burst + limits.requestsPerSecond * seconds + 1);

    // A profile holds only the fields of a profile, so that nobody can pad the leaderboards.
    EXPECT_EQ(player.upload({{"username", "Ana"}, {"padding", std::string(8000, 'x')}}), 400);
    EXPECT_EQ(player.profile(), Json({{"Coin", 5}}));

    services.process.stop();
    ASSERT_EQ(services.process.wait(60s), 0);
    EXPECT_EQ(Database(database).selectValue<std::int64_t>("SELECT COUNT(*) FROM challenges").value_or(-1), written)
        << "a refused request changed the database";
}

TEST(ServicesProgram, SilentSocketsFromManyAddressesKeepNobodyWaiting) {
    const TemporaryFolder folder;
    Running services("sqlite:" + (folder.path() / "services.db").string());
    ServicesClient player(services.port, "127.0.0.250");
    player.signIn();

    // 60 addresses, each with 60 connections that never send a byte, each opened again as the services close it.
    constexpr int addresses = 60, socketsEach = 60;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    ASSERT_GT(files.rlim_cur, addresses * socketsEach + 100u) << "this system lets a process open too few files";
    std::vector<std::string> from;
    for (int i = 0; i < addresses; ++i) from.push_back(fmt::format("127.0.1.{}", i + 1));
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < addresses * socketsEach; ++i)
        silent.push_back(std::make_unique<RawConnection>(services.port, "", from[i % addresses].c_str()));
    std::atomic<int> reopened = 0;
    std::jthread renewer([&](std::stop_token stop) {
        std::vector<pollfd> watched(silent.size());
        while (!stop.stop_requested()) {
            for (std::size_t i = 0; i < silent.size(); ++i) watched[i] = {silent[i]->descriptor(), POLLIN, 0};
            if (poll(watched.data(), watched.size(), 50) <= 0) continue;
            for (std::size_t i = 0; i < silent.size(); ++i)
                if (watched[i].revents != 0) {
                    silent[i] = std::make_unique<RawConnection>(services.port, "", from[i % addresses].c_str());
                    ++reopened;
                }
        }
    });

    // Meanwhile a player at another address asks five times a second, on a new connection and on its own, and each
    // answer comes within a second, through the services' closing and the renewal of every silent one.
    httplib::Client stranger("127.0.0.1", services.port);
    stranger.set_socket_options([](socket_t socket) {
        sockaddr_in address{AF_INET, 0, {}};
        inet_pton(AF_INET, "127.0.0.251", &address.sin_addr);
        bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    });
    stranger.set_read_timeout(30);
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration slowest{};
    int answered = 0;
    while (std::chrono::steady_clock::now() < start + ClientStream::patience + 5s) {
        const auto asked = std::chrono::steady_clock::now();
        const auto health = stranger.Get("/health");
        EXPECT_TRUE(health && health->status == 200);
        EXPECT_EQ(player.upload({{"Coin", answered}}), 200);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - asked);
        ++answered;
        std::this_thread::sleep_until(asked + 200ms);
    }
    renewer.request_stop();
    renewer.join();
    EXPECT_LT(slowest, 1s);
    EXPECT_GE(answered, 70);
    EXPECT_GE(reopened, addresses * socketsEach) << "the services did not hold the silent connections";
}

TEST(ServicesProgram, RefusesBadArguments) {
    const std::vector<std::string> cases[] = {
        {},
        {"--db", "mysql://somewhere"},
        {"--db", "sqlite:/no/such/folder/a.db"},
        {"--db", "sqlite::memory:", "--listen", "8700"},
        {"--db", "sqlite::memory:", "maintenance", "perhaps"},
        {"--db", "sqlite::memory:", "--proxy", "proxy.example.org"},
    };
    for (const auto& arguments : cases) EXPECT_THAT(exitCodeOf(arguments), testing::AnyOf(1, 2));
    EXPECT_EQ(exitCodeOf({"--help"}), 0);
}

} // namespace
} // namespace toehold::services
