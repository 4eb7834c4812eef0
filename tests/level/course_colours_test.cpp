/*
 * Opens each listed course and checks that yellow meshes and grabbable colliders coincide. The
 * test gathers all renderers and colliders, filters them with showsSunYellow() and isGrabbable(),
 * and then uses touches() to look for a partner in both directions.
 */
#include "animation/model.h"
#include "character/climbing/ladder.h"
#include "graphics/mesh_renderer.h"
#include "physics/collider.h"
#include "support/world_test.h"

#include <glm/gtc/color_space.hpp>

namespace toehold {
namespace {

/// In any shade.
bool showsSunYellow(const Model& model) {
    const Color sun = *Color::parse("sun");
    // Sun yellow is converted to linear values before it is compared with the vertex colours.
    // Normalizing removes brightness, and a dot product above 0.995 allows about 5.7° between
    // hues. One matching vertex makes the whole model yellow.
    const Vec3 hue = normalized(glm::convertSRGBToLinear(Vec3(sun.r, sun.g, sun.b)));
    return std::ranges::any_of(model.meshes, [&](const Mesh& mesh) {
        return std::ranges::any_of(mesh.vertices,
                                   [&](const Mesh::Vertex& v) { return dot(normalized(Vec3(v.color)), hue) > 0.995f; });
    });
}

bool isGrabbable(const Collider& collider) {
    const Layer layer = collider.object().layer();
    return std::ranges::any_of(std::array{"Ledge", "Edge", "Step", "Vault"},
                               [&](const char* name) { return layer == Layer::named(name); }) ||
           collider.object().get<Pellor::Climbing::Ladder>();
}

bool touches(const Bounds& a, const Bounds& b) {
    constexpr float slack = 0.1f;
    // The boxes must come within the slack on all three axes. With extents of 1 each, centres 2.05
    // apart still touch, since 2.05 < 2.1.
    return glm::all(glm::lessThan(glm::abs(a.centre() - b.centre()), a.extents() + b.extents() + slack));
}

class CourseColours : public WorldTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CourseColours, WhateverCanBeGrabbedIsYellowAndNothingElseIs) {
    world().spawn(Template::named("surviving_services"));
    scenes().open(GetParam());
    auto yellow = world().findAll<MeshRenderer>();
    // The null check must come first, as a renderer may have no model.
    std::erase_if(yellow, [](const auto& shown) { return !shown->model || !showsSunYellow(*shown->model); });
    auto grabbable = world().findAll<Collider>();
    std::erase_if(grabbable, [](const auto& collider) { return !isGrabbable(*collider); });
    // Without this, a course with nothing to grab and nothing yellow would pass both checks below.
    ASSERT_FALSE(grabbable.empty());

    const auto expectEachTouches = [](const auto& these, const auto& those, const char* otherwise) {
        for (const auto& one : these) {
            const auto meets = [&](const auto& other) { return touches(one->bounds(), other->bounds()); };
            EXPECT_TRUE(std::ranges::any_of(those, meets)) << one->object().path() << otherwise;
        }
    };
    expectEachTouches(yellow, grabbable, " is yellow, but can't be grabbed");
    expectEachTouches(grabbable, yellow, " can be grabbed, but is not yellow");
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseColours,
                         ::testing::Values("ClassicGameMod", "BabyMod", "KrakenCove", "GlowcapGrove"),
                         [](const auto& course) { return std::string(course.param); });

} // namespace
} // namespace toehold
