/*
 * Keeps a component's state in line with its own switch and its object's activity, all through
 * refresh, and delivers named messages through a table filled on first use.
 */
#include "scene/component.h"

#include "scene/world.h"

namespace toehold {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A component that is still being configured wakes when its object gets to it.
    if (awake_) refresh();
}

void Component::destroy() { world().destroyAtEndOfFrame(*this); }

void Component::refresh() {
    // If onWake calls setEnabled, the nested refresh ends here; the outer one reads enabled_
    // afterwards, so onEnable can't begin inside onWake.
    if (waking_) return;
    if (!awake_ && object_->isActive()) {
        awake_ = waking_ = true;
        enlist();
        world().guard(*this, [this] { onWake(); });
        waking_ = false;
    }
    const bool shouldRun = enabled_ && object_->isActive();
    if (running_ == shouldRun) return;
    running_ = shouldRun;
    world().guard(*this, [this] { running_ ? onEnable() : onDisable(); });
}

const Messages& Component::messages() {
    if (!messages_) listen(*(messages_ = std::make_unique<Messages>()));
    return *messages_;
}

bool Component::receive(std::string_view message, const std::any& argument) {
    return messages().deliver(message, argument);
}

} // namespace toehold
