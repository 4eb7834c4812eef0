#pragma once

#include "core/picture.h"

namespace toehold::render {

/// Fills the bound texture. The halved copies are made here, because a software driver is slow to make them.
void uploadTexture(Picture picture, bool withHalvedCopies);

} // namespace toehold::render
