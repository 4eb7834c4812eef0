#pragma once

#include "physics/collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace toehold {

/// The bounding boxes of the running colliders, for finding the few that a query or a body may touch.
class ColliderTree {
public:
    /// Adds the collider, or follows it to where it is now.
    void place(Collider& collider);
    void remove(Collider& collider);

    /// Those whose boxes reach into `box`, in order of id.
    std::vector<Collider*> within(const Bounds& box) const;
    /// Those whose boxes `box` passes through on its way along the unit `direction`, in order of id.
    std::vector<Collider*> along(const Bounds& box, Vec3 direction, float distance) const;

private:
    btDbvt tree_;
    std::uint64_t lastId_ = 0;
    mutable btAlignedObjectArray<const btDbvtNode*> stack_;
};

} // namespace toehold
