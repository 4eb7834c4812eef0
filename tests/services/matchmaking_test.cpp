#include "services_test.h"

#include "core/log.h"
#include "services/matchmaker.h"

#include <fstream>

namespace toehold::services {
namespace {

namespace fs = std::filesystem;

/// Stands in for toehold-server, which the race scenarios run for real: it notes what it is told, and the test speaks
/// for it. It opens no port, and goes by the number of the one that it is given.
class StandInServers {
public:
    explicit StandInServers(fs::path folder) : folder_(std::move(folder)) {
        writeFile(program(), R"sh(#!/bin/sh
            cd "$(dirname "$0")"; echo $$ > $2.id; exec 3>&1 > $2.heard; echo "listening $2" >&3; exec cat)sh");
        fs::permissions(program(), fs::perms::owner_all);
    }

    Matchmaker::Settings settings(int firstPort, int maxServers) const {
        return {.program = program(),
                .address = "games.test",
                .firstPort = firstPort,
                .maxServers = maxServers,
                .seats = 2};
    }

    int processId(int port) const { return std::stoi(readFile(folder_ / (std::to_string(port) + ".id"))); }
    void say(int port, const std::string& line) const {
        std::ofstream("/proc/" + std::to_string(processId(port)) + "/fd/3") << line << '\n';
    }
    bool admits(const Json& assignment) const {
        const std::string line = "admit " + assignment.at("pass").get<std::string>() + '\n';
        const fs::path heard = folder_ / (assignment.at("port").dump() + ".heard");
        return eventually([&] { return readFile(heard).find(line) != std::string::npos; });
    }

private:
    fs::path program() const { return folder_ / "server"; }

    fs::path folder_;
};

struct Searcher {
    ServicesClient player;
    std::string ticketPath;

    explicit Searcher(ServicesClient client, const char* environment = "production") : player(std::move(client)) {
        const Json request{{"environment", environment}, {"queue", "default-queue"}};
        ticketPath =
            "/v1/tickets/" + player.send("POST", "/v1/tickets", request.dump()).json.at("id").get<std::string>();
    }

    Json poll() { return player.send("GET", ticketPath).json; }

