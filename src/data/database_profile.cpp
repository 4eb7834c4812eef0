#include "data/database_profile.h"

#include "data/data.h"
#include "data/pdata.h"

#include <charconv>
#include <sstream>

namespace toehold {

namespace {

// Reading and writing share this list, so the two can't disagree on a name. The names are the keys
// of documents already stored: change one, and the old value is no longer found and the field
// falls back to its default.
void forEachField(auto& profile, const auto& visit) {
    visit("username", profile.username);
    visit("win", profile.win);
    visit("multiplayerwin", profile.multiplayerwin);
    visit("url", profile.url);
    visit("character", profile.character);
    visit("speedrun", profile.speedrun);
    visit("achievement", profile.achievement);
    visit("lbversion", profile.lbversion);
    visit("Coin", profile.Coin);
    visit("CharacterString", profile.CharacterString);
    visit("AchievementString", profile.AchievementString);
    visit("Fallinwater", profile.Fallinwater);
    visit("Jumpingg", profile.Jumpingg);
    visit("LedgeGrab", profile.LedgeGrab);
    visit("TotalFeetDitance", profile.TotalFeetDitance);
}

// A missing field leaves the default in place, but one of another type throws, since nothing is
// converted.
template <class T> void readField(const CloudDocument& document, const std::string& name, T& field) {
    const auto found = document.find(name);
    if (found == document.end()) return;
    if (!std::holds_alternative<T>(found->second)) throw RequestFailure('"' + name + "\" has the wrong type");
    field = std::get<T>(found->second);
}

// Empty entries are dropped, so leading, trailing or doubled separators do no harm: "_3__5_" gives
// "3" and "5".
std::vector<std::string> entriesOf(const std::string& list) {
    std::vector<std::string> entries;
    std::istringstream rest(list);
    for (std::string entry; std::getline(rest, entry, '_');)
        if (!entry.empty()) entries.push_back(entry);
    return entries;
}

std::vector<int> characterIdsOf(const std::string& list) {
    std::vector<int> ids;
    for (const std::string& entry : entriesOf(list)) {
        const char* end = entry.data() + entry.size();
        // Parses straight into the element just added. "3_12" gives 3 and 12; "3x" stops before
        // its end and a number too large for an int sets the error, and both throw.
        const auto [rest, error] = std::from_chars(entry.data(), end, ids.emplace_back());
        if (error != std::errc() || rest != end)
            throw RequestFailure("\"CharacterString\" holds something other than ids");
    }
    return ids;
}

} // namespace

// The leaderboard version comes from the caller, as it isn't part of the local profile; `restore`
// therefore leaves it out.
DatabaseProfile DatabaseProfile::ofThisPlayer(int leaderboardVersion) {
    return {
        .username = PDATA::Username,
        .win = PDATA::Troffy,
        .multiplayerwin = PDATA::MultiplayerWin,
        .url = PDATA::Url,
        .character = PDATA::Character,
        .speedrun = PDATA::speedrun,
        .achievement = PDATA::UnlockedAchievementCount,
        .lbversion = leaderboardVersion,
        .Coin = PDATA::Money,
        .CharacterString = PDATA::CharacterString,
        .AchievementString = PDATA::AchievementString,
        .Fallinwater = PDATA::FallinWater,
        .Jumpingg = PDATA::Jumpingg,
        .LedgeGrab = PDATA::LedgeGrab,
        .TotalFeetDitance = PDATA::TotalFeetDitance,
    };
}

void DatabaseProfile::restore() const {
    PDATA::Username = username;
    PDATA::Url = url;
    PDATA::Troffy = win;
    PDATA::MultiplayerWin = multiplayerwin;
    PDATA::Character = character;
    PDATA::speedrun = speedrun;
    PDATA::UnlockedAchievementCount = achievement;
    PDATA::Money = Coin;
    PDATA::CharacterString = CharacterString;
    PDATA::AchievementString = AchievementString;
    PDATA::FallinWater = Fallinwater;
    PDATA::Jumpingg = Jumpingg;
    PDATA::LedgeGrab = LedgeGrab;
    PDATA::TotalFeetDitance = TotalFeetDitance;
    // This can throw on a malformed list, by which time the fields above are already overwritten.
    // `read` parses the same list beforehand, so a profile that came through it gets past this
    // point.
    for (const int id : characterIdsOf(CharacterString)) PDATA::UnlockThis(id);
    for (const std::string& id : entriesOf(AchievementString)) PDATA::UnlockThisAchievement(id);
}

// The handler covers the whole body, so a `RequestFailure` from any helper becomes a failed
// result. Other exceptions pass through.
Result<DatabaseProfile> DatabaseProfile::read(const CloudDocument& document) try {
    DatabaseProfile profile;
    forEachField(profile, [&](const char* name, auto& field) { readField(document, name, field); });
    // Called only for its exception; the ids are discarded.
    characterIdsOf(profile.CharacterString);
    // The value is an index into the configured characters: with five of them, 0 to 4 pass and 5
    // is refused.
    if (profile.character < 0 || profile.character >= std::ssize(DATA::Instance()->characters))
        throw RequestFailure("\"character\" is not one of this game's");
    return profile;
} catch (const RequestFailure& failure) {
    return failure;
}

CloudDocument DatabaseProfile::toDocument() const {
    CloudDocument document;
    forEachField(*this, [&](const char* name, const auto& field) { document[name] = field; });
    return document;
}

Result<OnlineGameSettings> OnlineGameSettings::read(const CloudDocument& document) try {
    OnlineGameSettings settings;
    readField(document, "Maintenance", settings.Maintenance);
    return settings;
} catch (const RequestFailure& failure) {
    return failure;
}

} // namespace toehold
