#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Readies matchmaking each time the home scene starts: sets its environment, and signs the player in.
class GamingServicesStartup final : public Behaviour {
public:
    std::string environment = "production";

private:
    void onWake() override;
    void onStart() override { run(start()); }
    Routine start();
};

} // namespace toehold
