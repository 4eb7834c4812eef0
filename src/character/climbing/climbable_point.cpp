/*
 * Swaps a cast's findings for a ledge marker's grab point.
 */
#include "character/climbing/climbable_point.h"

#include "character/climbing/ledge.h"

namespace toehold::Pellor::Climbing {

const Object* ClimbablePoint::grabPoint(Vec3 wallNormal) const {
    const Handle<Ledge> ledge = verticalHit.collider->get<Ledge>();
    return ledge ? ledge->GetClosestPoint(verticalHit.point, wallNormal) : nullptr;
}

ClimbablePoint& ClimbablePoint::snapTo(const Object* point) {
    if (point) {
        // Only the top's point and the face's normal change; colliders and the top's own normal
        // remain the casts'.
        verticalHit.point = point->position();
        horizontalHit.normal = point->forward();
    }
    return *this;
}

} // namespace toehold::Pellor::Climbing
