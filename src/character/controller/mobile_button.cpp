/*
 * Sends a button's message to the player on press and on release, and colours the button each
 * frame.
 */
#include "character/controller/mobile_button.h"

#include "ui/image.h"

namespace toehold::Pellor::Mobile {

TOEHOLD_COMPONENT(MobileButton);

void MobileButton::describe(Fields& f) {
    f("Button", Button)("player", player)("m_TargetGraphic", m_TargetGraphic);
    f("NormalColor", NormalColor)("PressedColor", PressedColor);
}

void MobileButton::onPointerDown(const PointerEvent&) {
    wasPressed = pressing = true;
    send();
}

void MobileButton::onPointerUp(const PointerEvent&) {
    pressing = false;
    send();
}

void MobileButton::onFrame() {
    if (m_TargetGraphic) m_TargetGraphic->color = pressing ? PressedColor : NormalColor;
    // From here on a release sends false for the one-shot kinds; within the frame of the press it
    // sends true again, which keeps a quick tap.
    wasPressed = false;
}

void MobileButton::send() {
    // Indexed by InputButton, so both must keep the same order: Interact is 5, which gives
    // OnInteract.
    constexpr std::array messages{"OnJump", "OnRoll",     "OnCrouch", "OnCrawl",
                                  "OnZoom", "OnInteract", "OnDrop",   "MobilePause"};
    const bool isHeldKind = Button == InputButton::Crouch || Button == InputButton::Zoom;
    // Looked for late, because in a race the player arrives after the controls.
    if (!player) player = world().findTagged("Player");
    if (player) player->send(messages[size_t(Button)], isHeldKind ? pressing : wasPressed);
}

} // namespace toehold::Pellor::Mobile
