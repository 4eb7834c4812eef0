#include "character/puzzle/draggable_object.h"

#include "physics/physics.h"

#include <limits>

namespace toehold::Pellor::Puzzle {

TOEHOLD_COMPONENT(DraggableObject);

namespace {

constexpr float reach = 0.02f;       // m below it that counts as standing on something
constexpr float restingDrop = 1e-3f; // m up or down in a physics step; less, and it has landed

} // namespace

bool DraggableObject::Move(Vec3 velocity) {
    RigidBody& body = *get<RigidBody>();
    body.velocity = {velocity.x, body.velocity.y, velocity.z};
    return true;
}

void DraggableObject::EnablePhysics() {
    RigidBody& body = *get<RigidBody>();
    body.setKinematic(false);
    body.velocity = Vec3(0);
    landing_ = false;
}

void DraggableObject::DisablePhysics() {
    RigidBody& body = *get<RigidBody>();
    landing_ = !body.isKinematic() && !standsOnSomething();
    if (!landing_) return body.setKinematic(true);
    body.velocity = {0, body.velocity.y, 0};
    lastHeight_ = std::numeric_limits<float>::max();
}

void DraggableObject::onPhysicsStep() {
    if (!landing_) return;
    const float height = object().position().y;
    if (std::abs(std::exchange(lastHeight_, height) - height) >= restingDrop) return;
    landing_ = false;
    get<RigidBody>()->setKinematic(true);
}

bool DraggableObject::standsOnSomething() const {
    const Collider* collider = get<RigidBody>()->mainCollider();
    if (!collider) return true;
    const Bounds box = collider->bounds();
    const float radius = 0.25f * std::min(box.extents().x, box.extents().z);
    // From a little way up, since a cast skips what it starts in.
    const Vec3 start{box.centre().x, box.min.y + radius + reach, box.centre().z};
    return bool(physics().cast(Capsule::sphere(start, radius), axis::down, 2 * reach,
                               {LayerMask::all(), Triggers::Ignore, &object()}));
}

} // namespace toehold::Pellor::Puzzle
