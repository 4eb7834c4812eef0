#pragma once

#include "physics/physics.h"

namespace toehold::Pellor::Climbing {

/// A place that a search found to hang from.
struct ClimbablePoint {
    Hit horizontalHit; ///< on the ledge's face; its normal points at the climber
    Hit verticalHit;   ///< on the ledge's top, where the hands go
    float factor = 0;  ///< each search ranks by its own measure

    /// The nearest grab point of the ledge's marker, if it has any.
    const Object* grabPoint(Vec3 wallNormal = Vec3(0)) const;
    /// Takes a grab point's place and facing instead of the casts'. Null changes nothing.
    ClimbablePoint& snapTo(const Object* point);
};

} // namespace toehold::Pellor::Climbing
