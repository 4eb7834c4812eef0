/*
 * Decides which virtual cameras may be shown and produces the shot that each one takes. Enabled
 * cameras sit in a shared roster; `isLive` also asks a state-driven camera above, whose `chosen`
 * maps the animator's state to one camera. `shot` moves the camera's own object before it reads
 * the pose, and each call advances the follower by a frame.
 */
#include "graphics/virtual_camera.h"

#include "animation/animator.h"
#include "graphics/third_person_follow.h"
#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(VirtualCamera);
TOEHOLD_COMPONENT(StateDrivenCamera);

void VirtualCamera::describe(Fields& f) {
    f("priority", priority)("fieldOfView", fieldOfView)("farClip", farClip)("follow", follow);
}

void VirtualCamera::onEnable() { Roster<VirtualCamera>::join(this); }

void VirtualCamera::onDisable() { Roster<VirtualCamera>::leave(this); }

bool VirtualCamera::isLive() const {
    const StateDrivenCamera* chooser = object().getInParents<StateDrivenCamera>();
    if (chooser && (!chooser->isRunning() || chooser->chosen() != this)) return false;
    // Without a follower the object's own pose is enough, so no target is needed.
    return isRunning() && (followed() || !get<ThirdPersonFollow>());
}

Handle<Object> VirtualCamera::followed() const {
    const StateDrivenCamera* chooser = object().getInParents<StateDrivenCamera>();
    return follow || !chooser ? follow : chooser->follow;
}

Shot VirtualCamera::shot(float deltaTime) {
    ThirdPersonFollow* follower = get<ThirdPersonFollow>();
    if (const Object* target = followed(); follower && target) {
        const ThirdPersonFollow::View view = follower->advance(target->position(), target->rotation(), deltaTime);
        object().setPose(view.eye, view.aim);
    }
    return {object().position(), object().rotation(), fieldOfView, farClip};
}

void StateDrivenCamera::describe(Fields& f) { f("follow", follow)("animator", animator)("choices", choices); }

Handle<VirtualCamera> StateDrivenCamera::chosen() const {
    // The first matching entry wins. An empty list gives null, which leaves no camera beneath
    // live.
    if (animator && animator->isRunning())
        for (const Choice& choice : choices)
            if (animator->targetState().isName(choice.state)) return choice.camera;
    return choices.empty() ? nullptr : choices.front().camera;
}

} // namespace toehold
