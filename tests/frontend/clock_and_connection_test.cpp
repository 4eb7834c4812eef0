/*
 * Runs the daily reward and the connection check against services that the tests can stop and
 * start. The reward takes its time from a service's answer and compares it with a stored date. The
 * connection check probes the services, stops the game's clock while they are out of reach and
 * later puts the clock's scale back.
 */
#include "support/cloud_test.h"

#include "data/daily_reward_system.h"
#include "frontend/internet_connection_script.h"

namespace toehold {
namespace {

using namespace std::chrono;
using DailyReward = CloudTest;
using Connection = CloudTest;

TEST_F(DailyReward, ReadsTheWallClockTime) {
    // The fraction of a second and the offset are dropped without converting, so 23:59:58 stays
    // 23:59:58 whatever zone it came from.
    EXPECT_EQ(DailyRewardSystem::ConvertTodateTime("2024-02-29T23:59:58.987654+05:30"),
              local_days(2024y / 2 / 29) + 23h + 59min + 58s);
    for (const char* text : {"", " 2024-02-29T10:00:00", "2024-02-29", "2023-02-29 10:00:00", "2024-02-29 24:00:00"})
        EXPECT_EQ(DailyRewardSystem::ConvertTodateTime(text), std::nullopt) << text;
}

TEST_F(DailyReward, IsDueOnlyAfterTheCooldownByTheServicesClock) {
    // Each visit opens a scene with a new reward system that asks the given path for the time, and
    // the stored date carries over from one visit to the next.
    const auto visit = [&](const char* path = "/api/ip") -> DailyRewardSystem& {
        open(fmt::format(R"({{"components": {{"DailyRewardSystem": {{"worldTimeAPI": "{}"}}}}}})", path));
        settle();
        return *DailyRewardSystem::instance;
    };
    connect();
    // A stored date that cannot be read counts as no wait at all, so the reward is due at once.
    store().setString("nextRewardTime", "unreadable");
    DailyRewardSystem& reward = visit();
    EXPECT_TRUE(reward.ready && reward.IsRewardReady());
    reward.OnPlayerCollectReward();
    // Exactly 24 hours after collecting is still too early, and one second more is enough.
    reward.networkTime += 24h;
    EXPECT_FALSE(reward.IsRewardReady());
    reward.networkTime += 1s;
    EXPECT_TRUE(reward.IsRewardReady());

    EXPECT_FALSE(visit("/health").ready) << "an answer without a time";
    EXPECT_TRUE(visit("/nowhere").ready);
    EXPECT_FALSE(DailyRewardSystem::instance->IsRewardReady());
    DailyRewardSystem::instance->OnPlayerCollectReward();
    EXPECT_TRUE(visit().IsRewardReady());
}

TEST_F(Connection, LosingItStopsTheGameAndRegainingItRestoresTheScaleThatWasFound) {
    connect();
    open(R"({"template": "services/connection_check"})");
    float& timeScale = world().clock().timeScale;
    // A scale of 0 is among them because a game that was already stopped must stay stopped after
    // the connection returns.
    for (const float found : {1.0f, 0.0f, 0.5f}) {
        timeScale = found;
        services.stop();
        ASSERT_TRUE(runOnlineUntil([] { return isShown("Offline"); }));
        // The scale is already 0 when this probe fails, so taking it down again as the one found
        // would leave the game stopped for good.
        runFor(4); // a second probe fails
        settle();
        EXPECT_EQ(timeScale, 0);
        // The card reaches its full size although game time stands still.
        EXPECT_EQ(world().find("Offline/Card")->localScale().x, 1);

        services.start();
        ASSERT_TRUE(runOnlineUntil([] { return !isShown("Offline"); }));
        EXPECT_EQ(timeScale, found);
    }
}

TEST_F(Connection, ProbesFourGameSecondsInAndThenEveryEightOrWhileOfflineEveryThree) {
    connect();
    float& timeScale = world().clock().timeScale;
    timeScale = 0; // a panel that stops the game holds only the first probe back
    open(R"({"template": "services/connection_check"})");
    const double start = world().clock().realTime;
    std::vector<long> probes; // tenths of a real second after the start
    bool wasBusy = false;
    const auto playUntil = [&](double second) {
        while (world().clock().realTime - start < second) {
            step();
            // Only the change from idle to busy counts, so a probe that lasts over several steps
            // is noted once.
            if (online().isBusy() && !wasBusy) probes.push_back(std::lround((world().clock().realTime - start) * 10));
            wasBusy = online().isBusy();
            if (wasBusy) std::this_thread::sleep_for(milliseconds(2));
        }
    };
    playUntil(10);
    timeScale = 1;
    playUntil(23);
    services.stop();
    playUntil(42);
    EXPECT_TRUE(isShown("Offline"));
    services.start();
    playUntil(56);
    EXPECT_FALSE(isShown("Offline"));
    // The interval is read as each wait begins, which is before the probe that it follows has been answered.
    EXPECT_THAT(probes, testing::ElementsAre(140, 220, 300, 380, 410, 440, 470, 550));
}

} // namespace
} // namespace toehold
