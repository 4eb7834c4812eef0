/*
 * Checks casts, overlaps and triangle queries against results worked out by hand. The
 * parameterised tests run on one slab built as a box, a hull and a mesh, at height 0 and at 300,
 * so the kinds of collider must agree with each other and keep their precision far from the
 * origin. The remaining tests cover scaled round colliders, the order and filtering of hits, and
 * the collected triangles. They query right after placing or changing objects, without a step in
 * between.
 */
#include "physics/physics.h"
#include "support/world_test.h"

namespace toehold {
namespace {

constexpr float tenthOfAMillimetre = 1e-4f;

std::string nameOf(const Hit& hit) { return hit ? hit.collider->object().name : "nothing"; }

void expectHit(const Hit& hit, Vec3 point, Vec3 normal, float distance) {
    // Returns from this helper if nothing was hit, before the fields of an empty hit are compared.
    ASSERT_TRUE(hit);
    EXPECT_THAT(hit.point, IsNear(point, tenthOfAMillimetre));
    // Between unit vectors this close, the distance equals the angle in radians, so this allows a
    // tenth of a degree.
    EXPECT_THAT(hit.normal, IsNear(normal, radians(0.1f)));
    EXPECT_NEAR(hit.distance, distance, tenthOfAMillimetre);
}

/// The same slab, 100 m across and 2 m thick with its top at the origin, as each kind of collider.
const std::map<std::string, std::string> slabs{
    {"box", R"("BoxCollider": {"size": [100, 2, 100], "center": [0, -1, 0]})"},
    {"hull", R"("HullCollider": {"points": [[-50,0,-50], [50,0,-50], [-50,0,50], [50,0,50],
                                            [-50,-2,-50], [50,-2,-50], [-50,-2,50], [50,-2,50]]})"},
    {"mesh", R"("MeshCollider": {"points": [[-50,0,-50], [50,0,-50], [50,0,50], [-50,0,-50], [50,0,50], [-50,0,50],
                              [-50,0,-50], [50,0,-50], [50,-2,-50], [-50,0,-50], [50,-2,-50], [-50,-2,-50]]})"}};

// The mesh has just the top and the side at z -50, so the tests touch the slab only there. The
// pose is turned and shifted so that no face but the top lines up with the world's axes.
class SlabCast : public WorldTest, public ::testing::WithParamInterface<std::tuple<std::string, float>> {
protected:
    SlabCast() {
        slab = spawn("{\"components\": {" + slabs.at(std::get<0>(GetParam())) + "}}");
        slab->setPose({3, std::get<1>(GetParam()), -7}, fromYaw(37));
    }

    // Takes a point in the slab's own space, where the top is at y 0, to the world.
    Vec3 at(float x, float y, float z) const { return slab->transform().apply({x, y, z}); }

    Handle<Object> slab;
    // A fixed seed, so a failing trial comes back on the next run.
    Random random{1};
};

TEST_P(SlabCast, RaysSpheresAndCapsulesMeetTheTopWhereGeometrySays) {
    for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
        // Trials take turns: a ray with radius 0, a sphere, then a capsule. The capsule's second
        // end is a metre higher, so it is the end at start that touches first.
        const float radius = trial % 3 == 0 ? 0 : random.between(0.05f, 0.75f);
        const Vec3 start = at(random.between(-40, 40), random.between(1, 3), random.between(-40, 40));
        // Down is never less than 0.577 of the unit vector, so from at most 3 m up the top is
        // reached within 5.2 m, inside the cast's 10 and short of the slab's edges.
        const Vec3 way = normalized(Vec3(random.between(-1, 1), -1, random.between(-1, 1)));
        const Capsule probe{start, trial % 3 == 2 ? start + Vec3(0.2f, 1, 0) : start, radius};

        // The centre stops one radius above the top. From 2 m up with radius 0.5, straight down,
        // that is 1.5.
        const float distance = (start.y - slab->position().y - radius) / -way.y;
        expectHit(physics().cast(probe, way, 10), start + way * distance - axis::up * radius, axis::up, distance);
        // Each cast reaches exactly as far as it is asked to, on every kind of collider.
        expectHit(physics().cast(probe, way, distance + 0.001f), start + way * distance - axis::up * radius, axis::up,
                  distance);
        EXPECT_FALSE(physics().cast(probe, way, distance - 0.001f));
    }
}

TEST_P(SlabCast, ACastDownFromAWallHitFindsTheTop) {
    for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
        const float x = random.between(-40, 40), y = random.between(-1, 0.3f);
        const Hit wall = physics().cast(Capsule::around(at(x, y, -51), 0.35f, 0.15f), slab->forward(), 2);
        // The probe starts 1 m from the wall and has a radius of 0.15, hence 0.85. The contact is
        // level with its middle, or on the edge at 0 when the middle is above the top.
        expectHit(wall, at(x, std::min(y, 0.0f), -50), -slab->forward(), 0.85f);

        // Comes down exactly over the edge, using the point of the first hit as it is. It must get
        // the normal of the top and not a slanted one.
        const Vec3 above{wall.point.x, slab->position().y + 1, wall.point.z};
        expectHit(physics().cast(Capsule::sphere(above, 0.1f), axis::down, 2), at(x, 0, -50), axis::up, 0.9f);
    }
}

