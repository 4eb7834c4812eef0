/*
 * Drives an animal that roams around its starting point, chases a target it sees and strikes it.
 * Only the side with authority over the NetworkAnimator runs this; elsewhere state is never
 * changed. onFrame acts on the state, while two routines run beside it: searchForTarget, which
 * turns walk into chase, and atteck, which plays the strike and returns to walk. The hit itself is
 * dealt by the Animator_Atteck_Stun message.
 */
#include "level/animals/animal_controller.h"

#include "animation/animator.h"
#include "core/log.h"
#include "data/zelk.h"
#include "level/animals/animal_atteck_receiver.h"
#include "level/animals/field_of_view.h"
#include "navigation/nav_agent.h"
#include "navigation/nav_surface.h"
#include "net/network_animator.h"
#include "physics/collider.h"
#include "physics/physics.h"
#include "scene/component_registry.h"

namespace toehold {
namespace {

// Values of the animator's speed.
constexpr float walking = 0.5f, running = 1;

} // namespace

TOEHOLD_COMPONENT(AnimalController);

void AnimalController::describe(Fields& f) {
    f("radiusDeadline", radiusDeadline)("atteck_damage_cube", atteck_damage_cube);
    f("atteck_forward_offset", atteck_forward_offset)("DEBUG", DEBUG);
}

void AnimalController::listen(Messages& m) {
    m.on("Animator_Atteck_Stun", this, &AnimalController::Animator_Atteck_Stun);
}

void AnimalController::onStart() {
    network_anim = get<NetworkAnimator>();
    isServer = network_anim && network_anim->hasAuthority();
    if (!isServer) return;
    anim = get<Animator>();
    agent = get<NavAgent>();
    fov = get<FieldOfView>();
    // Gives the agent its own position as destination, so it has nowhere to go until
    // SetStartingpos runs a second later.
    agent->setDestination(object().position());
    after(1, &AnimalController::SetStartingpos);
}

void AnimalController::SetStartingpos() {
    startingPos = object().position();
    ChangeState(State::walk);
}

void AnimalController::ChangeState(State next) {
    state = next;
    if (next == State::walk) {
        anim->setFloat(_speedanim, walking);
        agent->speed = walkspeed;
        // A search goes on across frames, so a second one must not be started beside it.
        if (!findingTarget) run(searchForTarget());
    } else if (next == State::chase) {
        anim->setFloat(_speedanim, running);
        agent->speed = chasespeed;
        agent->setDestination(target->object().position());
    }
}

void AnimalController::onFrame() {
    // While a strike runs the state is still atteck, and without this check each frame would start
    // another.
    if (state == State::idle || isattecking) return;
    if (state == State::walk) walk();
    else if (!target) ChangeState(State::walk); // the player has left the race
    else if (state == State::chase) chase();
    else run(atteck());
}

void AnimalController::walk() {
    constexpr float nearlyThere = 2, meshReach = 1; // metres
    remainingDistance = agent->remainingDistance();
    if (DEBUG) log::info("{}", remainingDistance);
    if (remainingDistance >= nearlyThere) return;
    const Quat bearing = fromYaw(world().random().between(0, 360));
    // The square root spreads the spots evenly over the disc: a draw of 0.25 gives half the
    // radius, and the inner half of the radius holds a quarter of the area.
    const Vec3 spot = startingPos + bearing * axis::forward * (radiusDeadline * std::sqrt(world().random().unit()));
    // Where no walkable ground lies within a metre of the spot, the animal heads back to its
    // starting point.
    agent->setDestination(NavSurface::sample(spot, meshReach).value_or(startingPos));
}

void AnimalController::chase() {
    remainingDistance = agent->remainingDistance();
    // Set directly, as ChangeState has nothing to prepare for a strike; onFrame starts it in the
    // next frame.
    if (remainingDistance < atteckrange) state = State::atteck;
    else if (remainingDistance > chaserange) ChangeState(State::walk);
    else agent->setDestination(target->object().position());
}

Routine AnimalController::atteck() {
    constexpr float fade = 0.2f; // seconds
    isattecking = true;
    agent->setDestination(object().position());
    // The target is used only before the wait, since the player may leave during it.
    object().setRotation(Zelk::LookAtTarget(object().position(), target->object().position()));
    anim->setFloat(_speedanim, walking);
    network_anim->crossFade(_atteckanim, fade);
    co_await seconds(atteckanimationTime);
    isattecking = false;
    ChangeState(State::walk);
}

Routine AnimalController::searchForTarget() {
    findingTarget = true;
    // Waits before the first look too, so after a strike the animal walks for at least _delay
    // seconds before it can chase again.
    do co_await seconds(_delay);
    while (!fov->FindTarget(target));
    log::info("target found ;)");
    findingTarget = false;
    ChangeState(State::chase);
}

void AnimalController::Animator_Atteck_Stun() {
    if (!isServer) return;
    log::info("animator atteck stun called....");
    const Vec3 centre =
        object().position() + object().forward() * atteck_forward_offset + axis::up * (atteck_damage_cube.y / 2);
    // atteck_damage_cube reaches its full length to each side of the centre. With a y of 2 the
    // centre is raised by 1, and the box spans from 1 below the animal's position to 3 above.
    const Bounds box{centre - atteck_damage_cube, centre + atteck_damage_cube};
    for (const Handle<Collider>& collider : physics().overlapBox(box, {LayerMask::all()})) {
        const auto receiver = collider->get<AnimalAtteckReceiver>();
        // AnimalAtteck sets isStunned at once, so a receiver found through several colliders is
        // hit only once.
        if (receiver && !receiver->isStunned) receiver->AnimalAtteck(AtteckType::Animal, object(), stunduration);
    }
}

} // namespace toehold
