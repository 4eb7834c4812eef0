#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold {
class Image;
}

namespace toehold::Pellor::Mobile {

/// An on-screen button that sends one of the input messages to the player.
class MobileButton final : public Behaviour, public PointerHandler {
public:
    enum class InputButton { Jump, Roll, Crouch, Crawl, Zoom, Interact, Drop, Pause };

    InputButton Button = InputButton::Jump;
    Handle<Object> player; ///< if unset, the first object tagged "Player"
    Handle<Image> m_TargetGraphic;
    Color NormalColor = colors::white;
    Color PressedColor = colors::white;

    void describe(Fields& f) override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

private:
    void onFrame() override;
    void send();

    bool wasPressed = false; ///< since the last frame
    bool pressing = false;
};

constexpr auto enumNames(MobileButton::InputButton) {
    return std::array{"Jump", "Roll", "Crouch", "Crawl", "Zoom", "Interact", "Drop", "Pause"};
}

} // namespace toehold::Pellor::Mobile
