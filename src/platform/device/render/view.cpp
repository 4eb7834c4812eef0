#include "device/render/view.h"

#include "graphics/camera.h"
#include "graphics/environment.h"
#include "scene/object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace toehold::render {
namespace {

constexpr float sunDepth = 160; // metres that the shadow map reaches before and behind its centre

/// With the far plane at infinity, so that the sea meets the sky; the far clip is applied by culling and fog.
Mat4 perspective(Vec2 halfExtent, float nearClip) {
    return {1 / halfExtent.x, 0, 0, 0, 0, 1 / halfExtent.y, 0, 0, 0, 0, 1, 1, 0, 0, -2 * nearClip, 0};
}

Mat4 sunView(Vec3 centre, Vec3 towardsSun, float radius, float texel) {
    const Quat toSunSpace = glm::inverse(lookRotation(-towardsSun));
    // Moving in whole texels keeps the edges of shadows from crawling.
    const Vec3 snapped = glm::round(toSunSpace * centre / texel) * texel;
    return glm::translate(glm::scale(Mat4(1), 1.0f / Vec3(radius, radius, sunDepth)), -snapped) *
           glm::mat4_cast(toSunSpace);
}

} // namespace

Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    sides_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]};
}

bool Frustum::touches(const Bounds& box) const {
    return std::ranges::all_of(sides_, [&](Vec4 side) {
        const Vec3 inwards(side);
        return glm::dot(inwards, box.centre()) + glm::dot(glm::abs(inwards), box.extents()) + side.w >= 0;
    });
}

View::View(const Camera& source, float aspect, const Atmosphere& atmosphere, int shadowSize)
    : camera(source), eye(source.object().position()), rotation(source.object().rotation()) {
    halfExtent = Vec2(aspect, 1) * std::tan(glm::radians(camera.fieldOfView) / 2);
    worldToClip =
        perspective(halfExtent, camera.nearClip) * glm::translate(glm::mat4_cast(glm::inverse(rotation)), -eye);

    const float radius = camera.shadowDistance * 0.65f;
    const Vec3 centre = eye + rotation * axis::forward * (camera.shadowDistance * 0.35f);
    shadowTexel = 2 * radius / static_cast<float>(shadowSize);
    worldToSun = sunView(centre, atmosphere.towardsSun(), radius, shadowTexel);
}

} // namespace toehold::render
