/*
 * Holds small behaviours that work independently of one another. Those that need a camera or a
 * body look it up once in onStart, and the later callbacks use that handle.
 */
#include "level/objects/small_components.h"

#include "graphics/camera.h"
#include "physics/rigid_body.h"

namespace toehold {

TOEHOLD_COMPONENT(CanvasCamHandler);
TOEHOLD_COMPONENT(DisableWhenMove);
TOEHOLD_COMPONENT(disableOnStart);
TOEHOLD_COMPONENT(SlowMotionController);
TOEHOLD_COMPONENT(TestRandomRbActivate);

void CanvasCamHandler::onStart() {
    if (const Camera* main = Camera::main()) cam = &main->object();
}

void CanvasCamHandler::onFrame() {
    // Without a main camera at the start, the canvas keeps its rotation.
    if (cam) object().setRotation(lookRotation(cam->position() - object().position()));
}

void DisableWhenMove::onStart() { rb = object().getInParents<RigidBody>(); }

void DisableWhenMove::onFrame() {
    constexpr float moving = 1; // metres a second
    // At exactly 1 metre a second the object is hidden already.
    if (rb) disableobj->setActive(length(rb->velocity) < moving);
}

void SlowMotionController::describe(Fields& f) {
    f("timescale", timescale)("fixedscale", fixedscale);
    // A time scale of 0 is allowed and stops the game's time; a physics step of 0 is refused.
    if (timescale < 0 || fixedscale <= 0) f.source().fail("time can't run backward, or in steps of no length");
}

void SlowMotionController::onFrame() {
    world().clock().timeScale = timescale;
    world().clock().physicsStep = fixedscale;
}

void TestRandomRbActivate::onStart() {
    rb = get<RigidBody>();
    rb->setKinematic(true);
    after(world().random().between(intime, outtime), &TestRandomRbActivate::enableRb);
}

void TestRandomRbActivate::enableRb() { rb->setKinematic(false); }

} // namespace toehold
