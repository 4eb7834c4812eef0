#pragma once

#include "online/document_store.h"

namespace toehold {

/// The profile as the cloud keeps it: one document for each player, each field under its own name.
struct DatabaseProfile {
    std::string username;
    int win = 0; ///< trophies
    int multiplayerwin = 0;
    std::string url;
    int character = 0;
    int speedrun = 0;    ///< seconds; 0 for none
    int achievement = 0; ///< how many are unlocked
    int lbversion = 0;
    int Coin = 0;
    std::string CharacterString;
    std::string AchievementString;
    int Fallinwater = 0;
    int Jumpingg = 0;
    int LedgeGrab = 0;
    int TotalFeetDitance = 0;

    static DatabaseProfile ofThisPlayer(int leaderboardVersion);
    /// Makes this the local profile.
    void restore() const;

    /// Checks the whole document, so that nothing that passes can fail later. A missing field keeps its default.
    static Result<DatabaseProfile> read(const CloudDocument& document);
    CloudDocument toDocument() const;

    bool operator==(const DatabaseProfile&) const = default;
};

struct OnlineGameSettings {
    bool Maintenance = false; ///< the race is closed

    static Result<OnlineGameSettings> read(const CloudDocument& document);
    CloudDocument toDocument() const { return {{"Maintenance", Maintenance}}; }
};

} // namespace toehold
