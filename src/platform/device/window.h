#pragma once

#include "graphics/camera.h"

#include <memory>
#include <string>

namespace toehold {

/// The window in which the current world is played. It also serves `Camera::capture`.
class Window final : public Photographer {
public:
    /// Throws, in plain words, when there is no display or it can't draw.
    explicit Window(const std::string& title);
    ~Window() override;

    /// Waits until the frame-rate limit allows the next frame, and hands the world what the player has done since
    /// the last. Returns the real seconds between the two.
    float beginFrame();
    void show();

    Picture photograph(const Camera& camera, int width, int height) override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace toehold