TEST_P(SlabCast, AnEdgeGivesTheSlantedNormal) {
    // The centre passes 0.3 outside the edge. With radius 0.5 it stops 0.4 above it, so the normal
    // is (0, 0.4, -0.3) / 0.5 and the distance 2 - 0.4 = 1.6.
    const Hit hit = physics().cast(Capsule::sphere(at(5, 2, -50.3f), 0.5f), axis::down, 5);
    expectHit(hit, at(5, 0, -50), slab->rotation() * Vec3(0, 0.8f, -0.6f), 1.6f);
}

TEST_P(SlabCast, RestingOnAFaceIsNeitherAnOverlapNorAHitAlongIt) {
    const Capsule resting = Capsule::standing(at(1, 0, 2), 1.7f, 0.25f);
    EXPECT_FALSE(physics().overlapsAny(resting));
    // Sliding along the face it stands on finds nothing, while a cast into that face does, and one
    // millimetre deeper is an overlap.
    EXPECT_TRUE(physics().castAll(resting, axis::right, 10).empty());
    EXPECT_TRUE(physics().cast(resting, axis::down, 1));
    EXPECT_TRUE(physics().overlapsAny(resting.movedBy(axis::down * 0.001f)));
}

INSTANTIATE_TEST_SUITE_P(, SlabCast,
                         ::testing::Combine(::testing::Values("box", "hull", "mesh"), ::testing::Values(0.0f, 300.0f)),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the height is cut to a whole
                             // number, as in boxAt300.
                             return fmt::format("{}At{}", std::get<0>(info.param), int(std::get<1>(info.param)));
                         });

using Query = WorldTest;

TEST_F(Query, RoundCollidersFollowTheirObjectsScaleAtOnce) {
    const auto ball = spawn(R"({"position": [0, 300, 5], "components": {"SphereCollider": {"radius": 1}}})");
    const Capsule probe = Capsule::sphere({0, 301.5f, 0}, 0.5f);
    ball->setLocalScale(Vec3(2));
    // The radius is now 2, and 2.5 with the probe's. The probe passes 1.5 above the centre, so it
    // touches 2 short of it, at z 3; the normal is (0, 1.5, -2) / 2.5.
    expectHit(physics().cast(probe, axis::forward, 9), {0, 301.2f, 3.4f}, {0, 0.6f, -0.8f}, 3);

    spawn(R"({"position": [5, 0, 0], "rotation": [90, 0, 0], "components": {"CapsuleCollider": {"height": 4}}})");
    // Turned by 90 degrees the capsule lies along z, so the ray at z 1 meets its straight part. It
    // would miss an upright one.
    expectHit(physics().ray({0, 0, 1}, axis::right, 9), {4.5f, 0, 1}, axis::left, 4.5f);
}

TEST_F(Query, HitsComeNearestFirstAndFiltered) {
    open(R"({"name": "Far", "position": [0, 0, 9], "components": {"BoxCollider": {}}},
            {"name": "Ledge", "layer": "Ledge", "position": [0, 0, 6], "components": {"BoxCollider": {}}},
            {"name": "Zone", "position": [0, 0, 3], "components": {"BoxCollider": {"trigger": true}}},
            {"name": "Around", "components": {"BoxCollider": {}}})");
    const Capsule probe = Capsule::sphere(Vec3(0), 0.1f);
    const std::vector<Hit> hits = physics().castAll(probe, axis::forward, 20);
    std::vector<std::string> names;
    std::ranges::transform(hits, std::back_inserter(names), nameOf);
    ASSERT_THAT(names, ::testing::ElementsAre("Around", "Zone", "Ledge", "Far"));
    // The cast starts inside this box. castAll lists it at distance 0, while the single cast below
    // passes over it and names the Zone first.
    EXPECT_EQ(hits[0].distance, 0);

    const auto first = [&](const Filter& filter) { return nameOf(physics().cast(probe, axis::forward, 20, filter)); };
    EXPECT_EQ(first({}), "Zone");
    EXPECT_EQ(first({.triggers = Triggers::Ignore}), "Ledge");
    EXPECT_EQ(first({LayerMask::of(Layer::named("Ledge"))}), "Ledge");
    EXPECT_EQ(first({.except = world().find("Zone")}), "Ledge");

    world().find("Zone")->setActive(false);
    world().find("Ledge")->setPosition({5, 0, 6});
    EXPECT_EQ(first({}), "Far");
}

TEST_F(Query, FixedTrianglesEncloseTheSolidCollidersWithoutABody) {
    open(R"({"position": [4, 1, 0], "rotation": 30, "components": {"BoxCollider": {"size": [2, 3, 4]}}},
            {"components": {"BoxCollider": {"trigger": true}}},
            {"components": {"BoxCollider": {}, "RigidBody": {}}})");
    float volume = 0;
    // Each triangle forms a tetrahedron with the origin, and the signed volumes add up to the
    // solid's if the surface is closed and wound outwards. The box gives 2 * 3 * 4 = 24; the
    // trigger or the box with a body would add to that.
    for (const Triangle& t : physics().fixedTriangles({Vec3(-9), Vec3(9)})) volume += dot(t.a, cross(t.b, t.c)) / 6;
    EXPECT_NEAR(volume, 24, 0.001f);
}

} // namespace
} // namespace toehold
