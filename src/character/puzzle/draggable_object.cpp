#include "character/puzzle/draggable_object.h"

namespace toehold::Pellor::Puzzle {

TOEHOLD_COMPONENT(DraggableObject);

bool DraggableObject::Move(Vec3 velocity) {
    RigidBody& body = *get<RigidBody>();
    body.velocity = {velocity.x, body.velocity.y, velocity.z};
    return true;
}

void DraggableObject::EnablePhysics() {
    RigidBody& body = *get<RigidBody>();
    body.setKinematic(false);
    body.velocity = Vec3(0);
}

} // namespace toehold::Pellor::Puzzle
