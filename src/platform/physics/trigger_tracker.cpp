/*
 * Gathers the overlapping pairs in which at least one collider is a trigger, and turns the change
 * between two steps into enter and exit calls. findOverlaps adds the pairs of one body to now_;
 * report moves them to before_, compares them with the previous set and tells both sides. Every
 * body of a step has to be gathered before report, because a pair missing from now_ counts as
 * ended.
 */
#include "physics/trigger_tracker.h"

#include "physics/collider_tree.h"
#include "physics/rigid_body.h"
#include "physics/shape.h"
#include "scene/behaviour.h"

namespace toehold {
namespace {

/// The behaviours beside the collider and beside its body.
std::vector<Handle<Behaviour>> listenersOf(const Collider& collider) {
    std::vector<Handle<Behaviour>> listeners = collider.object().getAll<Behaviour>();
    // A body on the collider's own object is skipped, or its behaviours would be told twice.
    if (const RigidBody* body = collider.body(); body && &body->object() != &collider.object())
        for (const Handle<Behaviour>& behaviour : body->object().getAll<Behaviour>()) listeners.push_back(behaviour);
    return listeners;
}

/// Whether a round collider went right through `other` on its way here.
bool passedThrough(const Collider& collider, Vec3 motion, const Collider& other) {
    const std::optional<Capsule> form = collider.roundForm();
    // A motion shorter than the radius is left to the plain overlap test; longer ones are swept
    // from where the collider was before the step.
    if (!form || length(motion) < form->radius) return false;
    const auto touch = other.shape().sweep(form->movedBy(-motion), normalized(motion), length(motion));
    return touch && touch->distance > 0;
}

} // namespace

void TriggerTracker::findOverlaps(const RigidBody& body, const ColliderTree& tree) {
    const Vec3 motion = body.stepMotion();
    for (Collider* collider : body.colliders()) {
        Bounds swept = collider->bounds();
        // Stretches the box back to the start of the step: at x 4..5 after a motion of 3, it
        // covers 1..5.
        swept.include(Bounds{swept.min - motion, swept.max - motion});
        for (Collider* other : tree.within(swept)) {
            if (!(collider->trigger || other->trigger) || other->body() == &body ||
                !collider->object().layer().meets(other->object().layer()))
                continue;
            if (collider->shape().overlaps(other->shape()) || passedThrough(*collider, motion, *other))
                now_.try_emplace(std::minmax({collider->id(), other->id()}), Pair{collider, other});
        }
    }
}

void TriggerTracker::report() {
    const Pairs before = std::exchange(before_, std::exchange(now_, {}));
    // With {P, Q} before and {Q, R} now, P gets an exit, R an enter and Q nothing.
    for (const auto& [key, pair] : before)
        if (!before_.contains(key)) tell(pair, &Behaviour::onTriggerExit);
    for (const auto& [key, pair] : before_)
        if (!before.contains(key)) tell(pair, &Behaviour::onTriggerEnter);
}

void TriggerTracker::tell(const Pair& pair, void (Behaviour::*change)(Collider&)) {
    if (!pair.a || !pair.b) return;
    const auto tellOne = [&](const Collider& collider, Collider& other) {
        // Tested just before each call, since an earlier handler may have stopped this behaviour.
        for (Behaviour* behaviour : listenersOf(collider))
            if (behaviour->isRunning()) world().guard(*behaviour, [&] { (behaviour->*change)(other); });
    };
    tellOne(*pair.a, *pair.b);
    tellOne(*pair.b, *pair.a);
}

} // namespace toehold
