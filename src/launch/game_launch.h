#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace toehold {

/// How the game is started, by the player or by a playtest.
struct GameLaunch {
    std::string scene = "StartUp";
    std::filesystem::path dataFolder;            ///< holds the profile; with none, nothing is kept
    std::string servicesAddress;                 ///< of toehold-services
    bool needsServices = false;                  ///< with no address: use those of the settings, or else run its own
    std::vector<std::string> ownServicesOptions; ///< added to the command line of the game's own services

    /// Where a player's profile lives unless they say otherwise.
    static std::filesystem::path defaultDataFolder();

    /// Sets the current world up: the profile, the surviving services and the first scene.
    void start() const;
};

} // namespace toehold
