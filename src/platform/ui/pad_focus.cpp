/*
 * Keeps one focused widget for the gamepad. An update first drops a target that no longer
 * qualifies, then moves by the D-pad, then fits the ring around the result. DesktopControls reads
 * the target to press it with the A button.
 */
#include "ui/pad_focus.h"

#include "input/input.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/scroll_view.h"
#include "ui/slider.h"
#include "ui/ui_rect.h"

namespace toehold {
namespace {

constexpr float sidewaysCost = 3; ///< a widget in line wins over a nearer one off to the side
constexpr float nudgesPerSlider = 10;

Vec2 pressedDirection() {
    // Counts only the frame in which a button goes down, so holding it does not repeat; opposite
    // buttons cancel out.
    const auto down = [](Key key) { return input().wentDown(key) ? 1.0f : 0.0f; };
    return {down(Key::PadRight) - down(Key::PadLeft), down(Key::PadUp) - down(Key::PadDown)};
}

/// A row that is scrolled out of sight counts too, as long as its list is open to touches.
bool canFocus(const Object& element) {
    const auto button = element.get<Button>();
    const auto slider = element.get<Slider>();
    if (!element.isActive() || !((button && button->interactable) || (slider && slider->interactable))) return false;
    const auto list = element.getInParents<ScrollView>();
    return list ? list->isOpen() : isReachable(element);
}

} // namespace

void PadFocus::update(bool playing) {
    const bool wanted = !playing && input().lastDevice() == Input::Device::Gamepad;
    // Dropped before the move, so the next direction starts afresh from the middle of the screen.
    if (target_ && !(wanted && canFocus(*target_))) target_ = nullptr;
    if (const Vec2 direction = pressedDirection(); wanted && direction != Vec2(0)) move(direction);
    showRing();
}

void PadFocus::move(Vec2 direction) {
    // A focused slider uses up left and right, so only up and down alone lead away from it.
    if (const auto slider = target_ ? target_->get<Slider>() : nullptr; slider && direction.x != 0) {
        const float nudge = (slider->max - slider->min) / nudgesPerSlider;
        // A tenth of the range: 0 to 10 moves by 1. With whole numbers, 0 to 4 would give 0.4,
        // which is rounded up to 1.
        return slider->setValue(slider->value() + direction.x * (slider->wholeNumbers ? std::ceil(nudge) : nudge));
    }

    // Fixed before the search, because target_ changes while it runs.
    const Vec2 from = target_ ? UiPlacement::of(*target_).center : input().screenSize / 2.0f;
    const bool first = !target_;
    float lowestCost = std::numeric_limits<float>::max();
    for (const Canvas* canvas : Canvas::inOrder(Canvas::Space::screen))
        canvas->object().visit([&](Object& element) {
            if (!canFocus(element)) return;
            const Vec2 offset = UiPlacement::of(element).center - from;
            const float ahead = glm::dot(offset, direction);
            // Pressing right, a widget 100 ahead and 50 off to the side costs 100 + 3 * 50 = 250,
            // so one 200 straight ahead wins. The first pick is simply the nearest to the middle.
            const float cost =
                first ? glm::length(offset) : ahead + sidewaysCost * glm::length(offset - direction * ahead);
            // Less than a pixel ahead rules out the current widget and those behind it.
            if ((!first && ahead < 1) || cost >= lowestCost) return;
            lowestCost = cost;
            target_ = &element;
        });
    // The pick may be scrolled out of sight, as canFocus() allows.
    if (const auto list = target_ ? target_->getInParents<ScrollView>() : nullptr) list->reveal(*target_);
}

void PadFocus::showRing() {
    // Spawned at the first need, then only hidden and shown.
    if (target_ && !ring_) ring_ = world().spawn(Template::named("ui/focus"));
    if (ring_) ring_->setActive(target_ != nullptr);
    if (!target_) return;
    const UiPlacement screen = UiPlacement::of(*ring_), widget = UiPlacement::of(*target_);
    const auto frame = ring_->getInChildren<UiRect>();
    // Goes through screen pixels into the ring's own units, as the two may lie on canvases of
    // different scale. Done each frame, so the ring follows a widget that moves.
    frame->position = screen.toLocal(widget.center);
    frame->size = screen.toLocal(widget.upperRight()) - screen.toLocal(widget.lowerLeft());
}

} // namespace toehold
