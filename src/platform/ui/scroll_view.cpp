/*
 * Scrolls by changing the y of the content's position, which scrollBy keeps between 0 and range().
 * Pointer events only set the held flag and gather distance; onLateFrame joins that with the
 * glide, wheel and stick into one travel, then places the thumb.
 */
#include "ui/scroll_view.h"

#include "input/input.h"
#include "ui/layout.h"
#include "ui/ui_rect.h"

namespace toehold {
namespace {

constexpr float unitsPerNotch = 110;
constexpr float stickSpeed = 1100; ///< units a second
constexpr float friction = 4;      ///< per second

} // namespace

void ScrollView::describe(Fields& f) { f.required("content", content)("thumb", thumb); }

float ScrollView::range() const { return std::max(0.0f, content->extent().y - UiPlacement::of(object()).size.y); }

void ScrollView::scrollToEnd() {
    // Comes first because range() reads the content's extent, which arranging the rows can change.
    Layout::arrangeBeneath(content->object());
    content->position.y = range();
}

void ScrollView::scrollBy(float units) { content->position.y = std::clamp(content->position.y + units, 0.0f, range()); }

// Works from the window's middle. In a window 400 high, a row whose top is at 230 gives above = 30
// and scrolls by -30; one whose bottom is at -250 gives below = 50 and scrolls by 50. If both ends
// stick out, the top wins.
void ScrollView::reveal(const Object& row) {
    const UiPlacement window = UiPlacement::of(object()), place = UiPlacement::of(row);
    const float above = window.toLocal(place.upperRight()).y - window.size.y / 2;
    const float below = -window.toLocal(place.lowerLeft()).y - window.size.y / 2;
    scrollBy(above > 0 ? -above : std::max(below, 0.0f));
}

bool ScrollView::isOpen() const { return isUnder(UiPlacement::of(object()).center); }

bool ScrollView::isUnder(Vec2 screenPoint) const {
    const Object* target = touchTargetAt(screenPoint);
    return target && target->isWithin(object());
}

void ScrollView::onPointerDown(const PointerEvent&) {
    held_ = true;
    speed_ = 0;
}

void ScrollView::onPointerDrag(const PointerEvent& event) {
    // The length of yAxis is the screen distance of one unit: at a scale of 2, a drag of 30 moves
    // the list 15 units.
    dragged_ += event.delta.y / glm::length(UiPlacement::of(object()).yAxis);
}

void ScrollView::onLateFrame() {
    const float elapsed = world().clock().realDelta;
    // Half of the way to the finger's pace in each sixtieth of a second, so a flick glides as far at any frame rate.
    static const float followRate = rateOfShareAt60(0.5f);
    float travel = std::exchange(dragged_, 0.0f);
    if (held_ && elapsed > 0) {
        speed_ = std::lerp(speed_, travel / elapsed, smoothingShare(followRate, elapsed));
    } else if (!held_) {
        // How far the slowing glide goes in this frame, exactly, and not at the frame's last pace.
        const float kept = std::exp(-friction * elapsed);
        travel += friction > 0 ? speed_ * (1 - kept) / friction : speed_ * elapsed;
        speed_ *= kept;
    }
    if (input().wheel() != 0 && isUnder(input().mousePosition())) travel -= input().wheel() * unitsPerNotch;
    if (input().rightStick().y != 0 && isOpen()) travel -= input().rightStick().y * stickSpeed * elapsed;
    scrollBy(travel);

    if (!thumb) return;
    thumb->object().parent()->setActive(range() > 0);
    const float height = std::max(content->extent().y, 1.0f);
    // With content 1000 high, a window of 400 and a scroll of 150, the thumb spans 0.45 to 0.85 of
    // its parent.
    thumb->anchorMax.y = 1 - content->position.y / height;
    thumb->anchorMin.y = (range() - content->position.y) / height;
}

TOEHOLD_COMPONENT(ScrollView);

} // namespace toehold
