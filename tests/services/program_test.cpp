#include "services_test.h"

#include "core/assets.h"

namespace toehold::services {
namespace {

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

TEST_P(Services, TheOperatorSwitchesMaintenance) {
    for (const bool on : {true, false}) {
        ASSERT_EQ(exitCodeOf({"maintenance", on ? "on" : "off", "--db", address}), 0);
        createSchema(instance.database); // as a restart would
        EXPECT_EQ(newPlayer().send("GET", "/v1/documents/GameSettings/setting").json["document"]["Maintenance"], on);
    }
}

TEST_P(Services, TheOperatorPublishesAndWithdrawsARelease) {
    const std::string key = folder.path() / "release.key", archive = folder.path() / "game.tar";
    const std::string bytes = *fromHex(randomHex(600'000));
    writeFile(archive, bytes);
    const std::string publicKey = ChildProcess(program, {"release-key", key}).readLine(60s).value();
    const auto offered = [&] {
        return ServicesClient(instance.server.port()).send("GET", "/v1/release").json["release"];
    };

    EXPECT_EQ(offered(), nullptr);
    ASSERT_EQ(exitCodeOf({"publish", "1.2.0", archive, "--key", key, "--db", address}), 0);
    const Json json = offered();
    const Release release{"1.2.0", std::ssize(bytes), digestOf(bytes)};
    EXPECT_TRUE(isSignedBy(publicKey, release.statement(), json["signature"].get<std::string>()));
    EXPECT_TRUE(httplib::Client("127.0.0.1", instance.server.port()).Get("/v1/release/" + release.digest)->body ==
                bytes);

    ASSERT_EQ(exitCodeOf({"withdraw", "--db", address}), 0);
    EXPECT_EQ(offered(), nullptr);
}

TEST(ServicesProgram, RefusesBadArguments) {
    const std::vector<std::string> cases[] = {
        {},
        {"--db", "mysql://somewhere"},
        {"--db", "sqlite:/no/such/folder/a.db"},
        {"--db", "sqlite::memory:", "--listen", "8700"},
        {"--db", "sqlite::memory:", "maintenance", "perhaps"},
    };
    for (const auto& arguments : cases) EXPECT_THAT(exitCodeOf(arguments), testing::AnyOf(1, 2));
    EXPECT_EQ(exitCodeOf({"--help"}), 0);
}

} // namespace
} // namespace toehold::services
