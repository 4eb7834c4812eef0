/*
 * Draws a whole frame in a fixed order: the interface is gathered and the scenery brought up to
 * date, cameras whose pictures the screen shows are drawn, then the main view, and last the
 * interface on top. A photograph leaves out those cameras and the screen's interface. Each view
 * with a camera goes through drawView, which uploads the uniforms, plans the meshes within what is
 * left of the budget, and draws them before the blended things. The counts run on through the
 * frame, so what one view costs is missing from the budget of the next.
 */
#include "device/render/renderer.h"

#include "core/picture.h"
#include "device/render/linear_color.h"
#include "graphics/blob_shadow.h"
#include "graphics/camera.h"
#include "graphics/environment.h"
#include "graphics/overlay_source.h"
#include "scene/object.h"
#include "scene/roster.h"
#include "scene/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace toehold::render {
namespace {

Vec4 light(Color color, float spare = 0) { return {linearOf(color), spare}; }

/// That of whoever stands most nearly in the middle of the view.
std::optional<BlobShadow::Spot> blobFor(const View& view) {
    const Vec3 focus = view.eye + view.rotation * axis::forward * 4.0f;
    const BlobShadow* best = nullptr;
    const auto distance = [&](const BlobShadow* blob) { return glm::distance(blob->object().position(), focus); };
    for (const BlobShadow* blob : Roster<BlobShadow>::all())
        if (!best || distance(blob) < distance(best)) best = blob;
    // The nearest blob decides alone: if its spot is empty the result is empty, and the next
    // nearest is not tried.
    return best ? best->spot() : std::nullopt;
}

} // namespace

