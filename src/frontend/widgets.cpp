/*
 * Small components for interface elements: one scrolls a picture's uvOffset by speed each frame,
 * one repeats a sweep, and one holds a label.
 */
#include "frontend/widgets.h"

#include "ui/image.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

namespace toehold {

void RawImageMovement::onStart() { rawimg = get<Image>(); }

void RawImageMovement::onFrame() {
    offset += speed * deltaTime();
    rawimg->uvOffset = offset;
}

void ShineEffectUI::describe(Fields& f) {
    f("pos1", pos1)("pos2", pos2).required("rect", rect)("smoothness", smoothness)("interval", interval)("ease", ease);
}

void ShineEffectUI::Anim() {
    rewind();
    // Each sweep starts the next when it completes, so the delay comes before every one.
    t = tweenField(*this, *rect, &UiRect::position, pos2, smoothness).ease(ease).delay(interval).onComplete([this] {
        Anim();
    });
}

void ShineEffectUI::rewind() {
    // onStart and onEnable both call Anim, so the running tween is ended first to keep two from
    // moving rect together.
    t.kill();
    if (rect) rect->position = pos1;
}

void StatsPrefebScript::describe(Fields& f) { f("ttext", ttext); }

TOEHOLD_COMPONENT(RawImageMovement);
TOEHOLD_COMPONENT(ShineEffectUI);
TOEHOLD_COMPONENT(StatsPrefebScript);

} // namespace toehold
