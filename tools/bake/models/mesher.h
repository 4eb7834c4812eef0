#pragma once

#include "animation/model.h"
#include "models/piece.h"

namespace toehold::sculpt {

/// Shades, colours and skins the pieces, into one mesh for each degree of glow.
Model meshPieces(std::span<const Piece> pieces, const Skeleton& skeleton);

} // namespace toehold::sculpt
