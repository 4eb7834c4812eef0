#pragma once

#include "core/picture.h"
#include "device/render/quality.h"
#include "graphics/camera.h"

#include <memory>

namespace toehold {

/// Draws the world into pictures, with no display. It also serves `Camera::capture`.
/// The graphics driver is not touched until something is drawn; if there is none, drawing throws.
class OffscreenRenderer final : public Photographer {
public:
    explicit OffscreenRenderer(const render::Quality& quality = {});
    ~OffscreenRenderer() override;

    /// The frame as a screen of this size would show it, interface and all.
    Picture draw(int width, int height);
    Picture photograph(const Camera& camera, int width, int height) override;

    /// Of the last picture.
    render::DrawCounts counts() const;

private:
    struct Device;
    Device& device();

    render::Quality quality_;
    std::unique_ptr<Device> device_;
};

} // namespace toehold
