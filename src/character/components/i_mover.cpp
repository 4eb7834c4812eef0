/*
 * Fills in the main camera's rotation for walking calls that leave it out, and turns stick input
 * into a world direction; both fall back to no rotation without a camera.
 */
#include "character/components/i_mover.h"

#include "graphics/camera.h"

namespace toehold::Pellor::Components {

Quat viewRotation() {
    const Handle<Camera> camera = Camera::main();
    return camera ? camera->object().rotation() : noRotation;
}

void IMover::Move(Vec2 moveInput, float targetSpeed, bool rotateCharacter) {
    Move(moveInput, targetSpeed, viewRotation(), rotateCharacter);
}

Vec3 IMover::GetRelativeInput(Vec2 input) const {
    const Quat view = viewRotation();
    return input.x * (view * axis::right) + input.y * horizontal(view * axis::forward);
}

} // namespace toehold::Pellor::Components
