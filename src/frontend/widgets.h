#pragma once

#include "scene/behaviour.h"
#include "tween/tween.h"

namespace toehold {

class Image;
class Label;
class UiRect;

/// Scrolls the picture on its object for ever.
class RawImageMovement final : public Behaviour {
public:
    Vec2 speed{0}; ///< pictures a second
    Vec2 offset{0};

    void describe(Fields& f) override { f("speed", speed)("offset", offset); }
    void onStart() override;
    void onFrame() override;

private:
    Handle<Image> rawimg;
};

/// Sweeps a gleam across an element, again and again.
class ShineEffectUI final : public Behaviour {
public:
    Vec2 pos1{0};
    Vec2 pos2{0};
    Handle<UiRect> rect;
    float smoothness = 1; ///< seconds for one sweep
    float interval = 2;   ///< seconds before each sweep
    Ease ease = Ease::Linear;

    void Anim();

    void describe(Fields& f) override;
    void onStart() override { Anim(); }
    void onEnable() override { Anim(); }
    void onDisable() override { rewind(); }

private:
    void rewind();

    Tween t;
};

/// Marks a row of statistics, and names the label of its value.
class StatsPrefebScript final : public Component {
public:
    Handle<Label> ttext;

    void describe(Fields& f) override;
};

} // namespace toehold
