/*
 * Moves an upright capsule by casting it through the world instead of applying forces. A move goes
 * up, then sideways, either over a step or along the walls, then down, and the object is placed
 * once at the end. The stages hand on one `feet` position, which each sweep advances to just short
 * of what it hits. They all use the obstacle filter that `move` sets first.
 */
#include "physics/character_controller.h"

#include "physics/rigid_body.h"

namespace toehold {

TOEHOLD_COMPONENT(CharacterController);

namespace {

constexpr int maxSlides = 3; // a corner

// Takes away only the part that goes into the surface: (1, -1, 0) on a floor becomes (1, 0, 0).
// Motion away from it is left as it is.
Vec3 along(Vec3 motion, Vec3 normal) { return motion - normal * std::min(dot(motion, normal), 0.0f); }

} // namespace

void CharacterController::describe(Fields& f) {
    f("height", height_)("radius", radius_)("slopeLimit", slopeLimit)("stepOffset", stepOffset)("skinWidth", skinWidth);
}

void CharacterController::onWake() {
    object().add<RigidBody>([](RigidBody& body) { body.setKinematic(true); });
    capsule_ = object().add<CapsuleCollider>();
    capsule_->setEnabled(enabled());
    resize(height_, radius_);
}

void CharacterController::onEnable() {
    if (capsule_) capsule_->setEnabled(true);
}

void CharacterController::onDisable() {
    if (capsule_) capsule_->setEnabled(false);
    grounded_ = false;
    velocity_ = Vec3(0);
}

void CharacterController::resize(float height, float radius) {
    height_ = height;
    radius_ = radius;
    // Before waking, the sizes are only stored; `onWake` applies them once the capsule exists.
    if (!capsule_) return;
    capsule_->height = height;
    capsule_->radius = radius;
    capsule_->center = axis::up * (height / 2);
    capsule_->reshape();
}

void CharacterController::move(Vec3 motion) {
    if (!isRunning()) return;
    obstacles_ = Filter::obstaclesOf(object(), object().layer());
    const Vec3 start = object().position();
    Vec3 feet = start;
    sweep(feet, axis::up * std::max(motion.y, 0.0f));

    // Up, along and down again takes it over a step. It keeps that only if it ends on something to stand on.
    Vec3 stepped = feet;
    Hit tread;
    if (grounded_ && !isZero(horizontal(motion))) {
        sweep(stepped, axis::up * stepOffset);
        // A low ceiling may have cut the rise short, so it goes down by what it really rose.
        const float lift = stepped.y - feet.y;
        walk(stepped, horizontal(motion));
        tread = sweep(stepped, axis::down * lift);
    }
    if (tread && tread.point.y <= feet.y + stepOffset && canStandOn(tread)) feet = stepped;
    else walk(feet, horizontal(motion));

    // Without a downward part there is no sweep and so no ground: a caller must keep pushing down
    // for it to stay grounded.
    grounded_ = static_cast<bool>(descend(feet, std::max(-motion.y, 0.0f)));
    if (deltaTime() > 0) velocity_ = (feet - start) / deltaTime();
    object().setPosition(feet);
}

Hit CharacterController::sweep(Vec3& feet, Vec3 motion) const {
    if (isZero(motion)) return {};
    const Vec3 direction = glm::normalize(motion);
    const Hit hit =
        physics().cast(Capsule::standing(feet, height_, radius_), direction, length(motion) + skinWidth, obstacles_);
    // The skin is measured square to the surface, so a slanting approach stops earlier: meeting it
    // at 60 degrees from the normal, a skin of 0.02 takes 0.04 off the way. The 0.01 bounds this
    // for grazing hits.
    const float room = hit.distance - skinWidth / std::max(-dot(direction, hit.normal), 0.01f);
    feet += hit ? direction * std::max(room, 0.0f) : motion;
    return hit;
}

void CharacterController::walk(Vec3& feet, Vec3 motion) const {
    Vec3 left = motion;
    // Stops once the remaining motion would lead back against the wanted one, which would make it
    // jitter in a corner.
    for (int slide = 0; slide < maxSlides && dot(left, motion) > 0; ++slide) {
        const Vec3 goal = feet + left;
        const Hit hit = sweep(feet, left);
        if (!hit) return;
        // What is too steep to walk up acts as an upright wall.
        left = along(goal - feet, isWalkable(hit.normal) ? hit.normal : normalized(horizontal(hit.normal)));
    }
}

Hit CharacterController::descend(Vec3& feet, float drop) const {
    const Vec3 goal = feet + axis::down * drop;
    const Hit hit = sweep(feet, goal - feet);
    if (!hit || canStandOn(hit)) return hit;
    // Too steep to stand on, so the rest of the drop slides down the face. A second surface that
    // faces upward counts as ground even if it is steep, as between two slopes that form a V.
    const Hit lower = sweep(feet, along(goal - feet, hit.normal));
    return lower && lower.normal.y > 0 ? lower : Hit{};
}

bool CharacterController::canStandOn(const Hit& hit) const {
    if (isWalkable(hit.normal)) return true;
    // The round foot meets a step's edge at a slant, so the surface just past the edge decides.
    const Vec3 past = hit.point - normalized(horizontal(hit.normal)) * 0.01f;
    const Hit top = physics().ray(past + axis::up * 0.1f, axis::down, 0.2f, obstacles_);
    return top && isWalkable(top.normal);
}

} // namespace toehold
