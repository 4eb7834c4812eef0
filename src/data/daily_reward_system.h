#pragma once

#include "scene/behaviour.h"

#include <chrono>

namespace toehold {

/// Knows whether the daily reward is due, by the services' clock: the device's own is too easily moved.
class DailyRewardSystem final : public Behaviour {
public:
    using DateTime = std::chrono::local_seconds;

    static inline Handle<DailyRewardSystem> instance;

    int RewardCoolDownTimeInDays = 1;
    bool ready = false;                   ///< the request for the time has ended, well or not
    std::string worldTimeAPI = "/api/ip"; ///< a path on the services, or a whole address
    std::string prefsKEY = "nextRewardTime";
    DateTime networkTime = std::chrono::local_days(std::chrono::year(1) / 1 / 1);

    bool IsRewardReady() const;
    void OnPlayerCollectReward();

    /// The date at the start of the text and the first time in it, with no regard for fractions or zones.
    static std::optional<DateTime> ConvertTodateTime(const std::string& value);

    void describe(Fields& f) override;

private:
    struct ServerDateTime;

    void onWake() override { instance = this; }
    void onStart() override { run(fetchTime()); }
    Routine fetchTime();
};

} // namespace toehold
