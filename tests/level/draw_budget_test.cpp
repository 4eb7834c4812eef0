#include "device/offscreen_renderer.h"
#include "level/waypoint.h"
#include "support/world_test.h"

namespace toehold {
namespace {

class DrawBudget : public WorldTest, public ::testing::WithParamInterface<const char*> {};

// The renderer keeps within the budget by leaving out detail, so this also checks that it never has to leave out much.
TEST_P(DrawBudget, HoldsAllAlongTheCourseInEveryDirection) {
    world().spawn(Template::named("surviving_services"));
    scenes().open(GetParam());
    step(2);
    const Handle<Camera> camera = world().create("Lookout")->add<Camera>([](Camera& lens) {
        lens.fieldOfView = 60;
        lens.depth = 1;
    });
    std::vector<Vec3> route{Camera::main()->object().position()};
    for (const Handle<Waypoint>& waypoint : world().findAll<Waypoint>()) route.push_back(waypoint->object().position());

    OffscreenRenderer renderer({.samples = 0});
    constexpr size_t stops = 16;
    for (size_t stop = 0; stop < stops; ++stop) {
        const Vec3 place = route[stop * (route.size() - 1) / (stops - 1)];
        for (int side = 0; side < 4; ++side) {
            const Quat facing = fromEuler(side % 2 == 0 ? -10 : 25, static_cast<float>(90 * side + 37 * stop), 0);
            camera->object().setPose(place + axis::up * 1.8f + facing * axis::back * 5.0f, facing);
            renderer.draw(84, 36); // 21:9, the widest; what is drawn does not depend on the count of pixels

            const render::DrawCounts counts = renderer.counts();
            SCOPED_TRACE(fmt::format("at {:.0f}, {:.0f}, {:.0f}, side {}", place.x, place.y, place.z, side));
            EXPECT_LE(counts.triangles, 150'000);
            EXPECT_LE(counts.drawCalls, 150);
            EXPECT_LE(counts.coarseness, 3);
            EXPECT_EQ(counts.droppedCalls, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, DrawBudget, ::testing::Values("ClassicGameMod", "BabyMod"),
                         [](const auto& course) { return std::string(course.param); });

} // namespace
} // namespace toehold
