/*
 * Measures the running models under an object, and sets a camera's position and shadow distance to
 * suit a box. The camera's rotation is read but not changed, so it must be set beforehand.
 */
#include "graphics/framing.h"

#include "graphics/camera.h"
#include "graphics/mesh_renderer.h"

namespace toehold {

Bounds visibleBounds(const Object& root) {
    Bounds all;
    for (const Handle<MeshRenderer>& renderer : root.getAllInChildren<MeshRenderer>())
        if (renderer->isRunning()) all.include(renderer->bounds());
    return all;
}

void frame(Camera& camera, const Bounds& subject, float aspect) {
    const Vec2 slope = Vec2(aspect, 1) * std::tan(radians(camera.fieldOfView) / 2);
    float distance = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs: corner 5 gives (1, -1, 1).
        const Vec3 side = Vec3(corner & 1, corner >> 1 & 1, corner >> 2) * 2.0f - 1.0f;
        const Vec3 seen = glm::conjugate(camera.object().rotation()) * (side * subject.extents());
        // A corner nearer than the centre has a negative z, which adds to the distance needed.
        distance = std::max(distance, std::max(std::abs(seen.x) / slope.x, std::abs(seen.y) / slope.y) - seen.z);
    }
    camera.object().setPosition(subject.centre() - camera.object().forward() * distance);
    camera.shadowDistance = (distance + length(subject.extents())) * 1.3f;
}

} // namespace toehold
