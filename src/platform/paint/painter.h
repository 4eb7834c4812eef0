#pragma once

#include "graphics/overlay_source.h"
#include "paint/glyph_atlas.h"

namespace toehold {

class Object;
struct Brush;

/// Draws the canvases into every frame that is shown. The renderer keeps one; a server links
/// none of this, fonts included.
class Painter final : public OverlaySource {
public:
    void drawOverlay(Overlay& overlay) override;

private:
    void paint(const Object& object, Brush brush) const;

    GlyphAtlas atlas_;
    const Object* hovered_ = nullptr; ///< only while drawing
};

} // namespace toehold
