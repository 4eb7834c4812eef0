/*
 * Keeps the enabled cameras in a roster, chooses the main and the on-screen one from it, and
 * converts points between the world and the view. Captures go to the newest photographer through a
 * pointer shared by the whole program.
 */
#include "graphics/camera.h"

#include "core/picture.h"
#include "input/input.h"
#include "scene/roster.h"

namespace toehold {
namespace {

Photographer* photographer = nullptr;

} // namespace

TOEHOLD_COMPONENT(Camera);

void Camera::describe(Fields& f) {
    f("fieldOfView", fieldOfView)("nearClip", nearClip)("farClip", farClip)("shadowDistance", shadowDistance);
    f("layers", layers)("seeThrough", seeThrough)("depth", depth)("transparent", transparent)("textureSize",
                                                                                              textureSize);
}

void Camera::onEnable() { Roster<Camera>::join(this); }

void Camera::onDisable() { Roster<Camera>::leave(this); }

Handle<Camera> Camera::main() {
    constexpr std::string_view tag = "MainCamera";
    for (Camera* camera : Roster<Camera>::all())
        if (camera->object().tag == tag) return camera;
    // Components ask as they wake, which may be before the camera has.
    if (const Object* tagged = world().findTagged(tag)) return tagged->get<Camera>();
    return onScreen();
}

Handle<Camera> Camera::onScreen() {
    Camera* deepest = nullptr;
    // Cameras that draw into a texture don't count. Of equally deep ones the first in the roster
    // wins, and with none the handle is empty.
    for (Camera* camera : Roster<Camera>::all())
        if (isZero(camera->textureSize) && (!deepest || camera->depth > deepest->depth)) deepest = camera;
    return deepest;
}

const std::shared_ptr<Picture>& Camera::texture() {
    // The size is read on the first call alone, so `textureSize` has to be set before it.
    if (!texture_) {
        texture_ = std::make_shared<Picture>();
        texture_->width = static_cast<int>(textureSize.x);
        texture_->height = static_cast<int>(textureSize.y);
    }
    return texture_;
}

Picture Camera::capture(int width, int height) const {
    return photographer ? photographer->photograph(*this, width, height) : Picture(width, height, {0, 0, 0, 255});
}

Vec3 Camera::worldToViewport(Vec3 point) const {
    // The point as the camera sees it, with z ahead. Behind the camera z is negative and x and y
    // come out mirrored, so check z before using them. At z = 0 they are 0, which avoids a
    // division by zero.
    const Vec3 seen = glm::conjugate(object().rotation()) * (point - object().position());
    return {seen.z == 0 ? Vec2(0) : Vec2(seen) / halfExtentAt(seen.z) * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
    // Undoes `worldToViewport`: an x of 0.75 lies halfway from the middle to the right edge. With
    // z = 0 the result is the camera's own position.
    return object().position() +
           object().rotation() * Vec3((Vec2(point) * 2.0f - 1.0f) * halfExtentAt(point.z), point.z);
}

Vec2 Camera::halfExtentAt(float distance) const {
    const Vec2 size = isZero(textureSize) ? input().screenSize : textureSize;
    // With a 90 degree field the tangent is 1, so at 10 metres a 1280 by 720 view reaches 10
    // metres up and 17.8 sideways from its middle.
    return Vec2(size.x / size.y, 1) * (std::tan(radians(fieldOfView) / 2) * distance);
}

Photographer::Photographer() : previous_(std::exchange(photographer, this)) {}

// Photographers have to end in the reverse order of their making, or the pointer would go back to
// one that is gone.
Photographer::~Photographer() { photographer = previous_; }

} // namespace toehold
