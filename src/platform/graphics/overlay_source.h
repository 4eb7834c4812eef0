#pragma once

#include "graphics/draw_list.h"

#include <vector>

namespace toehold {

/// Adds flat drawing to every frame that is shown, for as long as it exists.
class OverlaySource {
public:
    /// Sources of a higher order are drawn over those of a lower one.
    explicit OverlaySource(int order = 0);
    OverlaySource(const OverlaySource&) = delete;
    OverlaySource& operator=(const OverlaySource&) = delete;
    virtual ~OverlaySource();

    virtual void drawOverlay(Overlay& overlay) = 0;

    /// Empties `overlay` and lets every source add to it.
    static void collect(Overlay& overlay, Vec2 screenSize);

private:
    int order_;
};

} // namespace toehold
