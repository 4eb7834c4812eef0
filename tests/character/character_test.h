#pragma once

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

    std::string character = R"({"template": "player"})"; ///< what `play` spawns
    Handle<Object> player;
    Handle<Pellor::Controller::CSPlayerController> controller;
    Handle<RigidBody> body;
};

} // namespace toehold