    Json outcome(std::initializer_list<Matchmaker*> matchmakers) {
        Json status;
        eventually([&] {
            for (Matchmaker* matchmaker : matchmakers) matchmaker->step();
            return (status = poll())["status"] != "InProgress";
        });
        return status;
    }
};

TEST_P(Services, TicketsFillOpenLobbiesBeforeNewServersStart) {
    const StandInServers servers(folder.path());
    Matchmaker matchmaker(instance.database, clock, servers.settings(5000, 4));
    const auto search = [&](const char* environment = "production") {
        pass(1ms);
        return Searcher(newPlayer(), environment).outcome({&matchmaker});
    };

    const Json first = search(), second = search();
    EXPECT_EQ(first["address"], "games.test");
    EXPECT_EQ(first["port"], 5000);
    EXPECT_EQ(second["port"], 5000);
    EXPECT_NE(first["pass"], second["pass"]);
    EXPECT_TRUE(servers.admits(first) && servers.admits(second));
    EXPECT_EQ(search("development")["port"], 5001);
    EXPECT_EQ(search()["port"], 5002) << "the first lobby is full";

    servers.say(5000, "left " + second["pass"].get<std::string>());
    EXPECT_EQ(search()["port"], 5000);

    Searcher late(newPlayer());
    matchmaker.step(); // seated in the third lobby
    matchmaker.step(); // and admitted, but not told
    servers.say(5002, "closed");
    EXPECT_EQ(late.outcome({&matchmaker})["port"], 5003);
}

TEST_P(Services, AtTheServerLimitATicketWaitsAndThenTimesOut) {
    const StandInServers servers(folder.path());
    auto matchmaker = std::make_unique<Matchmaker>(instance.database, clock, servers.settings(5000, 1));
    Searcher(newPlayer()).outcome({matchmaker.get()});
    servers.say(5000, "closed");

    Searcher unlucky(newPlayer());
    for (auto waited = 0s; waited <= Matchmaker::patience; waited += 10s, pass(10s)) {
        matchmaker->step();
        const Json status = unlucky.poll();
        ASSERT_EQ(status["status"], "InProgress");
        EXPECT_EQ(status.value("full", false), waited >= Tickets::seatingTime) << "the player hears why at once";
    }
    EXPECT_EQ(unlucky.outcome({matchmaker.get()})["status"], "Timeout");

    const int crashed = servers.processId(5000);
    kill(crashed, SIGKILL);
    EXPECT_EQ(Searcher(newPlayer()).outcome({matchmaker.get()})["status"], "Found");
    EXPECT_NE(servers.processId(5000), crashed);

    matchmaker.reset();
    EXPECT_NE(kill(servers.processId(5000), 0), 0) << "the server outlived its instance";
}

TEST_P(Services, AnInstanceWithoutRoomTellsItsPlayersAndLogsItOnce) {
    const toehold::log::Recorder log;
    const StandInServers servers(folder.path());
    Matchmaker none(instance.database, clock, servers.settings(5000, 0));
    Searcher first(newPlayer()), second(newPlayer());
    for (int round = 0; round < 3; ++round) none.step();
    EXPECT_EQ(first.poll().value("full", false), false) << "another instance may yet seat it";
    pass(Tickets::seatingTime);
    none.step();
    EXPECT_EQ(first.poll(),
              Json({{"status", "InProgress"}, {"message", "every match server is busy"}, {"full", true}}));
    EXPECT_EQ(log.count("every match server is busy, and players wait: this instance runs 0 of its --max-servers 0"),
              1);

    Matchmaker roomy(instance.database, clock, servers.settings(6000, 1));
    EXPECT_EQ(first.outcome({&roomy})["port"], 6000);
    EXPECT_EQ(second.outcome({&roomy})["port"], 6000);
    none.step();
    EXPECT_EQ(log.count("every match server is busy"), 1);
}

TEST_P(Services, ATicketIsItsOwnersAndExpiresUnpolled) {
    const StandInServers servers(folder.path());
    Matchmaker matchmaker(instance.database, clock, servers.settings(5000, 1));
    Searcher leaver(newPlayer()), sleeper(newPlayer());
    EXPECT_EQ(leaver.player.send("GET", sleeper.ticketPath).status, 403);
    EXPECT_EQ(leaver.player.send("DELETE", sleeper.ticketPath).status, 403);
    matchmaker.step(); // the only match is full now

    EXPECT_EQ(leaver.player.send("DELETE", leaver.ticketPath).status, 200);
    pass(Tickets::life);
    EXPECT_EQ(sleeper.player.send("GET", sleeper.ticketPath).status, 404);
    for (int seat = 0; seat < 2; ++seat) EXPECT_EQ(Searcher(newPlayer()).outcome({&matchmaker})["port"], 5000);
}

TEST_P(Services, ThrowawayPlayersFromOneAddressFillNoMoreThanAMatch) {
    const StandInServers servers(folder.path());
    const Instance second(address, clock);
    Matchmaker::Settings settings = servers.settings(5000, 16);
    settings.seats = Tickets::seatsPerMatch;
    Matchmaker matchmaker(instance.database, clock, settings);

    // As many accounts as all the servers have seats, made at one address through both instances of one database.
    const Json request{{"environment", "production"}, {"queue", "default-queue"}};
    std::map<int, int> answers;
    for (int i = 0; i < 16 * Tickets::seatsPerMatch; ++i) {
        ServicesClient throwaway(i % 2 ? second.server.port() : instance.server.port(), "127.0.0.2");
        throwaway.signIn();
        ++answers[throwaway.send("POST", "/v1/tickets", request.dump()).status];
        if (i % 16 == 0) matchmaker.step(); // seated tickets count as well as waiting ones
    }
    EXPECT_EQ(answers, (std::map<int, int>{{200, Tickets::seatsPerMatch}, {429, 15 * Tickets::seatsPerMatch}}));

    ServicesClient elsewhere(instance.server.port(), "127.0.0.3");
    elsewhere.signIn();
    Searcher stranger(std::move(elsewhere));
    EXPECT_EQ(stranger.outcome({&matchmaker})["status"], "Found");
}

TEST_P(Services, AServerThatDoesNotStartFailsItsTickets) {
    for (const char* program : {"/no/such/server", "false"}) {
        Matchmaker matchmaker(instance.database, clock, {.program = program});
        EXPECT_EQ(Searcher(newPlayer()).outcome({&matchmaker})["status"], "Failed") << program;
    }
}

TEST_P(Services, PlayersOfTwoInstancesMeetAndOutliveTheLossOfOne) {
    const StandInServers servers(folder.path());
    Instance second(address, clock);
    Matchmaker here(instance.database, clock, servers.settings(5000, 2));
    Matchmaker there(second.database, clock, servers.settings(6000, 2));

    EXPECT_EQ(Searcher(newPlayer()).outcome({&here})["port"], 5000);
    const Json joined = Searcher(playerAt(second.server.port())).outcome({&there, &here});
    EXPECT_EQ(joined["port"], 5000);
    EXPECT_TRUE(servers.admits(joined));

    // The first instance falls silent with a lobby open.
    EXPECT_EQ(Searcher(newPlayer()).outcome({&here})["port"], 5001);
    Searcher stranded(playerAt(second.server.port()));
    for (int half = 0; half < 2; ++half, pass(Matchmaker::lease / 2)) {
        there.step();
        EXPECT_EQ(stranded.poll()["status"], "InProgress");
    }
    EXPECT_EQ(stranded.outcome({&there})["port"], 6000);
}

} // namespace
} // namespace toehold::services
