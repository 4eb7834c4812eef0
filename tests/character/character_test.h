#pragma once

#include "animation/animator.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/cs_player_controller.h"
#include "core/type_name.h"
#include "input/input.h"
#include "physics/rigid_body.h"
#include "support/world_test.h"

namespace toehold {

/// The real player among some scenery, steered by the input messages under a camera that looks along +z.
class CharacterTest : public WorldTest {
protected:
    void play(const std::string& scenery, Vec3 start = Vec3(0)) {
        open(scenery);
        player = world().spawn(Template::parse(character), start);
        controller = player->get<Pellor::Controller::CSPlayerController>();
        body = player->get<RigidBody>();
        hold(Vec2(0));
        step(2);
    }

    /// A box of the default layer, placed by the middle of its top.
    static std::string block(Vec3 top, Vec3 size) {
        return fmt::format(R"({{"position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}})",
                           top.x, top.y - size.y / 2, top.z, size.x, size.y, size.z);
    }
    static std::string floor() { return block(Vec3(0), {100, 1, 100}); }

    static void hold(Vec2 stick) { input().setLeftStick(stick); }
    void press(std::string_view message) const {
        player->send(message, true);
        step();
    }

    std::string ability() const {
        const auto current = player->get<Pellor::AbilityScheduler>()->CurrentAbility();
        return current ? typeName(typeid(*current.get())) : "";
    }
    [[nodiscard]] bool runUntilIn(std::string_view name, float seconds = 3) const {
        return runUntil([&] { return ability() == name; }, seconds);
    }

    /// Runs along +x from rest with the stick pushed, or lets it go after a run at full speed, and returns the ground
    /// covered in `seconds` from where the run was seen in the frame in which its legs first showed the change.
    float groundAfterTheStickChanges(bool letGo, float seconds) {
        play(floor());
        hold({1, 0});
        if (letGo) runFor(0.6f);
        hold({letGo ? 0.0f : 1.0f, 0});
        const Animator& legs = *player->get<Animator>();
        const float shown = legs.getFloat("Speed");
        EXPECT_TRUE(runUntil([&] { return std::abs(legs.getFloat("Speed") - shown) > 0.05f; }, 0.1f));
        const float heard = player->position().x;
        step(int(std::lround(seconds * float(fps))));
        return player->position().x - heard;
    }

    /// The ground that speeds stepping `share` of the way from `from` to `to` m/s in each frame, and kept through the
    /// next, cover in `seconds` at 60 frames a second; within 0.1 m/s of `to`, the speed is `to`.
    static float groundAtSixty(float share, float from, float to, float seconds) {
        float speed = from, ground = 0;
        for (int frame = 0; frame < std::lround(60 * seconds); ++frame, ground += speed / 60)
            speed = std::abs(speed - to) <= 0.1f ? to : std::nearbyint((speed + (to - speed) * share) * 1000) / 1000;
        return ground;
    }

    std::string character = R"({"template": "player"})"; ///< what `play` spawns
    Handle<Object> player;
    Handle<Pellor::Controller::CSPlayerController> controller;
    Handle<RigidBody> body;
};

} // namespace toehold
