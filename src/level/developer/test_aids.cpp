/*
 * Small components for experiments in a scene: one plays a named animation on request, one spawns
 * a grid of copies at start, and one pushes the body beside it.
 */
#include "level/developer/test_aids.h"

#include "animation/animator.h"
#include "physics/rigid_body.h"

namespace toehold {

TOEHOLD_COMPONENT(animationTestPlayer);
TOEHOLD_COMPONENT(testspawnobj);
TOEHOLD_COMPONENT(TestttScript);
TOEHOLD_COMPONENT(DebugflymodeUI);
TOEHOLD_COMPONENT(TestingScript);

void animationTestPlayer::onStart() { anim = get<Animator>(); }

void animationTestPlayer::onFrame() {
    // Reading the flag also clears it, so setting it once plays the state once.
    if (std::exchange(StartAnim, false)) anim->play(AnimationName);
}

void testspawnobj::onStart() {
    constexpr int perRow = 16;
    constexpr int spacing = 10; // metres
    int made = 0;
    for (int round = 0; round < count; ++round) {
        for (const Template& original : list) {
            // With 16 to a row, the 17th copy (made = 16) starts the second row at x 10, z 10.
            world().spawn(original, Vec3((made % perRow + 1) * spacing, 1, made / perRow * spacing), noRotation,
                          &object());
            ++made;
        }
    }
}

void TestttScript::StunPlayer(const Object& target, float) {
    constexpr float strength = 10; // kg·m/s
    // Up minus the direction to the target pushes the body upward and away from it.
    get<RigidBody>()->addImpulse((axis::up - normalized(target.position() - object().position())) * strength);
}

} // namespace toehold
