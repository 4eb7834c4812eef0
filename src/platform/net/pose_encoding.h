#pragma once

#include "core/math.h"
#include "net/wire.h"

namespace toehold::net {

struct Pose {
    Vec3 position{0};
    Quat rotation = noRotation;
};

void writePose(Writer& writer, const Pose& pose);
/// Throws BadMessage for a place outside the world, or a rotation that is none.
Pose readPose(Reader& reader);

} // namespace toehold::net
