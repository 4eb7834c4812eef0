#pragma once

#include "device/render/backdrop.h"
#include "device/render/flat_pass.h"
#include "device/render/mesh_pass.h"
#include "device/render/noise_texture.h"
#include "device/render/particle_pass.h"
#include "device/render/presenter.h"
#include "device/render/shore_map.h"
#include "paint/painter.h"

namespace toehold {
class Sea;
} // namespace toehold

namespace toehold::render {

/// Draws the world with OpenGL ES 3.0, whose context must be current for as long as the renderer lives.
class Renderer {
public:
    explicit Renderer(const Quality& quality);

    /// Draws a whole frame into the window's framebuffer. The scene is drawn at `sceneScale` of that size and
    /// stretched; the interface is always sharp.
    void drawToWindow(int width, int height, float sceneScale);
    /// Draws a whole frame as the screen would show it.
    Picture drawToPicture(int width, int height);
    /// Draws one camera's view, without the interface on the screen.
    Picture photograph(const Camera& camera, int width, int height);

    /// Of the last frame or photograph.
    DrawCounts counts() const { return counts_; }

private:
    void beginFrame(int width, int height);
    void drawTextureCameras();
    const RenderTarget& drawScene(const Camera* camera, int width, int height);
    void drawView(const Camera& camera, const RenderTarget& target);
    void drawScreenOverlay();
    void setUniforms(const View& view, const Sea* sea);
    DrawCounts meshBudget() const;

    Quality quality_;
    ModelCache models_;
    Scenery scenery_{models_};
    Textures textures_;
    MeshPass meshes_{quality_, models_};
    Backdrop backdrop_{quality_};
    ShoreMap shore_;
    ParticlePass particles_;
    FlatPass flat_{textures_};
    Presenter presenter_{quality_};
    gl::Texture noise_ = makeNoiseTexture(); ///< stays bound
    gl::Buffer uniforms_;
    std::optional<RenderTarget> sceneTarget_;

    Handle<Sea> shoreOf_; ///< the sea for which the shore map was made
    Painter painter_;
    Overlay overlay_;
    DrawCounts counts_;
};

} // namespace toehold::render
