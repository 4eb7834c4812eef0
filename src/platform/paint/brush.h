#pragma once

#include "graphics/draw_list.h"
#include "ui/ui_rect.h"

namespace toehold {

class GlyphAtlas;
class Image;
class Label;

/// Draws one element into a draw list. A child gets a copy of its parent's brush, and so inherits its tint and clip.
struct Brush {
    DrawList& list;
    GlyphAtlas& atlas;
    float top = 0;       ///< the y of the placements at which the list's downward y is 0
    float sharpness = 1; ///< pixels that one canvas unit is expected to cover
    UiPlacement place;
    Color tint;
    Vec4 clip = DrawBatch().clip;

    /// Narrows the clip to the element.
    void mask();
    void draw(const Image& image) const;
    /// With a caret before that byte of the text, if one is given.
    void draw(const Label& label, std::optional<std::size_t> caret) const;

private:
    struct Corner {
        Vec2 local, uv;
        Color color;
    };

    void quad(const std::shared_ptr<const Picture>& picture, const Corner& topLeft, const Corner& bottomRight) const;
};

} // namespace toehold
