#pragma once

#include "core/math.h"
#include "scene/component.h"

namespace toehold {

/// The root of an interface: all of the screen, or a sheet that stands in the world.
class Canvas final : public Component {
public:
    enum class Space { screen, world };

    Space space = Space::screen;
    Vec2 size{1920, 1080};       ///< canvas units; on the screen, the least that is visible at any window shape
    int order = 0;               ///< screen canvases with a higher order lie on top
    float metresPerUnit = 0.01f; ///< in the world
    bool facesCamera = true;     ///< in the world; otherwise it is read looking along the object's forward axis
    float growsBeyond = 8;       ///< metres; from here on, one that faces the camera keeps its size on the screen
    float mostGrowth = 1;        ///< until it is this many times as large

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Pixels per canvas unit; 1 in the world.
    float scale() const;
    /// The enabled canvases of a space, from the bottom one to the top one.
    static std::vector<Canvas*> inOrder(Space space);
};

constexpr auto enumNames(Canvas::Space) { return std::array{"screen", "world"}; }

/// Fades everything beneath it together, and can shut it off from touches.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;  ///< otherwise its widgets swallow touches and do nothing
    bool blocksTouches = true; ///< otherwise touches pass through to what lies behind

    void describe(Fields& f) override;
};

/// Cuts off whatever its children show outside its rectangle.
class UiMask final : public Component {};

} // namespace toehold
