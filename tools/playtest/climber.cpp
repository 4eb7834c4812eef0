/*
 * Reads the running game to tell what the character is doing and what lies around it, and keeps no
 * state between calls. The queries reach the character through the game manager's player, which
 * must exist by then; only the failure message checks for it first. Ground and wall queries sweep
 * small balls through the physics world with one shared filter, so they agree on what is solid.
 */
#include "playtest/climber.h"

#include "character/components/i_mover.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/abstract_ability.h"
#include "character/controller/cs_player_controller.h"
#include "core/type_name.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"

namespace toehold::playtest {
namespace {

constexpr float stride = 0.1f;        ///< metres between two looks at the ground
// A tilt of about 53 degrees, whose cosine is 0.6. `roomAhead` uses the same number, so what
// counts as floor here does not count as a wall there.
constexpr float steepestFloor = 0.6f; ///< the least upward share of a normal that can be walked on

Pellor::Components::IMover& mover() { return *Climber::object().get<Pellor::Components::IMover>(); }

/// Follows the ground from the character's feet, and returns how far it went. `feet` is left where it ended.
float followGround(Vec3& feet, const Vec3& direction, float limit) {
    // With a limit of 0.25 the looks fall at 0.1, 0.2 and 0.3 m; if the last finds no floor, the
    // result is 0.2.
    for (float gone = 0; gone < limit; gone += stride) {
        const Hit ground = Climber::groundAt(feet + direction * stride, 0.45f, 0.45f);
        if (!ground || ground.normal.y < steepestFloor) return gone;
        // Takes only the height from the hit, since the ball may touch off its centre and the
        // whole point would bend the path.
        feet = Vec3(feet.x, ground.point.y, feet.z) + direction * stride;
    }
    return limit;
}

} // namespace

std::string Climber::describeLocalPlayer() {
    if (!GameManager::ins || !GameManager::ins->player) return "there is no character";
    const Vec3 at = position(), moving = velocity();
    return fmt::format("the character is at [{:.2f}, {:.2f}, {:.2f}], {}, in {}, moving at [{:.1f}, {:.1f}, {:.1f}]",
                       at.x, at.y, at.z, isGrounded() ? "on the ground" : "off the ground",
                       ability().empty() ? "no ability" : ability(), moving.x, moving.y, moving.z);
}

CustomAbilityes& Climber::rules() { return *GameManager::ins->player; }
Object& Climber::object() { return rules().object(); }
Vec3 Climber::velocity() { return mover().GetVelocity(); }
bool Climber::isGrounded() { return mover().IsGrounded(); }
bool Climber::isStunned() { return object().get<Pellor::Controller::CSPlayerController>()->isStunned; }
int Climber::fallsInWater() { return rules().fallinwatercount; }
float Climber::gravity() { return -mover().GetGravity(); }

std::string Climber::ability() {
    const auto scheduler = object().get<Pellor::AbilityScheduler>();
    // Gives the concrete class, whose name the moves compare with literals such as
    // "ClimbLadderAbility".
    const Pellor::Abilities::AbstractAbility* current = scheduler ? scheduler->CurrentAbility().get() : nullptr;
    return current ? typeName(typeid(*current)) : "";
}

Filter Climber::solids() { return {.triggers = Triggers::Ignore, .except = &object()}; }

Hit Climber::groundAt(const Vec3& point, float above, float below) {
    // A ball and not a ray, so that the crack between two planks is not taken for a gap.
    constexpr float radius = 0.04f;
    // Starting one radius higher puts the ball's underside at `above` over the point. With 0.6 and
    // 0.7 it sweeps 1.3 m and ends 0.7 m under it.
    return physics().cast(Capsule::sphere(point + axis::up * (above + radius), radius), axis::down, above + below,
                          solids());
}

float Climber::groundAhead(const Vec3& direction, float limit) {
    Vec3 feet = position();
    return followGround(feet, direction, limit);
}

float Climber::roomAhead(const Vec3& direction, float limit) {
    // The ball's underside is 0.35 m over the feet, so lower obstacles pass beneath it.
    for (const Hit& hit :
         physics().castAll(Capsule::sphere(position() + axis::up * 0.55f, 0.2f), direction, limit, solids()))
        if (hit.distance > 0 && hit.normal.y < steepestFloor) return hit.distance;
    return limit;
}

bool Climber::canWalkTo(const Vec3& place) {
    const Vec3 way = horizontal(place - position());
    Vec3 feet = position();
    if (followGround(feet, normalized(way), length(way)) < length(way) - 0.2f) return false;
    // The ground may lead under or over the place, as with a bridge, so the height reached must
    // match too.
    if (std::abs(feet.y - place.y) > 0.5f) return false;
    const Vec3 chest = axis::up * 0.8f;
    return !physics().cast(Capsule::sphere(position() + chest, 0.2f), place - position(), distance(place, position()),
                           solids());
}

} // namespace toehold::playtest
