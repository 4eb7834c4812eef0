#pragma once

#include "character/character_test.h"
#include "character/climbing/climb_ability.h"

namespace toehold {

using Pellor::Abilities::ClimbAbility;

inline constexpr Vec2 up{0, 1}, right{1, 0}, back{0.05f, -1};

/// The character meets ledges whose edges lie on z = 0, over a floor at 0.
class Climbing : public CharacterTest {
protected:
    static std::string ledge(std::string_view name, Vec3 at, float length = 1, std::string_view more = "") {
        return fmt::format(
            R"({{"name": "{}", "template": "kit/ledge", "with": {{"length": {}}}, "position": [{}, {}, {}]{}}},)", name,
            length, at.x, at.y, at.z, more);
    }
    static std::string wall(float height = 20) { return block({0, height, 1.75f}, {40, height, 3}) + ","; }

    /// Drops the character onto ledge "A", which is 5 m up unless the scenery has its own.
    void hang(const std::string& scenery) {
        const bool hasOwn = scenery.find("\"A\"") != std::string::npos;
        play((hasOwn ? "" : ledge("A", {0, 5, 0})) + scenery + floor(), {0, 3.6f, -0.4f});
        ASSERT_TRUE(runUntilIn("ClimbAbility"));
        ASSERT_EQ(settle(), "A");
        runFor(0.5f);
    }

    /// The ledge held once the move under way is over, or nothing when the character has come to stand.
    std::string settle() const {
        const ClimbAbility& climb = *player->get<ClimbAbility>();
        EXPECT_TRUE(runUntil([&] { return climb.isHanging() || ability() == "Locomotion"; }));
        return climb.isHanging() ? climb.CurrentCollider()->object().name : "";
    }

    void jump(Vec2 stick) {
        hold(stick);
        step(3);
        press("OnJump");
        hold(Vec2(0));
    }
};

} // namespace toehold
