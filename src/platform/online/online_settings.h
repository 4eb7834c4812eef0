#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace toehold {

class Fields;

/// Everything outside the game that it points to or trusts.
struct OnlineSettings {
    std::string services;   ///< address of toehold-services; empty: the game runs its own
    std::string releaseKey; ///< the public key that updates must be signed with; empty: no updates

    std::string storePage;
    std::string community;
    std::string privacyPolicy;
    std::vector<std::string> videoDomains; ///< a player's channel link must lie on or under one of these

    bool consentRequired = false; ///< ask the player before advertising may use their data
    std::string adTestDevice;

    /// The game's "online.json", overridden field by field by the one in the data folder. Throws a `ContentError`.
    static OnlineSettings load(const std::filesystem::path& dataFolder);

    void describe(Fields& f);
};

} // namespace toehold
