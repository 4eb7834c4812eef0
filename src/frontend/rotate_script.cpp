/*
 * Turns playerBody about the vertical axis while exactly one finger drags, measuring from the
 * rotation taken when that touch began.
 */
#include "frontend/rotate_script.h"

#include "input/input.h"

namespace toehold {

TOEHOLD_COMPONENT(RotateScript);

void RotateScript::onFrame() {
    if (!dragging || input().touches().size() != 1) return;
    const Touch& touch = input().touches().front();
    if (touch.stage == Touch::Stage::Began) {
        startPos = touch.position;
        originalBodyRot = playerBody->rotation();
    } else if (touch.stage == Touch::Stage::Moved) {
        // With a sensitivity of 0.25, a 40 pixel drag gives 10, and so a 20 degree turn.
        const float halfTurn = (touch.position.x - startPos.x) * mouseSensitivity.x;
        playerBody->setRotation(originalBodyRot * fromEuler({0, 2 * halfTurn, 0}));
    }
}

} // namespace toehold
