/*
 * Decides whether the daily reward is due by comparing a stored date with the time fetched from a
 * service. The fetch starts with the component and fills `networkTime`; collecting the reward
 * stores that time plus the cooldown as text, which `IsRewardReady` later parses back. Both the
 * service's answer and the stored text go through `ConvertTodateTime`, so what `toText` writes
 * must stay readable there.
 */
#include "data/daily_reward_system.h"

#include "core/document.h"
#include "online/online.h"
#include "store/store.h"

#include <cctype>

namespace toehold {

TOEHOLD_COMPONENT(DailyRewardSystem);

using namespace std::chrono;

namespace {

/// Where `shape` first fits the text; its zeros stand for any digit.
size_t findShape(const std::string& text, std::string_view shape) {
    // The text's character is taken as unsigned because `std::isdigit` is undefined for negative
    // values, which a plain char can hold.
    const auto fits = [](unsigned char given, char wanted) {
        return wanted == '0' ? std::isdigit(given) : given == wanted;
    };
    const auto found = std::search(text.begin(), text.end(), shape.begin(), shape.end(), fits);
    return found == text.end() ? std::string::npos : size_t(found - text.begin());
}

std::string toText(DailyRewardSystem::DateTime moment) {
    const year_month_day date(floor<days>(moment));
    const hh_mm_ss time(moment - floor<days>(moment));
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

} // namespace

struct DailyRewardSystem::ServerDateTime {
    std::string datetime; ///< empty when the answer has none

    // A `ContentError` ends here and leaves `datetime` empty, which then fails to convert like any
    // other unreadable time.
    explicit ServerDateTime(const std::string& json) {
        try {
            datetime = Document::parse(json, "the time").root().member("datetime").text();
        } catch (const ContentError&) {
        }
    }
};

void DailyRewardSystem::describe(Fields& f) {
    f("RewardCoolDownTimeInDays", RewardCoolDownTimeInDays)("worldTimeAPI", worldTimeAPI);
}

// With nothing stored, or text that can't be parsed, the reward counts as due. Until a fetch
// succeeds `networkTime` is in year 1, so an ordinary stored date is not yet due.
bool DailyRewardSystem::IsRewardReady() const {
    const std::optional<DateTime> next = ConvertTodateTime(store().getString(prefsKEY));
    return !next || *next < networkTime;
}

void DailyRewardSystem::OnPlayerCollectReward() {
    store().setString(prefsKEY, toText(networkTime + days(RewardCoolDownTimeInDays)));
}

// In "2024-05-06T07:08:09.5+02:00" the date must start at 0 and the time is found at 11, so
// minutes are read at 14 and seconds at 17; the rest is ignored.
std::optional<DailyRewardSystem::DateTime> DailyRewardSystem::ConvertTodateTime(const std::string& value) {
    const size_t time = findShape(value, "00:00:00");
    if (findShape(value, "0000-00-00") != 0 || time == std::string::npos) return std::nullopt;

    const auto number = [&](size_t start, size_t digits = 2) { return std::stoi(value.substr(start, digits)); };
    const year_month_day date = year(number(0, 4)) / number(5) / number(8);
    const int hour = number(time), minute = number(time + 3), second = number(time + 6);
    // The shapes check digits only, so this turns away dates such as 2023-02-30 and times such as
    // 24:00:00.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return local_days(date) + hours(hour) + minutes(minute) + std::chrono::seconds(second);
}

Routine DailyRewardSystem::fetchTime() {
    const auto response = co_await online().get(worldTimeAPI);
    if (response) {
        const std::optional<DateTime> time = ConvertTodateTime(ServerDateTime(*response).datetime);
        if (!time) {
            log::error("the time service's answer cannot be read");
            co_return;
        }
        networkTime = *time;
    }
    ready = true;
}

} // namespace toehold
