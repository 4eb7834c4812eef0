/*
 * Turns the object toward the pointer every frame and stores a velocity from the move input, which
 * the physics step then applies to the body.
 */
#include "level/developer/player_controller.h"

#include "graphics/camera.h"
#include "input/input.h"
#include "physics/rigid_body.h"

namespace toehold {

TOEHOLD_COMPONENT(PlayerController);

void PlayerController::onWake() {
    _rb = get<RigidBody>();
    _cam = Camera::main();
}

void PlayerController::onFrame() {
    // The camera's own height serves as depth, so with a camera looking straight down the point
    // falls at height 0, and adding the object's height keeps the aim level.
    _mousePosition = {input().mousePosition(), _cam->object().position().y};
    const Vec3 pointer = _mousePosition / Vec3(input().screenSize, 1);
    const Vec3 aim = _cam->viewportToWorld(pointer) + axis::up * object().position().y;
    object().setRotation(lookRotation(aim - object().position()));

    const Vec2 axes = normalized(input().moveAxes());
    _velocity = Vec3(axes.x, 0, axes.y) * MoveSpeed;
}

void PlayerController::onPhysicsStep() { _rb->object().setPosition(object().position() + _velocity * deltaTime()); }

} // namespace toehold
