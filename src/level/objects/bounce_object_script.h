#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Animator;

/// A pad that launches the player straight up.
class BounceObjectScript final : public Behaviour {
public:
    float bounceForce = 0; ///< kg·m/s
    int bounceSoundID = 0; ///< into `DATA::soundBouncepad`
    Handle<Animator> anim; ///< optional; takes the trigger "bounce"

    void describe(Fields& f) override;
    void onTriggerEnter(Collider& other) override;

    /// Plays the pad's animation, and returns its force.
    float BounceNow();
};

} // namespace toehold
