#pragma once

#include "store/store.h"

#include <string>

namespace toehold {

/// One value of the profile, which reads and writes like a variable: `PDATA::Troffy += 1`, `int n = PDATA::Troffy`.
/// Where a conversion won't happen by itself (formats, strings), call it: `PDATA::Username()`.
template <class T> class ProfileValue {
public:
    using Fallback = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;

    constexpr ProfileValue(const char* key, Fallback fallback, void (*written)() = nullptr)
        : key_(key), fallback_(fallback), written_(written) {}
    ProfileValue(const ProfileValue&) = delete;
    ProfileValue& operator=(const ProfileValue&) = delete;

    T operator()() const;
    operator T() const { return (*this)(); }
    void operator=(const T& value) const;
    void operator+=(const T& amount) const { *this = (*this)() + amount; }
    void operator-=(const T& amount) const requires std::is_arithmetic_v<T> { *this = (*this)() - amount; }

private:
    const char* key_;
    Fallback fallback_;
    void (*written_)();
};

/// The player's local profile: every value is one key of the store.
class PDATA {
    static void uploadProfile();

public:
    PDATA() = delete;

    static constexpr ProfileValue<std::string> GooglePlayId{"GID", ""}; ///< empty until the first cloud lookup
    static constexpr ProfileValue<int> FirebaseDataSaveCount{"FirebaseDataSaveCount", 0};
    static constexpr ProfileValue<std::string> Username{"username", ""};
    static constexpr ProfileValue<std::string> Url{"url", ""};           ///< the player's video channel
    static constexpr ProfileValue<int> speedrun{"speedrun", 0};          ///< best Classic time in seconds; 0 for none
    static constexpr ProfileValue<int> Character{"character", 0};        ///< index into `DATA::characters`
    static constexpr ProfileValue<int> Money{"Money", 0, uploadProfile}; ///< coins; writing uploads the profile
    static constexpr ProfileValue<int> Troffy{"Troffy", 0};              ///< courses completed
    static constexpr ProfileValue<int> MultiplayerWin{"MWIN", 0};        ///< races finished among the first three
    static constexpr ProfileValue<int> Highscore{"Highscore", 50};       ///< feet
    static constexpr ProfileValue<std::string> CharacterString{"CharacterString", ""};     ///< as in "0_1_2_"
    static constexpr ProfileValue<std::string> AchievementString{"AchievementString", ""}; ///< likewise

    static constexpr ProfileValue<float> Audio{"Audio", 1}; ///< master volume, 0 to 1
    static constexpr ProfileValue<float> Sensitivity{"Sensitivity", 0.15f};
    static constexpr ProfileValue<float> DrawDistance{"DrawDistance", 900}; ///< metres
    static constexpr ProfileValue<float> Fps{"Fps", 1}; ///< 0 is 30 frames a second, 1 is 60, else 90
    static constexpr ProfileValue<bool> UseGyro{"GYRO", false};

    static constexpr ProfileValue<int> FallinWater{"FallinWater", 0};
    static constexpr ProfileValue<int> Jumpingg{"Jumpingg", 0};
    static constexpr ProfileValue<int> LedgeGrab{"LedgeGrab", 0};
    static constexpr ProfileValue<int> TotalFeetDitance{"TotalFeetDitance", 0};
    static constexpr ProfileValue<int> UnlockedAchievementCount{"UnlockedAchievementCount", 0};

    static bool IsthisUnlock(int id);
    static void UnlockThis(int id);
    static bool IsThisAchievementUnlock(const std::string& id);
    static void UnlockThisAchievement(const std::string& id);

    /// Frames a second at the stored `Fps` step.
    static int frameRate() { return Fps == 0 ? 30 : Fps == 1 ? 60 : 90; }
    /// As in "02 : 05".
    static std::string convertIntoTimeFormat(int seconds);
    /// Fills the lifetime counters, for trying out the achievements.
    static void SetTestingValues();
};

} // namespace toehold
