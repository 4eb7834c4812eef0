#pragma once

#include "core/bounds.h"

namespace toehold {

class Camera;
class Object;

/// The box around every model shown on or beneath an object.
Bounds visibleBounds(const Object& root);

/// Backs the camera away from a box, against the direction in which it looks, until the box just fills its view.
void frame(Camera& camera, const Bounds& subject, float aspect);

} // namespace toehold
