/*
 * Moves and turns its object from raw input, scaled by the frame's time. Starting detaches it,
 * switches off the listed objects and adds a speed readout. Each frame then reads the wheel first,
 * so that a new speed already counts in that frame's move.
 */
#include "level/developer/debug_flymode.h"

#include "character/controller/look_speed.h"
#include "input/input.h"
#include "level/developer/readout.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(DebugFlymode);

void DebugFlymode::describe(Fields& f) {
    f("DisablewhenActive", DisablewhenActive)("MoveSmooth", MoveSmooth)("RotSmooth", RotSmooth);
}

void DebugFlymode::onStart() {
    object().setParent(nullptr);
    for (const Handle<Object>& other : DisablewhenActive) other->setActive(false);
    readout_ = addReadout(object(), {50, 30, 100, 20}, 14, colors::black);
}

void DebugFlymode::onFrame() {
    input().mouseCaptured = true; // in every frame, because the interface lets go of it in every frame
    Movespeed += input().wheel();
    // Only a negative speed is reset: from 1, a wheel step of -2 gives -1 and so 1 again, while
    // exactly 0 stays and holds the object still.
    if (Movespeed < 0) Movespeed = 1;
    readout_->text = fmt::format("SPEED -> {}", Movespeed);

    const Vec2 axes = input().moveAxes();
    const Vec3 travel = (object().forward() * axes.y + object().right() * axes.x) * (Movespeed * deltaTime());
    object().setPosition(blend(object().position(), object().position() + travel, MoveSmooth));

    constexpr float unitsPerPixel = 0.1f;
    const Vec2 turn = Pellor::Controller::lookSpeed(input().mouseDelta(), deltaTime()) *
                      (unitsPerPixel * RotationSpeed * deltaTime());
    const Vec3 angles = toEuler(object().rotation());
    // The roll is set to zero, so the view stays level however it is turned.
    const Quat target = fromEuler(angles.x - turn.y, angles.y + turn.x, 0);
    // The default RotSmooth of 20 is clamped to 1, which makes the whole turn at once. Values
    // below 1 make it lag.
    object().setRotation(glm::slerp(object().rotation(), target, clamp01(RotSmooth)));
}

} // namespace toehold
