/*
 * Binds each finger to the object that it pressed and sends that object the later events, wherever
 * the finger goes. A press is kept by touch id from Began until the finger lifts or its target is
 * hidden or destroyed; a scroll view may take it over midway.
 */
#include "ui/pointer_router.h"

#include "input/input.h"
#include "ui/scroll_view.h"

namespace toehold {
namespace {

// On a screen 1080 pixels high this is 16.2 pixels.
constexpr float dragThreshold = 0.015f; ///< share of the screen's height that a tap may wander

void notify(Object& target, void (PointerHandler::*call)(const PointerEvent&), const PointerEvent& event) {
    for (const Handle<PointerHandler>& handler : target.getAll<PointerHandler>())
        world().guard(target, [&] { (handler.get()->*call)(event); });
}

} // namespace

void PointerRouter::route() {
    for (const Touch& touch : input().touches()) {
        const PointerEvent event{touch.finger, touch.position, touch.delta};
        if (touch.stage == Touch::Stage::Began) begin(event);
        // Looked up after begin(), so a target that hides itself in onPointerDown is released in
        // the same frame.
        const auto press = presses_.find(touch.finger);
        if (press == presses_.end()) continue;

        // A copy, because the press is erased before the handlers are called; isPressed() is thus
        // already false for this finger in onPointerUp.
        const Handle<Object> target = press->second.target;
        if (!target || !target->isActive() || touch.stage == Touch::Stage::Ended) {
            presses_.erase(press);
            if (!target) continue;
            // Settled before onPointerUp, whose handlers may move or hide things.
            const bool liftedOnIt = target->isActive() && touchTargetAt(touch.position) == target;
            notify(*target, &PointerHandler::onPointerUp, event);
            if (liftedOnIt) notify(*target, &PointerHandler::onPointerClick, event);
        } else if (touch.stage == Touch::Stage::Moved) {
            drag(press->second, event);
        }
    }
}

bool PointerRouter::isPressed(const Object& element) const {
    return std::ranges::any_of(presses_, [&](const auto& entry) { return entry.second.target == &element; });
}

void PointerRouter::begin(const PointerEvent& event) {
    Object* target = touchTargetAt(event.position);
    if (!target) return;
    // Stored before the handlers run, so isPressed() already holds in onPointerDown.
    presses_[event.id] = {target, event.position};
    notify(*target, &PointerHandler::onPointerDown, event);
}

void PointerRouter::drag(Press& press, const PointerEvent& event) {
    const bool wandered = glm::distance(press.start, event.position) > dragThreshold * input().screenSize.y;
    // With several handlers on the object, the one that get() returns decides for all.
    if (wandered && !press.target->get<PointerHandler>()->keepsDrags())
        if (const auto list = press.target->getInParents<ScrollView>()) {
            // The old target hears the finger lift but gets no click, so scrolling by a button
            // does not set it off. The list then gets its press and this frame's drag together.
            notify(*press.target, &PointerHandler::onPointerUp, event);
            press.target = &list->object();
            notify(*press.target, &PointerHandler::onPointerDown, event);
        }
    notify(*press.target, &PointerHandler::onPointerDrag, event);
}

} // namespace toehold
