#pragma once

#include "scene/component.h"

namespace toehold::Pellor::Climbing {

/// A pose that rides on a ledge. When the ledge is destroyed, or put somewhere else, the pose stays where it was.
class Anchor {
public:
    /// With no carrier it stands still in the world.
    void place(Object* carrier, Vec3 position, Quat rotation = noRotation);
    /// Catches up with the carrier; once a frame.
    void follow();
    void detach() { carrier_ = nullptr; }

    Object* carrier() const { return carrier_; }
    Vec3 position() const { return world_.position; }
    Quat rotation() const { return world_.rotation; }

private:
    Handle<Object> carrier_;
    Transform local_, world_;
};

} // namespace toehold::Pellor::Climbing
