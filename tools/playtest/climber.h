#pragma once

#include "physics/physics.h"

namespace toehold {
class CustomAbilityes;
}

namespace toehold::playtest {

/// What a player can see of their own character and of the ground around it. It changes nothing.
class Climber {
public:
    /// For a failure's message.
    static std::string describeLocalPlayer();

    static CustomAbilityes& rules();
    static Object& object();
    static Vec3 position() { return object().position(); }
    static Vec3 velocity();
    static bool isGrounded();
    static bool isStunned();
    /// The class of the ability in charge, such as "Locomotion", or nothing.
    static std::string ability();
    /// On its feet, and free to move.
    static bool isStanding() { return isGrounded() && !isStunned() && ability() == "Locomotion"; }
    static int fallsInWater();
    /// Metres a second squared, downwards.
    static float gravity();

    /// What is solid to the character.
    static Filter solids();
    /// The surface under a point, from `above` metres over it to `below` metres under it.
    static Hit groundAt(const Vec3& point, float above = 0.6f, float below = 0.7f);
    /// Metres of unbroken ground along a level direction, up to `limit`.
    static float groundAhead(const Vec3& direction, float limit);
    /// Metres to whatever would stop a run along a level direction, up to `limit`.
    static float roomAhead(const Vec3& direction, float limit);
    /// Whether a straight walk leads there, with no gap and no wall on the way.
    static bool canWalkTo(const Vec3& place);
};

} // namespace toehold::playtest
