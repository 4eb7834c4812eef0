#pragma once

#include "models/piece.h"

namespace toehold::sculpt {

/// The solid that a shape's fields describe, if they name one.
std::optional<Solid> readSolid(Fields& f, const Finish& finish, Random& random);

} // namespace toehold::sculpt
