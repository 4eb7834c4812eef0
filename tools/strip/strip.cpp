/*
 * Poses a model at even steps through a clip and photographs it from each bearing, one column for
 * each step and one row for each bearing. The stage is built once, with a sun, a floor, boxes, an
 * actor and a camera. For each column the actor is then moved, posed and updated before the camera
 * goes round it, so the views in a column show the same instant.
 */
#include "strip.h"

#include "animation/animator.h"
#include "animation/model.h"
#include "device/offscreen_renderer.h"
#include "graphics/environment.h"
#include "graphics/mesh_renderer.h"
#include "scene/world.h"

namespace toehold {
namespace {

constexpr int frameWidth = 220;
constexpr int frameHeight = 280;
constexpr float cameraDistance = 12; // m; far enough for the view to be nearly flat

void addBox(const Vec3& a, const Vec3& b, const Vec4& color) {
    Model model;
    Mesh& mesh = model.meshes.emplace_back();
    for (const Vec3& normal : {axis::right, axis::left, axis::up, axis::down, axis::forward, axis::back}) {
        // Shifting the normal's components round gives a direction along another axis, and the
        // cross product gives the third, so u and v span the face.
        const Vec3 u(normal.z, normal.x, normal.y);
        const Vec3 v = cross(normal, u);
        for (const Vec3& corner : {-u - v, u - v, u + v, -u - v, u + v, v - u}) {
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            // Each component of normal + corner is 1 or -1 and picks the larger or the smaller
            // side, so a and b may be opposite corners in either order. For x of 3 and -3, a 1
            // gives (0 + 6) / 2 = 3.
            mesh.vertices.push_back({(a + b + glm::abs(b - a) * (normal + corner)) / 2.f, normal, color});
        }
    }
    model.updateBounds();
    world().create("Box")->add<MeshRenderer>([&](auto& box) { box.model = std::make_shared<Model>(model); });
}

Asset<AnimatorController> controllerFor(const Clip& clip, const Skeleton& skeleton) {
    const auto controller = std::make_shared<AnimatorController>();
    controller->skeleton = skeleton;
    controller->states.emplace_back().name = clip.name;
    // Keeps a plain pointer, so the clip must outlive the controller. In drawStrip() the loaded
    // set holds it.
    controller->states.back().motion.clip = &clip;
    return controller;
}

void paste(const Picture& frame, int column, int row, Picture& strip) {
    // Copies one pixel less than the width, which leaves a line of the strip's white between
    // columns.
    for (int y = 0; y < frameHeight; ++y)
        std::copy_n(&frame.at(0, y), frameWidth - 1, &strip.at(column * frameWidth, row * frameHeight + y));
}

} // namespace

Picture drawStrip(const StripSettings& settings) {
    // "ground/run" gives the set "ground" and the clip "run". Without a slash, the whole text
    // serves as both.
    const std::size_t slash = settings.clip.rfind('/');
    const Asset<ClipSet> set = loadAsset<ClipSet>(settings.clip.substr(0, slash));
    const Clip* clip = set->find(settings.clip.substr(slash + 1));
    if (!clip) throw ContentError(settings.clip, "there is no such clip");
    const Asset<Model> model = loadAsset<Model>(settings.model);

    World stage;
    OffscreenRenderer renderer;
    stage.create("Sun")->add<Environment>([](Environment& light) { light.sunBearing = 40; });
    addBox({-3, settings.floor - 0.1f, -3}, {3, settings.floor, 5}, {0.2f, 0.4f, 0.2f, 1});
    for (const auto& b : settings.boxes) addBox({b[0], b[1], b[2]}, {b[3], b[4], b[5]}, {0.6f, 0.5f, 0.4f, 1});
    const Handle<Object> actor = stage.create("Actor");
    actor->add<SkinnedMeshRenderer>([&](MeshRenderer& body) { body.model = model; });
    const Handle<Animator> animator = actor->add<Animator>();
    animator->setController(controllerFor(*clip, model->skeleton));
    const Handle<Camera> camera = stage.create("Camera")->add<Camera>();
    // Makes the span fill the frame's height at the camera's distance: 2.5 m at 12 m comes to
    // about 11.9 degrees.
    camera->fieldOfView = degrees(2 * std::atan(settings.span / 2 / cameraDistance));
    camera->shadowDistance = cameraDistance + 3;

    const int rows = static_cast<int>(settings.views.size());
    Picture strip(frameWidth * settings.frames, frameHeight * rows, {255, 255, 255, 255});
    for (int column = 0; column < settings.frames; ++column) {
        // A looping clip ends where it began, so its 9 columns stop at 8/9 instead of showing the
        // first pose twice. Any other clip runs to 1, its very end.
        const float time = static_cast<float>(column) / static_cast<float>(settings.frames - (clip->loops ? 0 : 1));
        const RigidPose root = clip->rootMotion(0, time);
        actor->setPose(root.position, root.rotation);
        animator->play(clip->name, time);
        // A step of no length brings the world up to date with the new pose without moving the
        // clip on.
        stage.step(0);
        for (int row = 0; row < rows; ++row) {
            // The half turn makes the camera look back at the actor, so a bearing of 0 shows its
            // front.
            const Quat view = fromEuler(4, settings.views[row] + 180, 0);
            const Vec3 centre = root.position + axis::up * (settings.span * 0.42f);
            camera->object().setPose(centre + view * axis::back * cameraDistance, view);
            paste(camera->capture(frameWidth, frameHeight), column, row, strip);
        }
    }
    return strip;
}

} // namespace toehold
