/*
 * Renders courses from many viewpoints and checks the renderer's counts against fixed limits.
 * lookAllAround() opens a scene, collects its waypoints as a route and draws four views at each of
 * 16 stops, with a crowd of characters in race maps and none in single-player courses.
 */
#include "data/data.h"
#include "device/offscreen_renderer.h"
#include "level/waypoint.h"
#include "support/world_test.h"

namespace toehold {
namespace {

using DrawBudget = WorldTest;

/// The renderer keeps within the budget by leaving out detail, so this also checks that it never has to leave out much.
void lookAllAround(const std::string& scene, int rivals) {
    scenes().open(scene);
    const Handle<Object> crowd = world().create("Rivals");
    for (int i = 0; i < rivals; ++i)
        world().spawn(DATA::Instance()->characters.at(i)._obj, Vec3(i - rivals / 2, 0, 1), noRotation, crowd);
    world().step(0.02f);
    const Handle<Camera> camera = world().create("Lookout")->add<Camera>([](Camera& lens) {
        lens.fieldOfView = 60;
        lens.depth = 1;
    });
    std::vector<Vec3> route;
    for (const Handle<Waypoint>& waypoint : world().findAll<Waypoint>()) route.push_back(waypoint->object().position());

    // An empty route would make route.size() - 1 wrap around below.
    ASSERT_FALSE(route.empty());

    OffscreenRenderer renderer({.samples = 0});
    constexpr size_t stops = 16;
    for (size_t stop = 0; stop < stops; ++stop) {
        // Spreads the stops evenly from the first waypoint to the last: with 31 waypoints it takes
        // indices 0, 2, 4 and so on up to 30. Shorter routes repeat some.
        const Vec3 place = route[stop * (route.size() - 1) / (stops - 1)];
        for (int side = 0; side < 4; ++side) {
            // Sides alternate between two pitches, and the extra 37° per stop varies the
            // directions from place to place.
            const Quat facing = fromEuler(side % 2 == 0 ? -10 : 25, static_cast<float>(90 * side + 37 * stop), 0);
            // The camera sits 5 units behind the spot and 1.8 above it, so the crowd moved there
            // next stands in front of the lens.
            camera->object().setPose(place + axis::up * 1.8f + facing * axis::back * 5.0f, facing);
            crowd->setPose(place, fromYaw(yawOf(facing)));
            renderer.draw(84, 36); // 21:9, the widest; what is drawn does not depend on the count of pixels

            const render::DrawCounts counts = renderer.counts();
            SCOPED_TRACE(fmt::format("{} at {:.0f}, {:.0f}, {:.0f}, side {}", scene, place.x, place.y, place.z, side));
            EXPECT_LE(counts.triangles, 150'000);
            EXPECT_LE(counts.drawCalls, 150);
            EXPECT_LE(counts.coarseness, 3);
            EXPECT_EQ(counts.droppedCalls, 0);
        }
    }
}

TEST_F(DrawBudget, HoldsAllAlongTheSinglePlayerCourses) {
    world().spawn(Template::named("surviving_services"));
    for (const char* course : {"ClassicGameMod", "BabyMod"}) lookAllAround(course, 0);
}

TEST_F(DrawBudget, HoldsOnEveryRaceMapWithEightPlayersInView) {
    world().spawn(Template::named("surviving_services"));
    for (const auto& map : DATA::Instance()->multiplayerscenedata) lookAllAround(map.scenename, 8);
}

} // namespace
} // namespace toehold
