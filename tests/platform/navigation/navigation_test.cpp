/*
 * Checks the walkable ground that is built from colliders, the agents that find their way over it
 * and the followers that run along a spline. The agent tests share one yard and watch the walker
 * step by step, for its speed and height as well as its arrival.
 */
#include "navigation/nav_agent.h"
#include "navigation/nav_surface.h"
#include "navigation/spline_follower.h"
#include "support/world_test.h"

namespace toehold {
namespace {

/// A yard 300 m up: a wall to walk round, a ramp to a terrace behind it, and an island across a gap.
class Yard : public WorldTest {
protected:
    // The children's places are relative to the yard, so their ground at 0 is at 300 in the world.
    // The box around the walker's start is a trigger and must not block the ground.
    void SetUp() override {
        open(R"({"position": [0, 300, 0], "components": {"NavSurface": {"size": [60, 10, 40]}}, "children": [
            {"components": {"BoxCollider": {"size": [20, 1, 20], "center": [0, -0.5, 0]}}},
            {"components": {"BoxCollider": {"size": [10, 3, 1], "center": [0, 1.5, 0]}}},
            {"components": {"HullCollider": {"points": [[-2, 0, 10], [2, 0, 10], [-2, 2, 15], [2, 2, 15], [-2, 0, 15], [2, 0, 15]]}}},
            {"components": {"BoxCollider": {"size": [4, 2, 4], "center": [0, 1, 17]}}},
            {"components": {"BoxCollider": {"size": [6, 1, 6], "center": [16, -0.5, -5]}}},
            {"components": {"BoxCollider": {"size": [4, 4, 4], "center": [0, 0, -5], "trigger": true}}},
            {"name": "Walker", "position": [0, 0, -5], "components": {"NavAgent": {"speed": 5}}}]})");
        walker = world().find("Walker");
        agent = walker->get<NavAgent>();
    }

    Handle<Object> walker;
    Handle<NavAgent> agent;
};

TEST_F(Yard, SamplingFindsTheNearestGroundWithinReach) {
    EXPECT_THAT(NavSurface::sample({3, 300.8f, -5}, 1), testing::Optional(IsNear(Vec3(3, 300, -5), 0.06f)));
    // This point is clear of the wall, whose face is at -0.5, but too near to it to walk on, so
    // the answer lies further out.
    EXPECT_THAT(NavSurface::sample({0, 300, -0.7f}, 1), testing::Optional(IsNear(Vec3(0, 300, -1.2f), 0.25f)));
    EXPECT_FALSE(NavSurface::sample({3, 301.2f, -5}, 1));
    // In the gap: the yard ends at 10 and the island begins at 13, each 1.5 m away and so out of
    // reach.
    EXPECT_FALSE(NavSurface::sample({11.5f, 300, -5}, 1));
    EXPECT_FALSE(NavSurface::sample({0, 0, 0}, 1));
}

TEST_F(Yard, AnAgentWalksRoundAWallAndUpARamp) {
    for (const int rate : {30, 90}) {
        fps = rate;
        walker->setPosition({0, 300, -5});
        agent->setDestination({0, 302, 17});
        // The straight way is 22 m; going round the wall makes it about 27.
        EXPECT_NEAR(agent->remainingDistance(), 27, 1.5f);
        // Looks at the walker after each step and keeps its previous place in the capture, hence
        // mutable.
        const auto arrived = [&, last = walker->position()]() mutable {
            const Vec3 at = walker->position();
            // The wall reaches 5 m to each side and 0.5 m in depth, so this asks for 0.3 m of
            // clearance.
            EXPECT_FALSE(std::abs(at.x) < 5.3f && std::abs(at.z) < 0.8f);
            // The ramp climbs 2 m between z = 10 and 15, so at 12.5 the walker should be at 301.
            EXPECT_NEAR(at.y, 300 + 2 * fractionBetween(10, 15, at.z), 0.2f);
            EXPECT_LE(length(horizontal(at - std::exchange(last, at))) * float(fps), 5.05f);
            return agent->remainingDistance() == 0;
        };
        EXPECT_TRUE(runUntil(arrived, 8));
        EXPECT_THAT(walker->position(), IsNear(Vec3(0, 302, 17), 0.1f));
    }
}

TEST_F(Yard, AnAgentStopsAtTheEdgeNearestToWhatItCannotReach) {
    // One goal is on the island and the other is far below, just past the edge. For both the
    // nearest ground is the yard's rim, a little inside x = 10.
    for (const Vec3& beyond : {Vec3(16, 300, -5), Vec3(10.5f, 250, -5)}) {
        agent->setDestination(beyond);
        runFor(5);
        EXPECT_EQ(agent->remainingDistance(), 0);
        EXPECT_THAT(walker->position(), IsNear(Vec3(9.2f, 300, -5), 0.4f));
    }
}

using Navigation = WorldTest;

TEST_F(Navigation, WithNoGroundAnAgentStaysPut) {
    open(R"({"name": "Walker", "components": {"NavSurface": {}, "NavAgent": {}}})");
    world().find<NavAgent>()->setDestination({5, 0, 5});
    runFor(1);
    EXPECT_EQ(world().find("Walker")->position(), Vec3(0));
}

TEST_F(Navigation, AFollowerKeepsItsSpeedThroughUnevenPointsAndLaps) {
    fps = 50;
    open(R"({"position": [0, 7, 0], "children": [{"name": "Car", "components": {"SplineFollower": {"speed": 4,
        "points": [[0, 0, 0], [0, 0, 6], [5, 1, 12], [16, 0, 5], [6, 0, -6]]}}}]})");
    const Handle<Object> car = world().find("Car");
    int laps = 0;
    // Thirty seconds at 4 m/s are 120 m, enough for two laps but not three.
    for (int i = 0; i < 30 * fps; ++i) {
        const Vec3 before = car->position();
        step();
        // A step is 0.08 m at this rate; multiplied by the rate it gives back the speed.
        ASSERT_NEAR(distance(before, car->position()) * float(fps), 4, 0.06f);
        ASSERT_LT(angleBetween(car->forward(), car->position() - before), 5);
        // The lap ends where z passes from below 0 to above. The start itself does not count, as z
        // is not below 0 before it.
        if (before.z < 0 && car->position().z >= 0) {
            EXPECT_THAT(car->position(), IsNear(Vec3(0, 7, 0), 0.1f));
            ++laps;
        }
    }
    EXPECT_EQ(laps, 2);
    EXPECT_THROW(open(R"({"components": {"SplineFollower": {"points": [[0, 0, 0], [1, 0, 0]]}}})"), ContentError);
}

} // namespace
} // namespace toehold
