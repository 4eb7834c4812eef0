#include "support/cloud_test.h"

#include "data/daily_reward_system.h"
#include "frontend/internet_connection_script.h"

namespace toehold {
namespace {

using namespace std::chrono;
using DailyReward = CloudTest;
using Connection = CloudTest;

TEST_F(DailyReward, ReadsTheWallClockTime) {
    EXPECT_EQ(DailyRewardSystem::ConvertTodateTime("2024-02-29T23:59:58.987654+05:30"),
              local_days(2024y / 2 / 29) + 23h + 59min + 58s);
    for (const char* text : {"", " 2024-02-29T10:00:00", "2024-02-29", "2023-02-29 10:00:00", "2024-02-29 24:00:00"})
        EXPECT_EQ(DailyRewardSystem::ConvertTodateTime(text), std::nullopt) << text;
}

TEST_F(DailyReward, IsDueOnlyAfterTheCooldownByTheServicesClock) {
    const auto visit = [&](const char* path = "/api/ip") -> DailyRewardSystem& {
        open(fmt::format(R"({{"components": {{"DailyRewardSystem": {{"worldTimeAPI": "{}"}}}}}})", path));
        settle();
        return *DailyRewardSystem::instance;
    };
    connect();
    store().setString("nextRewardTime", "unreadable");
    DailyRewardSystem& reward = visit();
    EXPECT_TRUE(reward.ready && reward.IsRewardReady());
    reward.OnPlayerCollectReward();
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
    for (const float found : {1.0f, 0.0f, 0.5f}) {
        timeScale = found;
        services.stop();
        ASSERT_TRUE(runOnlineUntil([] { return isShown("Offline"); }));
        runFor(4); // a second probe fails
        settle();
        EXPECT_EQ(timeScale, 0);
        EXPECT_EQ(world().find("Offline/Card")->localScale().x, 1);

        services.start();
        ASSERT_TRUE(runOnlineUntil([] { return !isShown("Offline"); }));
        EXPECT_EQ(timeScale, found);
    }
}

} // namespace
} // namespace toehold
