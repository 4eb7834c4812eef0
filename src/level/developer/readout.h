#pragma once

#include "core/color.h"
#include "core/handle.h"
#include "core/math.h"

namespace toehold {

class Label;
class Object;

/// Makes a line of text over everything on the screen, which lasts as long as `owner`.
/// `area` is its left, top, width and height, measured from the screen's top left corner.
Handle<Label> addReadout(Object& owner, const Vec4& area, float fontSize, const Color& color);

} // namespace toehold
