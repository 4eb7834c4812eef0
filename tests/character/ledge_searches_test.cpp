/*
 * Plays small scenes of ledges, has the player jump or hop in them, and compares the name of the
 * object it ends up holding with the expected one. An empty name stands for holding nothing.
 * Scenes are JSON text joined from pieces, so a piece that others follow has to end in a comma.
 */
#include "character/climbing_test.h"
#include "physics/collider.h"

namespace toehold {
namespace {

using LedgeSearch = Climbing;

/// A wall whose front face stands on z = 0, 20 m wide and `height` high, with a top that rises away at `slope`.
std::string wedge(float slope, float height) {
    // The top climbs over half a metre of depth: at 50 degrees it rises 0.5 * tan 50° = 0.6 m, at
    // 62 degrees 0.94 m.
    const float back = 0.5f, rise = back * std::tan(radians(slope));
    std::string points;
    for (const auto& [y, z] : {std::pair{0.0f, 0.0f}, {height, 0.0f}, {height + rise, back}, {0.0f, back}})
        for (const float x : {-10.0f, 10.0f}) points += fmt::format("[{}, {}, {}],", x, y, z);
    // JSON allows no comma after the last point.
    points.pop_back();
    return fmt::format(R"({{"name": "A", "layer": "Ledge", "components": {{"HullCollider": {{"points": [{}]}}}}}},)",
                       points);
}

TEST_F(LedgeSearch, ATopIsHeldUpToSixtyDegreesOfSlope) {
    for (const auto& [slope, held] : {std::pair{50.0f, "A"}, {58.0f, "A"}, {62.0f, ""}, {70.0f, ""}}) {
        SCOPED_TRACE(slope);
        play(wedge(slope, 2.4f) + floor(), {0, 0, -0.4f});
        runFor(0.2f);
        press("OnJump");
        EXPECT_EQ(settle(), held);
    }
}

TEST_F(LedgeSearch, OfTwoWallsTheOneFacedMoreSquarelyIsCaught) {
    // An inner corner: A faces -z from z = 0, and B faces -x from x = 0.3.
    const auto beam = [](std::string_view name, Vec3 top, Vec3 size) {
        // `top` is the middle of the top face, and the collider's centre lies half its height
        // lower: 2.4 - 0.1 = 2.3.
        return fmt::format(
            R"({{"name": "{}", "layer": "Ledge", "position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}},)",
            name, top.x, top.y - size.y / 2, top.z, size.x, size.y, size.z);
    };
    const std::string corner =
        beam("A", {0, 2.4f, 0.125f}, {4, 0.2f, 0.25f}) + beam("B", {0.425f, 2.4f, 0}, {0.25f, 0.2f, 4});
    // At yaw 25 the player looks cos 25° = 0.91 into A and sin 25° = 0.42 into B; at 65 the two
    // shares swap.
    for (const auto& [yaw, held] : {std::pair{25.0f, "A"}, {65.0f, "B"}}) {
        SCOPED_TRACE(yaw);
        play(corner + floor(), {0, 0, -0.3f});
        player->setRotation(fromYaw(yaw));
        runFor(0.2f);
        press("OnJump");
        EXPECT_EQ(settle(), held);
    }
}

TEST_F(LedgeSearch, AHeldLedgeIsNeverSwappedForAnotherInFrontOfIt) {
    hang(wall() + ledge("A", {0, 5, 0}, 3));
    // A twin, 2 mm nearer, that the check meets first.
    spawn(R"({"name": "B", "template": "kit/ledge", "with": {"length": 3}, "position": [0, 5, -0.002]})");
    for (const Vec2& stick : {Vec2(0), right, -right}) {
        hold(stick);
        for (int frame = 0; frame < fps / 2; ++frame) {
            step();
            ASSERT_EQ(player->get<ClimbAbility>()->CurrentCollider()->object().name, "A") << frame;
        }
    }
    hold(Vec2(0));
    // Losing A doesn't hand the grip over to B in the same frame.
    world().find("A")->get<Collider>()->setEnabled(false);
    step();
    const Handle<Collider> held = player->get<ClimbAbility>()->CurrentCollider();
    // An empty handle passes too: the grip may be lost, but not moved to B.
    EXPECT_FALSE(held && held->object().name == "B");
}

TEST_F(LedgeSearch, AHopIsRefusedThroughAnObstacleOrOntoAnIgnoredLedge) {
    // The post fills x from 0.9 to 1.1 and y from 3.4 to 4.6, halfway along the hop to B at x = 2.
    const std::string post = block({1, 4.6f, -0.35f}, {0.2f, 1.2f, 0.2f}) + ",";
    for (const auto& [what, scenery, held] :
         {std::tuple{"clear", ledge("B", {2, 5, 0}), "B"},
          {"a post on the way", post + ledge("B", {2, 5, 0}), "A"},
          {"an ignored ledge", ledge("B", {2, 5, 0}, 1, R"(, "tag": "Icy")"), "A"}}) {
        SCOPED_TRACE(what);
        hang(wall() + scenery);
        player->get<ClimbAbility>()->ignoreTags = {"Icy"};
        jump(right);
        EXPECT_EQ(settle(), held);
    }
}

TEST_F(LedgeSearch, AJumpBackTakesOnlyAFaceThatLooksBack) {
    // Turned by 180, B shows its face to a player who comes from z = 0. Unturned, it looks the
    // same way as the wall, and nothing is held.
    for (const auto& [rotation, held] : {std::pair{R"(, "rotation": 180)", "B"}, {"", ""}}) {
        SCOPED_TRACE(held);
        hang(wall() + ledge("B", {0, 5, -4.5f}, 2, rotation));
        jump(back);
        EXPECT_EQ(settle(), held);
    }
}

} // namespace
} // namespace toehold
