/*
 * Keeps the living sources sorted by order and has them fill one overlay in that sequence.
 */
#include "graphics/overlay_source.h"

#include <algorithm>

namespace toehold {
namespace {

std::vector<OverlaySource*>& sources() {
    static auto* all = new std::vector<OverlaySource*>; // outlives the sources that static objects own
    return *all;
}

} // namespace

OverlaySource::OverlaySource(int order) : order_(order) {
    // Among equal orders, the newcomer goes last and so is drawn on top.
    sources().insert(std::ranges::upper_bound(sources(), order, {}, &OverlaySource::order_), this);
}

OverlaySource::~OverlaySource() { std::erase(sources(), this); }

void OverlaySource::collect(Overlay& overlay, Vec2 screenSize) {
    overlay.screenSize = screenSize;
    overlay.world.clear();
    overlay.screen.clear();
    // Walks a copy, so a source created during drawing waits for the next collection.
    for (OverlaySource* source : std::vector(sources())) source->drawOverlay(overlay);
    overlay.screen.mergeBatches();
}

} // namespace toehold
