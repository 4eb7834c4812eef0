#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// A car that knocks down the player it runs into.
class CarController final : public Behaviour {
public:
    static constexpr float stunduration = 2.5f; ///< seconds

    bool testing = false; ///< true makes it a hazard; otherwise it is parked for good

    void describe(Fields& f) override { f("testing", testing); }
    void onTriggerEnter(Collider& other) override;

private:
    void onStart() override;
};

} // namespace toehold