Renderer::Renderer(const Quality& quality) : quality_(quality) {
    glDepthFunc(GL_LEQUAL);
    // Colours are taken as already multiplied by alpha, so a source with some colour but zero
    // alpha adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

void Renderer::drawToWindow(int width, int height, float sceneScale) {
    beginFrame(width, height);
    drawTextureCameras();
    // At least one pixel each way, so that a window of no size still gives a target that can be
    // made. 1280 by 720 at a scale of 0.5 becomes 640 by 360.
    const glm::ivec2 size = glm::max(Vec2(width, height) * sceneScale, 1.0f);
    presenter_.present(drawScene(Camera::onScreen().get(), size.x, size.y), width, height, counts_);
    drawScreenOverlay();
}

Picture Renderer::drawToPicture(int width, int height) {
    beginFrame(width, height);
    drawTextureCameras();
    // The resolve at the end of drawScene leaves the target's framebuffer bound, so the interface
    // lands in the very texture that is read back.
    const RenderTarget& target = drawScene(Camera::onScreen().get(), width, height);
    drawScreenOverlay();
    return target.read();
}

Picture Renderer::photograph(const Camera& camera, int width, int height) {
    beginFrame(width, height);
    return drawScene(&camera, width, height).read();
}

void Renderer::beginFrame(int width, int height) {
    counts_ = {};
    OverlaySource::collect(overlay_, Vec2(width, height));
    // A new layout takes in pieces that may stand in the water. Emptying the handle makes drawView
    // rebuild the shore map.
    if (scenery_.update()) shoreOf_ = {};
    models_.dropUnused();
    textures_.dropUnused();
}

void Renderer::drawTextureCameras() {
    for (Camera* camera : Roster<Camera>::all()) {
        const glm::ivec2 size = camera->textureSize;
        const auto shows = [&](const DrawBatch& batch) { return batch.picture == camera->texture(); };
        // This needs the overlay that beginFrame collected. Only the screen's own batches are
        // searched, not the signs in the world.
        if (size.x <= 0 || size.y <= 0 || std::ranges::none_of(overlay_.screen.batches, shows)) continue;
        drawView(*camera, textures_.targetFor(camera->texture(), size.x, size.y, quality_.samples));
    }
}

const RenderTarget& Renderer::drawScene(const Camera* camera, int width, int height) {
    // The target is kept while the size stays the same. A new size destroys the old target, so a
    // reference returned earlier must not be kept across calls.
    if (!sceneTarget_ || sceneTarget_->width() != width || sceneTarget_->height() != height)
        sceneTarget_.emplace(width, height, quality_.samples);
    if (camera) {
        drawView(*camera, *sceneTarget_);
    } else {
        glClearColor(0, 0, 0, 1);
        sceneTarget_->begin();
        sceneTarget_->resolve();
    }
    return *sceneTarget_;
}

void Renderer::drawView(const Camera& camera, const RenderTarget& target) {
    const float aspect = static_cast<float>(target.width()) / static_cast<float>(target.height());
    const View view(camera, aspect, Environment::at(camera.object().position().y), quality_.shadowSize);
    Sea* const sea = camera.transparent || Roster<Sea>::all().empty() ? nullptr : Roster<Sea>::all().front();
    if (sea && shoreOf_.get() != sea) {
        shore_.rebuild(scenery_, sea->object().position().y);
        shoreOf_ = sea;
    }
    // Follows the rebuild, since the uniforms carry the shore map's area.
    setUniforms(view, sea);

    meshes_.plan(view, scenery_, meshBudget());
    meshes_.drawShadows(counts_);
    // With alpha 0 behind everything, whatever a transparent camera does not cover stays
    // see-through.
    glClearColor(0, 0, 0, 0);
    target.begin();
    meshes_.draw(counts_);
    if (sea) backdrop_.drawSea(shore_.texture(), counts_);
    // The sky, particles and signs must not hide one another by depth, so they leave it unwritten;
    // begin turns writing on again.
    glDepthMask(GL_FALSE);
    if (!camera.transparent) backdrop_.drawSky(counts_);

    glEnable(GL_BLEND);
    particles_.draw(view, counts_);
    if (!camera.transparent) {
        // Blending needs the farthest sign first. The fourth column of toWorld is the sign's
        // position.
        std::ranges::stable_sort(overlay_.world, std::greater{}, [&](const WorldDrawList& sign) {
            return glm::distance(Vec3(sign.toWorld[3]), view.eye);
        });
        for (const WorldDrawList& sign : overlay_.world)
            flat_.draw(sign.list, view.worldToClip * sign.toWorld, counts_);
        flat_.drawDebugLines(view.worldToClip, counts_);
    }
    target.resolve();
}

void Renderer::drawScreenOverlay() {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Bottom and top are swapped, which puts y = 0 at the top edge.
    flat_.draw(overlay_.screen, glm::ortho(0.0f, overlay_.screenSize.x, overlay_.screenSize.y, 0.0f), counts_);
}

/// What is left for the models once everything else in the frame has had its share.
DrawCounts Renderer::meshBudget() const {
    constexpr DrawCounts backdropAndEffects{.triangles = 200 + 2 * ParticlePass::mostParticles, .drawCalls = 5};
    DrawCounts left{drawBudget.triangles - counts_.triangles - backdropAndEffects.triangles,
                    drawBudget.drawCalls - counts_.drawCalls - backdropAndEffects.drawCalls};
    const auto setAside = [&](const DrawList& list) {
        left.triangles -= static_cast<int>(list.indices.size() / 3);
        left.drawCalls -= static_cast<int>(list.batches.size());
    };
    // Set aside now, though the screen is drawn last. If nothing is drawn yet and the screen has
    // 120 batches, 150 - 5 - 120 leaves 25 calls, which the floor below raises to 50. Triangles
    // have no such floor.
    setAside(overlay_.screen);
    for (const WorldDrawList& sign : overlay_.world) setAside(sign.list);
    // A crowded interface must not take the scene away.
    left.drawCalls = std::max(left.drawCalls, drawBudget.drawCalls / 3);
    return left;
}

void Renderer::setUniforms(const View& view, const Sea* sea) {
    const Atmosphere air = Environment::at(view.eye.y);
    const BlobShadow::Spot blob = blobFor(view).value_or(BlobShadow::Spot{Vec3(0), 1, 0, 0});
    const Vec4 thinAir = blend(Vec4(1), Vec4(0.7f, 0.55f, 0.8f, 1), view.eye.y / 320); // the sky deepens on the way up
    const Mat4 clipToTexture = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f));
    // Spare fourth components carry scalars: the time beside the eye, the far clip beside the
    // view's direction, one over the fog distance beside the horizon colour, the sea's height
    // beside its deep colour.
    const std::array uniforms{ViewUniforms{
        .worldToClip = view.worldToClip,
        .worldToShadow = clipToTexture * view.worldToSun,
        .eye = {view.eye, now()},
        .cameraRight = {view.rotation * axis::right, 0},
        .cameraUp = {view.rotation * axis::up, 0},
        .cameraAhead = {view.rotation * axis::forward, view.camera.farClip},
        .toSun = {air.towardsSun(), view.shadowTexel},
        .sunColor = light(air.sunColor) * air.sunStrength,
        .skyLight = light(air.skyLight),
        .groundLight = light(air.groundLight),
        .zenithColor = light(air.zenith, air.stars) * thinAir,
        .horizonColor = light(air.horizon, 1 / air.fogDistance),
        .cloudColor = light(air.clouds, air.cloudCover),
        .deepColor = sea ? light(sea->deep, sea->object().position().y) : Vec4(0),
        .shallowColor = sea ? light(sea->shallow) : Vec4(0),
        .shoreArea = {shore_.area(), 0},
        .blob = {blob.centre, blob.radius},
        .blobShape = {blob.darkness, blob.drop, 0, 0},
    }};
    gl::upload(GL_UNIFORM_BUFFER, uniforms_, uniforms, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, uniforms_);
}

} // namespace toehold::render
