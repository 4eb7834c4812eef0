#pragma once

#include "core/color.h"
#include "core/event.h"
#include "scene/component.h"
#include "ui/pointer.h"

namespace toehold {

struct AudioClip;

class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color disabledTint{0.62f, 0.64f, 0.72f, 1}; ///< multiplies the button and its children while not interactable
    Asset<AudioClip> sound;                     ///< of a finger landing on it

    Event<> onPress; ///< a finger landed on the button
    Event<> onClick; ///< the finger lifted on the button

    void describe(Fields& f) override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerClick(const PointerEvent&) override;
};

} // namespace toehold
