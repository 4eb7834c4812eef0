/*
 * The server draws one pad from each group and gives it the group's force, then sends the two
 * indices so that the observers set the same pad in their own scene.
 */
#include "multiplayer/random_bounce_value_setter.h"

#include "level/objects/bounce_object_script.h"

namespace toehold {

TOEHOLD_COMPONENT(RandomBounceValueSetter);

void RandomBounceValueSetter::_setfixvalue::describe(Fields& f) {
    f.required("value", value)("bouncepads", bouncepads);
}

void RandomBounceValueSetter::Initialize() {
    for (int index = 0; const _setfixvalue& group : fixvalueClass)
        SetValue(index++, world().random().below(static_cast<int>(group.bouncepads.size())));
}

void RandomBounceValueSetter::SetValue(int index, int bouncepadID) {
    strengthen(index, bouncepadID);
    // Only indices travel, so both sides need the same groups and pads in the same order.
    SetValueClient(index, bouncepadID);
}

void RandomBounceValueSetter::follow(int index, int bouncepadID) {
    log::info("working bouce pand {} and id {}", index, bouncepadID);
    strengthen(index, bouncepadID);
}

void RandomBounceValueSetter::strengthen(int index, int bouncepadID) {
    // Indices outside the lists are ignored, which covers a group with no pads too: no pad number
    // is below its size of 0.
    if (index < 0 || index >= std::ssize(fixvalueClass)) return;
    const _setfixvalue& group = fixvalueClass[static_cast<std::size_t>(index)];
    if (bouncepadID < 0 || bouncepadID >= std::ssize(group.bouncepads)) return;
    group.bouncepads[static_cast<std::size_t>(bouncepadID)]->bounceForce = group.value;
}

} // namespace toehold
