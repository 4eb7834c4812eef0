#pragma once

#include "core/color.h"
#include "scene/component.h"
#include "scene/layers.h"

#include <memory>

namespace toehold {

struct Picture;

/// Looks along its object's forward axis. It draws to the screen, or into a picture if it has a `textureSize`.
class Camera final : public Component {
public:
    float fieldOfView = 55;    ///< degrees from top to bottom
    float nearClip = 0.1f;     ///< metres
    float farClip = 900;       ///< metres
    float shadowDistance = 48; ///< metres ahead that shadows reach; less makes them sharper
    LayerMask layers = LayerMask::all();
    LayerMask seeThrough;     ///< what the camera may pass through melts away as it comes close
    int depth = 0;            ///< of the enabled cameras without a texture, the deepest one fills the screen
    bool transparent = false; ///< leaves out the sky and the sea
    Vec2 textureSize{0};      ///< pixels; if set, every frame is drawn into `texture()`

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// The enabled camera on the object tagged "MainCamera", or else the one that fills the screen.
    static Handle<Camera> main();
    static Handle<Camera> onScreen();

    /// What an image shows to display this camera's view. Its pixels live in the renderer alone.
    const std::shared_ptr<Picture>& texture();

    /// Draws the view once, without the interface on the screen. With no device the picture is blank.
    Picture capture(int width, int height) const;

    /// (0, 0) is the bottom left of the view and (1, 1) its top right; z is metres in front of the camera.
    Vec3 worldToViewport(Vec3 point) const;
    Vec3 viewportToWorld(Vec3 point) const;

private:
    Vec2 halfExtentAt(float distance) const;

    std::shared_ptr<Picture> texture_;
};

/// Whatever can draw for `Camera::capture`. The newest one does.
class Photographer {
public:
    Photographer();
    Photographer(const Photographer&) = delete;
    Photographer& operator=(const Photographer&) = delete;
    virtual ~Photographer();

    virtual Picture photograph(const Camera& camera, int width, int height) = 0;

private:
    Photographer* previous_;
};

} // namespace toehold
