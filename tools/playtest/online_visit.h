#pragma once

#include "data/database_profile.h"
#include "online/own_services.h"
#include "playtest/playtest.h"

// What the scenarios that need the services share.
namespace toehold::playtest {

/// A toehold-services that is not the game's own. It keeps its address and its database from one start to the next.
class HostedServices {
public:
    explicit HostedServices(std::vector<std::string> options = {});

    /// Returns the address.
    std::string start() { return services_->start(); }
    int processId() { return services_->process().id(); }
    void crash() { services_->process().kill(); }
    /// Stops it. The next start has these options, the same database and a new address.
    void reconfigure(std::vector<std::string> options);
    void setMaintenance(bool on) const;

private:
    TemporaryFolder folder_;
    std::optional<OwnServices> services_;
};

/// From the start-up scene of a new player, past the name entry and the intro, to the home scene.
void signUp(Playtest& test, std::string_view name);

/// Until the home scene knows whether the daily reward is due.
void waitForHome(Playtest& test);

/// Takes the welcome bonus, and buys the character that the tutorial suggests.
void followTutorial(Playtest& test);

/// The player's document, once every upload has arrived.
DatabaseProfile cloudProfile(Playtest& test);

} // namespace toehold::playtest
